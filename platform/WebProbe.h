#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "platform/SiteAddress.h"

// Small blocking network helpers for the background Internet check and the pages
// fetched from the product site.

inline constexpr std::chrono::seconds kWebTimeout{3};
inline constexpr std::size_t kMaxSitePageBytes = 1u << 20;

// True when a TCP connection to host:port can be made within the timeout.
bool CanConnect(const std::string& host, int port, std::chrono::milliseconds timeout);

// Fetches http://host:port/path with HTTP/1.0 and returns the body of a 200
// answer; nothing on any error, on a time-out or when the answer exceeds maxBytes.
std::optional<std::string> HttpGet(const std::string& host, int port, const std::string& path,
                                   std::chrono::milliseconds timeout, std::size_t maxBytes);

// A page of the product site, fetched for our own small browser, which has no secure
// transport: only an http site gives a page; nothing on any error.
std::optional<std::string> FetchSitePage(const SiteAddress& site, const std::string& url);
