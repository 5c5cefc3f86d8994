/*
 * Parses the configured site text into scheme, host, port and base, and builds page addresses by
 * appending fixed paths to that base.
 */
#include "platform/SiteAddress.h"

#include <cctype>

namespace {

bool ValidHost(const std::string& host) {
    if (host.empty() || host.size() > 253) return false;
    for (char c : host)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
    return true;
}

}  // namespace

std::optional<SiteAddress> ParseSiteAddress(const std::string& text) {
    SiteAddress site;
    std::string rest;
    if (text.rfind("http://", 0) == 0) {
        site.scheme = "http";
        site.port = 80;
        rest = text.substr(7);
    } else if (text.rfind("https://", 0) == 0) {
        site.scheme = "https";
        site.port = 443;
        rest = text.substr(8);
    } else {
        return std::nullopt;
    }
    rest = rest.substr(0, rest.find('/'));
    const auto colon = rest.find(':');
    site.host = rest.substr(0, colon);
    if (colon != std::string::npos) {
        const std::string digits = rest.substr(colon + 1);
        // At most five digits keeps the sum within int; the range check then refuses 0 and values
        // such as 99999.
        if (digits.empty() || digits.size() > 5) return std::nullopt;
        int port = 0;
        for (char c : digits) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
            port = port * 10 + (c - '0');
        }
        if (port < 1 || port > 65535) return std::nullopt;
        site.port = port;
    }
    if (!ValidHost(site.host)) return std::nullopt;
    // The base keeps the port as it was written, so an explicit ":443" stays in it.
    site.base = site.scheme + "://" + rest;
    return site;
}

std::string NewsPageUrl(const SiteAddress& site) {
    return site.base + kNewsPagePath;
}

std::string ProductsUrl(const SiteAddress& site) {
    return site.base + "/Products/PROFINET/";
}

// Model 1 picks the first page; any other value picks the second.
std::string ProductPageUrl(const SiteAddress& site, int gatewayModel) {
    return site.base + "/Products/PROFINET/Modbus_to_PROFINET/" +
           (gatewayModel == 1 ? "QR850-XT-SP.html" : "QR850-XT-3SP.html");
}

std::string SplashPageUrl(const SiteAddress& site) {
    return site.base + kSplashPagePath;
}
