/*
 * Shows and destroys a bare frame, and checks that the text conversion keeps Windows-1252 bytes
 * and turns unencodable characters into a question mark.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>

#include "platform/ui/WxText.h"

TEST(MainWindow, OpensAnEmptyFrame) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Gateway Configuration Software Corvalis");
    frame->Show();
    EXPECT_TRUE(frame->IsShown());
    frame->Destroy();
}

TEST(WxText, KeepsWindows1252Bytes) {
    const std::string bytes = "A\xE4\x80";  // a-umlaut, euro sign
    EXPECT_EQ(FromWx(ToWx(bytes)), bytes);
    EXPECT_EQ(FromWx(wxString::FromUTF8("\xE2\x98\x83")), "?");  // snowman has no code
}
