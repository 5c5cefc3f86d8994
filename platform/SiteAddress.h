#pragma once

#include <optional>
#include <string>

// The product web site is a setting; empty means every web feature is off.
struct SiteAddress {
    std::string scheme;  // "http" or "https"
    std::string host;
    int port = 0;
    std::string base;  // scheme://host[:port] without a trailing '/'
};

// Accepts "http://host", "https://host:port" and the same with a trailing path
// (ignored). Anything else, including an empty text, gives no address.
std::optional<SiteAddress> ParseSiteAddress(const std::string& text);

// Pages on the product site.
std::string NewsPageUrl(const SiteAddress& site);                       // the on-line News page
std::string ProductsUrl(const SiteAddress& site);                       // clicked from the News page
std::string ProductPageUrl(const SiteAddress& site, int gatewayModel);  // Help > Content
std::string SplashPageUrl(const SiteAddress& site);                     // the splash's on-line page

inline constexpr const char* kNewsPagePath = "/advertising_bottom/Corvalis.html";
inline constexpr const char* kSplashPagePath = "/advertising_img/Pendralis.html";
