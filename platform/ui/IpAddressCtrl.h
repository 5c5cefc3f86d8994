#pragma once

#include <wx/panel.h>

#include <array>
#include <string>

class wxTextCtrl;

// An IPv4 address typed into four fields of up to three digits, each at most 255:
// it can only ever hold an address. A field left blank counts as 0; with all four
// blank the control holds no address at all.
class IpAddressCtrl : public wxPanel {
public:
    IpAddressCtrl(wxWindow* parent, wxWindowID id);

    // "a.b.c.d", or "" when every field is blank.
    std::string GetAddress() const;
    wxTextCtrl* Field(int index) const { return m_fields[index]; }

private:
    void OnChar(wxKeyEvent& event);
    void OnText(wxCommandEvent& event);
    int IndexOf(const wxObject* field) const;

    std::array<wxTextCtrl*, 4> m_fields{};
};
