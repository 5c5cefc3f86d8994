#pragma once

#include <wx/odcombo.h>
#include <wx/textctrl.h>

#include <optional>
#include <string>

#include "editor/CommitResult.h"
#include "editor/EditSession.h"
#include "editor/GridRow.h"
#include "editor/TreeModel.h"
#include "model/Project.h"
#include "platform/UserPrompt.h"

class FlexGrid;

// What the in-place editors need from the view that owns the grid.
class InPlaceEditHost {
public:
    virtual ~InPlaceEditHost() = default;

    virtual Project& EditedProject() = 0;
    virtual UserPrompt& Prompt() = 0;
    // The item whose page the grid shows, if any.
    virtual std::optional<ItemRef> ShownItem() const = 0;
    // The text the value cell of a grid row shows, as the page holds it (project bytes).
    virtual std::string ShownValue(int row) const = 0;
    virtual bool PulseOutput() const = 0;
    virtual void SetPulseOutput(bool pulse) = 0;

    // Brings the Info page of the bottom bar forward; sets its text.
    virtual void ShowInfoPage() = 0;
    virtual void SetInfoText(const std::string& text) = 0;
    // Runs the PROFINET module dialog and rebuilds the tree afterwards.
    virtual void OpenModuleDialog() = 0;

    // A subnet's tree branch must be built again from the model; the shown item stays selected.
    virtual void RebuildBranch(int slot) = 0;
    // The shown page must be built again from the model.
    virtual void RefillPage() = 0;
    // Rows of the shown page to draw again as given.
    virtual void RedrawRows(const std::vector<PageRow>& rows) = 0;
    // The item's tree label must be taken again from the model.
    virtual void RelabelItem(const ItemRef& item) = 0;
    // The project's modified flag was set.
    virtual void ProjectModified() = 0;
};

// The combo box and the edit box that open over a value cell of the parameter
// grid, and the one edit session between opening and committing them. The owner
// calls CommitOpenEdit() before any command, tree selection change or rebuild.
class InPlaceEditors : public wxEvtHandler {
public:
    static constexpr int IDC_INPLACE_COMBO = 1004;
    static constexpr int IDC_INPLACE_EDIT = 1005;  // the frame moves the focus off it before a command

    InPlaceEditors(FlexGrid* grid, InPlaceEditHost& host);
    ~InPlaceEditors() override;

    // A click on a grid cell: commits an open edit, shows the row's help and opens
    // the row's editor, if any.
    void OnCellClick(int row, int col);

    // Commits and closes the open editor; nothing when none is open. Keys that were in the
    // editor go back to the grid, onto the edited row's value cell.
    void CommitOpenEdit();
    bool IsOpen() const { return m_session.IsOpen(); }
    // Whether a window is one of the editors or lies inside one (the combo's list).
    bool Holds(const wxWindow* window) const;
    // The combo's list is dropped down.
    bool ListShown() const { return m_popupShown; }
    const EditSession& Session() const { return m_session; }

    wxOwnerDrawnComboBox* Combo() const { return m_combo; }
    wxTextCtrl* EditBox() const { return m_edit; }

private:
    void OpenCombo(const EditTarget& target, const std::vector<std::string>& choices);
    void OpenEdit(const EditTarget& target);
    wxRect EditorRect(const EditTarget& target) const;
    void Commit(bool comboChoice);
    void DropOpenEdit();
    void Apply(const EditTarget& target, const CommitResult& result);
    void CommitLater();
    void CommitIfFocusLeft();
    // The cell moved from under the open editor: the edit box commits, the list closes
    // without a change.
    void EndForMovedCell();

    // The keys of a closed editor go to the grid (FlexGrid::TakeKeys): its cursor stands on the
    // edited cell, where the click that opened the editor put it.
    bool KeysInEditor() const;

    void OnComboSelected(wxCommandEvent& event);
    void TakeChoice();
    void TakeHighlightedChoice();
    // Takes the list's selection when it is a new choice, else ends the edit as Escape does.
    void TakeOrDropChoice();
    void OnComboDropDown(wxCommandEvent& event);
    void OnComboCloseUp(wxCommandEvent& event);
    void OnEditorKillFocus(wxFocusEvent& event);
    void OnEditorIdle(wxIdleEvent& event);
    void OnGridScrolled(wxScrollWinEvent& event);
    void OnGridResized(wxSizeEvent& event);
    void OnGridMoved(wxMoveEvent& event);
    void OnWindowMoved(wxMoveEvent& event);
    void OnEditEnter(wxCommandEvent& event);
    void OnEditorKey(wxKeyEvent& event);

    FlexGrid* m_grid;
    wxWindow* m_window;  // the grid's top-level window
    InPlaceEditHost& m_host;
    wxOwnerDrawnComboBox* m_combo;
    wxTextCtrl* m_edit;
    EditSession m_session;
    // Counts the sessions, so that a commit deferred from a focus change never
    // reaches a session opened after it.
    unsigned m_generation = 0;
    bool m_committing = false;
    bool m_popupShown = false;
    // The combo's entry for a stored value that is none of the row's choices.
    int m_storedChoice = wxNOT_FOUND;
    // The entry selected when the list opened.
    int m_openedChoice = wxNOT_FOUND;
    // The value the edit box opened with: committed unchanged, its bytes stay as stored.
    std::string m_editedValue;
};
