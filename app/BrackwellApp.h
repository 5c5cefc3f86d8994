#pragma once

#include <wx/app.h>

class CBrackwellApp : public wxApp {
public:
    bool OnInit() override;
};

wxDECLARE_APP(CBrackwellApp);
