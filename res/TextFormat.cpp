/*
 * Builds the output in one left-to-right pass over the pattern, copying each byte and splicing the
 * next value in at each place.
 */
#include "res/TextFormat.h"

std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string out;
    out.reserve(pattern.size() + 16);
    auto next = values.begin();
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // A '%' before any other letter, or as the last byte, is copied as it stands, so "%x"
        // stays "%x".
        if (c == '%' && i + 1 < pattern.size()) {
            const char kind = pattern[i + 1];
            if (kind == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (kind == 'd' || kind == 's') {
                if (next != values.end()) out += *next++;
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}
