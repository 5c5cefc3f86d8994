#include "app/BrackwellApp.h"

#include <wx/frame.h>

#include "platform/ui/WxText.h"
#include "res/StringTable.h"

bool CBrackwellApp::OnInit() {
    if (!wxApp::OnInit()) return false;
    auto* frame = new wxFrame(nullptr, wxID_ANY, ToWx(LoadString(IDS_MAIN_CAPTION)));
    frame->Show();
    return true;
}
