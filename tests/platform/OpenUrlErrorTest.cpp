/*
 * Tests OpenUrlErrorText, which puts a fixed heading and a blank line before the text for a
 * numeric code. Codes 0, 2, 26 and 30 to 32 have their own texts.
 */
#include <gtest/gtest.h>

#include "platform/OpenUrlError.h"

namespace {

TEST(OpenUrlError, NamesTheReasonUnderOneHeading) {
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {0, "Unable to open hyperlink:\n\nThe operating system is out\nof memory or resources."},
        {2, "Unable to open hyperlink:\n\nThe specified file was not found."},
        {26, "Unable to open hyperlink:\n\nA sharing violation occurred. "},
        {30,
         "Unable to open hyperlink:\n\nThe DDE transaction could not\nbe completed because other DDE "
         "transactions\nwere being processed."},
        {31,
         "Unable to open hyperlink:\n\nThere is no application associated\nwith the given filename "
         "extension."},
        {32, "Unable to open hyperlink:\n\nThe specified dynamic-link library was not found."},
        {1, "Unable to open hyperlink:\n\nUnknown Error (1) occurred."},
        {33, "Unable to open hyperlink:\n\nUnknown Error (33) occurred."},
        {-5, "Unable to open hyperlink:\n\nUnknown Error (-5) occurred."},
    };
    // Any other code, negative included, becomes an Unknown Error line carrying the number.
    for (const auto& c : cases) EXPECT_EQ(OpenUrlErrorText(c.code), c.text) << c.code;
}

}  // namespace
