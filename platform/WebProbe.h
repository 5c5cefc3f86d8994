#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

// Small blocking network helpers for the background Internet check.

// True when a TCP connection to host:port can be made within the timeout.
bool CanConnect(const std::string& host, int port, std::chrono::milliseconds timeout);

// Fetches http://host:port/path with HTTP/1.0 and returns the body of a 200
// answer; nothing on any error, on a time-out or when the answer exceeds maxBytes.
std::optional<std::string> HttpGet(const std::string& host, int port, const std::string& path,
                                   std::chrono::milliseconds timeout, std::size_t maxBytes);
