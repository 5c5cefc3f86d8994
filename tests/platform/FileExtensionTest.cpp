/*
 * Checks that WithDefaultExtension adds the extension only when the last path component has none.
 * A dot in a folder name or a lone leading dot does not count; a trailing dot does.
 */
#include <gtest/gtest.h>

#include "platform/FileExtension.h"

namespace {

TEST(FileExtension, AddsTheExtensionOnlyToANameWithoutOne) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"/home/u/report", "/home/u/report.xlsx"},
        {"/home/u/report.xlsx", "/home/u/report.xlsx"},
        {"/home/u/report.csv", "/home/u/report.csv"},
        {"/home/u.d/report", "/home/u.d/report.xlsx"},
        {"/home/u/.hidden", "/home/u/.hidden.xlsx"},
        {"report", "report.xlsx"},
        {".hidden", ".hidden.xlsx"},
        {"/home/u/report.", "/home/u/report."},
    };
    // Streaming c.in puts the failing input in the message.
    for (const Case& c : cases) EXPECT_EQ(WithDefaultExtension(c.in, ".xlsx"), c.out) << c.in;
}

}  // namespace
