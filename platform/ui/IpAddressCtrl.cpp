/*
 * Builds four centred three-digit fields separated by dots and filters what reaches them. OnChar
 * admits digits and editing keys, and turns a dot into a move to the next field. OnText cleans up
 * whatever still arrives, pasted text included, keeping the first three digits and capping the
 * value at 255. GetAddress joins the four values, reading blank fields as 0.
 */
#include "platform/ui/IpAddressCtrl.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr std::size_t kFieldDigits = 3;
constexpr long kFieldMax = 255;

}  // namespace

IpAddressCtrl::IpAddressCtrl(wxWindow* parent, wxWindowID id) : wxPanel(parent, id) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (i > 0)
            row->Add(new wxStaticText(this, wxID_STATIC, "."), 0, wxALIGN_BOTTOM | wxLEFT | wxRIGHT, 2);
        m_fields[i] =
            new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_CENTRE);
        // Four zeros' width leaves room for three digits with a margin.
        m_fields[i]->SetInitialSize(m_fields[i]->GetSizeFromTextSize(m_fields[i]->GetTextExtent("0000")));
        // This limits typing only; pasted text is trimmed by OnText.
        m_fields[i]->SetMaxLength(kFieldDigits);
        m_fields[i]->Bind(wxEVT_CHAR, &IpAddressCtrl::OnChar, this);
        m_fields[i]->Bind(wxEVT_TEXT, &IpAddressCtrl::OnText, this);
        row->Add(m_fields[i], 0);
    }
    SetSizerAndFit(row);
}

// Returns -1 for a window that is not one of the fields.
int IpAddressCtrl::IndexOf(const wxObject* field) const {
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i] == field) return static_cast<int>(i);
    return -1;
}

void IpAddressCtrl::OnChar(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (key == '.') {
        // The dot moves on to the next field, as typing an address expects.
        const int index = IndexOf(event.GetEventObject());
        // A dot in the last field moves nothing and is still dropped.
        if (index >= 0 && index + 1 < static_cast<int>(m_fields.size())) {
            m_fields[index + 1]->SetFocus();
            m_fields[index + 1]->SelectAll();
        }
        return;
    }
    // Digits, editing and navigation keys; every other printable character is dropped.
    if ((key >= '0' && key <= '9') || key < WXK_SPACE || key == WXK_DELETE || key > WXK_START) event.Skip();
}

void IpAddressCtrl::OnText(wxCommandEvent& event) {
    auto* field = dynamic_cast<wxTextCtrl*>(event.GetEventObject());
    if (!field) return;
    // Pasted text may hold anything: keep its first digits, and no more than a byte holds.
    wxString digits;
    for (wxUniChar c : field->GetValue())
        if (c >= '0' && c <= '9' && digits.length() < kFieldDigits) digits += c;
    long value = 0;
    // Examples: "12a3" becomes "123", and "300" becomes "255". With no digits, ToLong fails and
    // the field is left empty.
    if (digits.ToLong(&value) && value > kFieldMax) digits = wxString::Format("%ld", kFieldMax);
    if (digits != field->GetValue()) {
        // ChangeValue sends no text event, so this handler does not run again for its own change.
        field->ChangeValue(digits);
        field->SetInsertionPointEnd();
    }
}

std::string IpAddressCtrl::GetAddress() const {
    bool blank = true;
    std::string address;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        long value = 0;
        const wxString text = m_fields[i]->GetValue();
        if (!text.empty()) blank = false;
        if (!text.ToLong(&value)) value = 0;
        if (i > 0) address += '.';
        address += std::to_string(value);
    }
    return blank ? std::string() : address;
}
