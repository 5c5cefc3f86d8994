#pragma once

#include <wx/dialog.h>

#include <optional>
#include <string>

#include "editor/UserFrameForm.h"
#include "editor/UserFrameValidation.h"
#include "model/Config.h"

class wxButton;
class wxCheckBox;
class wxOwnerDrawnComboBox;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

// "Command Parameters": edits the request and response frame of one User Config command.
// The dialog works on a copy of the record; after OK, Record() holds the packed result.
class UserCommandDialog : public wxDialog {
public:
    // Control ids, request side then response side.
    struct SideIds {
        int headerBox, header, dataBox, address, unitBytes, bytes, unitBits, bits, offset;
        int constantBox, constant, checkBox, checkList, tailBox, tail;
    };
    static constexpr SideIds kRequestIds{1071, 1072, 1049, 1050, 1074, 1052, 1075, 1054,
                                         1084, 1055, 1056, 1057, 1073, 1059, 1060};
    static constexpr SideIds kResponseIds{1044, 1006, 1058, 1061, 1076, 1063, 1077, 1065,
                                          1083, 1066, 1067, 1068, 2007, 1069, 1070};
    enum { IDC_TIP = 1080 };

    UserCommandDialog(wxWindow* parent, const FrameBytes& record, const std::string& title, int subnetSlot,
                      bool& tipSuppressed);
    ~UserCommandDialog() override;

    const FrameBytes& Record() const { return m_record; }
    // What the controls show now.
    UserFrameForm ReadForm() const;

private:
    struct SideControls {
        wxCheckBox* headerBox;
        wxTextCtrl* header;
        wxCheckBox* dataBox;
        wxTextCtrl* address;
        wxRadioButton* unitBytes;
        wxTextCtrl* bytes;
        wxRadioButton* unitBits;
        wxTextCtrl* bits;
        wxTextCtrl* offset;
        wxCheckBox* constantBox;
        wxTextCtrl* constant;
        wxCheckBox* checkBox;
        wxOwnerDrawnComboBox* checkList;  // a read-only list whose focus the toolkit reports
        wxCheckBox* tailBox;
        wxTextCtrl* tail;
    };

    wxSizer* BuildSide(FrameSide side, const SideIds& ids, const wxString& caption);
    wxTextCtrl* AddEdit(wxWindow* parent, int id, FrameSide side, FrameField field, int width);
    SideControls& Controls(FrameSide side) { return side == FrameSide::Request ? m_request : m_response; }
    const SideControls& Controls(FrameSide side) const {
        return side == FrameSide::Request ? m_request : m_response;
    }

    void ShowForm(const UserFrameForm& form);
    void ShowTexts(const UserFrameForm& form);
    void UpdateEnabling();
    void ValidateEverything();
    void ShowTip(FrameField field);

    void OnEditFocus(wxFocusEvent& event, FrameSide side, FrameField field);
    void OnEditFocusLost(wxFocusEvent& event, FrameSide side, FrameField field);
    void OnCharHook(wxKeyEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    FrameBytes m_record;
    int m_subnetSlot;
    bool& m_tipSuppressed;
    RememberedTexts m_remembered;
    SideControls m_request{};
    SideControls m_response{};
    wxStaticText* m_tip = nullptr;
    wxButton* m_ok = nullptr;
    bool m_closing = false;
};

// Runs the dialog on a record; the edited record when the user confirms.
std::optional<FrameBytes> EditUserFrame(wxWindow* parent, const FrameBytes& record, const std::string& title,
                                        int subnetSlot, bool& tipSuppressed);
