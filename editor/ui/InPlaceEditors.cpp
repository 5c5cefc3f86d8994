#include "editor/ui/InPlaceEditors.h"

#include <wx/arrstr.h>
#include <wx/vlbox.h>

#include "editor/ClickPlan.h"
#include "editor/ValueCommit.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowTree.h"
#include "platform/ui/WxText.h"

namespace {
// An editor leaves the right end of its cell free, as the Configuration button does.
constexpr int kEditorRightGap = 19;
}  // namespace

InPlaceEditors::InPlaceEditors(FlexGrid* grid, InPlaceEditHost& host)
    : m_grid(grid), m_window(wxGetTopLevelParent(grid)), m_host(host) {
    // Beside the grid, not inside its cell window: that window moves every child of its own
    // on each scroll step, and GTK refuses to size a hidden one.
    wxWindow* parent = m_grid->GetParent();
    // Read-only: choices come from the list only. Not sorted: the list order is the rows' order.
    // Owner-drawn: its list is a window of our own, which drops down from the event loop as
    // well as from a click (GTK's own combo list wants a click to open it).
    m_combo = new wxOwnerDrawnComboBox(parent, IDC_INPLACE_COMBO, wxEmptyString, wxDefaultPosition,
                                       wxDefaultSize, 0, nullptr, wxCB_READONLY);
    m_edit = new wxTextCtrl(parent, IDC_INPLACE_EDIT, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                            wxTE_PROCESS_ENTER | wxBORDER_SIMPLE);
    m_combo->Hide();
    m_edit->Hide();
    m_combo->Bind(wxEVT_COMBOBOX, &InPlaceEditors::OnComboSelected, this);
    m_combo->Bind(wxEVT_COMBOBOX_DROPDOWN, &InPlaceEditors::OnComboDropDown, this);
    m_combo->Bind(wxEVT_COMBOBOX_CLOSEUP, &InPlaceEditors::OnComboCloseUp, this);
    m_combo->Bind(wxEVT_KILL_FOCUS, &InPlaceEditors::OnEditorKillFocus, this);
    m_combo->Bind(wxEVT_CHAR_HOOK, &InPlaceEditors::OnEditorKey, this);
    m_combo->Bind(wxEVT_IDLE, &InPlaceEditors::OnEditorIdle, this);
    m_edit->Bind(wxEVT_TEXT_ENTER, &InPlaceEditors::OnEditEnter, this);
    m_edit->Bind(wxEVT_KILL_FOCUS, &InPlaceEditors::OnEditorKillFocus, this);
    m_edit->Bind(wxEVT_CHAR_HOOK, &InPlaceEditors::OnEditorKey, this);
    m_edit->Bind(wxEVT_IDLE, &InPlaceEditors::OnEditorIdle, this);
    // The editor stands over one cell: a grid scrolled, resized or moved under it ends the edit.
    m_grid->Bind(wxEVT_SCROLLWIN_THUMBTRACK, &InPlaceEditors::OnGridScrolled, this);
    m_grid->Bind(wxEVT_SCROLLWIN_LINEUP, &InPlaceEditors::OnGridScrolled, this);
    m_grid->Bind(wxEVT_SCROLLWIN_LINEDOWN, &InPlaceEditors::OnGridScrolled, this);
    m_grid->Bind(wxEVT_SCROLLWIN_PAGEUP, &InPlaceEditors::OnGridScrolled, this);
    m_grid->Bind(wxEVT_SCROLLWIN_PAGEDOWN, &InPlaceEditors::OnGridScrolled, this);
    m_grid->Bind(wxEVT_SIZE, &InPlaceEditors::OnGridResized, this);
    m_grid->Bind(wxEVT_MOVE, &InPlaceEditors::OnGridMoved, this);
    // The combo's list is a window of its own: it stays where it dropped down when the main
    // window moves.
    if (m_window) m_window->Bind(wxEVT_MOVE, &InPlaceEditors::OnWindowMoved, this);
}

InPlaceEditors::~InPlaceEditors() {
    // The controls belong to the grid window; only the bindings to this object go.
    m_combo->Unbind(wxEVT_COMBOBOX, &InPlaceEditors::OnComboSelected, this);
    m_combo->Unbind(wxEVT_COMBOBOX_DROPDOWN, &InPlaceEditors::OnComboDropDown, this);
    m_combo->Unbind(wxEVT_COMBOBOX_CLOSEUP, &InPlaceEditors::OnComboCloseUp, this);
    m_combo->Unbind(wxEVT_KILL_FOCUS, &InPlaceEditors::OnEditorKillFocus, this);
    m_combo->Unbind(wxEVT_CHAR_HOOK, &InPlaceEditors::OnEditorKey, this);
    m_combo->Unbind(wxEVT_IDLE, &InPlaceEditors::OnEditorIdle, this);
    m_edit->Unbind(wxEVT_TEXT_ENTER, &InPlaceEditors::OnEditEnter, this);
    m_edit->Unbind(wxEVT_KILL_FOCUS, &InPlaceEditors::OnEditorKillFocus, this);
    m_edit->Unbind(wxEVT_CHAR_HOOK, &InPlaceEditors::OnEditorKey, this);
    m_edit->Unbind(wxEVT_IDLE, &InPlaceEditors::OnEditorIdle, this);
    m_grid->Unbind(wxEVT_SCROLLWIN_THUMBTRACK, &InPlaceEditors::OnGridScrolled, this);
    m_grid->Unbind(wxEVT_SCROLLWIN_LINEUP, &InPlaceEditors::OnGridScrolled, this);
    m_grid->Unbind(wxEVT_SCROLLWIN_LINEDOWN, &InPlaceEditors::OnGridScrolled, this);
    m_grid->Unbind(wxEVT_SCROLLWIN_PAGEUP, &InPlaceEditors::OnGridScrolled, this);
    m_grid->Unbind(wxEVT_SCROLLWIN_PAGEDOWN, &InPlaceEditors::OnGridScrolled, this);
    m_grid->Unbind(wxEVT_SIZE, &InPlaceEditors::OnGridResized, this);
    m_grid->Unbind(wxEVT_MOVE, &InPlaceEditors::OnGridMoved, this);
    if (m_window) m_window->Unbind(wxEVT_MOVE, &InPlaceEditors::OnWindowMoved, this);
}

void InPlaceEditors::OnCellClick(int row, int col) {
    // The open edit goes into the model before anything else happens.
    CommitOpenEdit();
    m_host.ShowInfoPage();
    const std::optional<ItemRef> item = m_host.ShownItem();
    if (!item) return;
    const EditTarget target{item->kind, item->slot, item->index, row, col};
    const ClickPlan plan = PlanClick(m_host.EditedProject(), target, m_host.PulseOutput());
    if (plan.help) m_host.SetInfoText(*plan.help);
    switch (plan.action) {
        case ClickAction::ModuleDialog:
            m_host.OpenModuleDialog();
            break;
        case ClickAction::Combo:
            OpenCombo(target, plan.choices);
            break;
        case ClickAction::Edit:
            OpenEdit(target);
            break;
        case ClickAction::None:
            break;
    }
}

wxRect InPlaceEditors::EditorRect(const EditTarget& target) const {
    wxRect rect = m_grid->CellRect(target.row, target.col);
    rect.SetPosition(rect.GetPosition() + m_grid->GetPosition());
    if (rect.width > kEditorRightGap) rect.width -= kEditorRightGap;
    return rect;
}

void InPlaceEditors::OpenCombo(const EditTarget& target, const std::vector<std::string>& choices) {
    wxArrayString items;
    for (const auto& choice : choices) items.Add(ToWx(choice));
    // The stored bytes, not the cell's text read back: bytes the code page cannot show stay.
    const std::string cell = m_host.ShownValue(target.row);
    int selected = InitialChoice(choices, cell);
    m_storedChoice = wxNOT_FOUND;
    // A stored value that is none of the choices (a file of another family, an older
    // version) still shows: it ends the list, and taking it changes nothing.
    if (selected == wxNOT_FOUND && !cell.empty()) {
        selected = m_storedChoice = static_cast<int>(items.size());
        items.Add(ToWx(cell));
    }
    m_combo->Set(items);
    m_combo->SetSelection(selected);
    m_openedChoice = selected;
    m_session.Open(target, EditorKind::Combo);
    ++m_generation;
    m_edit->Hide();
    m_combo->SetSize(EditorRect(target));
    m_combo->Show();
    m_combo->SetFocus();
    // Drop the list down once the combo is on screen, unless the user dropped it already (a
    // quick second click on the combo, Alt+Down): shown twice, the toolkit asserts.
    const unsigned generation = m_generation;
    CallAfter([this, generation] {
        if (m_session.IsOpen() && m_generation == generation && m_combo->IsShown() && !m_popupShown &&
            !m_combo->IsPopupShown())
            m_combo->Popup();
    });
}

void InPlaceEditors::OpenEdit(const EditTarget& target) {
    m_session.Open(target, EditorKind::Edit);
    ++m_generation;
    m_combo->Hide();
    m_editedValue = m_host.ShownValue(target.row);
    m_edit->ChangeValue(ToWx(m_editedValue));
    m_edit->SetSize(EditorRect(target));
    m_edit->Show();
    m_edit->SetFocus();
    m_edit->ShowPosition(m_edit->GetLastPosition());
    // Selected last: moving the caret into view drops a selection.
    m_edit->SelectAll();
}

void InPlaceEditors::CommitOpenEdit() {
    const bool keysInEditor = KeysInEditor();
    Commit(false);
    if (keysInEditor) m_grid->TakeKeys();
}

bool InPlaceEditors::Holds(const wxWindow* window) const {
    return IsWithin(window, m_combo) || IsWithin(window, m_edit);
}

bool InPlaceEditors::KeysInEditor() const {
    return Holds(wxWindow::FindFocus());
}

void InPlaceEditors::Commit(bool comboChoice) {
    if (m_committing || !m_session.IsOpen()) return;
    m_committing = true;
    const EditorKind editor = m_session.Editor();
    const EditTarget target = *m_session.Take();
    Project& project = m_host.EditedProject();
    UserPrompt& prompt = m_host.Prompt();
    CommitResult result;
    if (editor == EditorKind::Combo) {
        // The list's chosen entry (empty when none), not the text selected in the combo's field.
        const std::string choice = FromWx(m_combo->wxItemContainerImmutable::GetStringSelection());
        if (m_popupShown) m_combo->Dismiss();
        m_popupShown = false;
        m_combo->Hide();
        result = comboChoice ? CommitSelection(project, target, choice, prompt)
                             : CommitComboClose(project, target, choice, prompt);
    } else {
        const std::string text = FromWx(m_edit->GetValue(), m_editedValue);
        m_edit->Hide();
        result = CommitTypedValue(project, target, text, m_host.PulseOutput(), prompt);
    }
    Apply(target, result);
    m_committing = false;
}

void InPlaceEditors::Apply(const EditTarget& target, const CommitResult& result) {
    if (result.pulseOutput) m_host.SetPulseOutput(*result.pulseOutput);
    if (result.itemRenamed) m_host.RelabelItem(target.Item());
    const bool shown = m_host.ShownItem() == target.Item();
    if (result.branchChanged) m_host.RebuildBranch(target.slot);
    if (shown) {
        if (result.pageChanged)
            m_host.RefillPage();
        else
            m_host.RedrawRows(RedrawnRows(m_host.EditedProject(), target, result));
    }
    if (result.modified) m_host.ProjectModified();
}

void InPlaceEditors::CommitLater() {
    const unsigned generation = m_generation;
    CallAfter([this, generation] {
        if (m_generation == generation) CommitIfFocusLeft();
    });
}

void InPlaceEditors::EndForMovedCell() {
    if (!m_session.IsOpen()) return;
    // From the event loop: a commit may ask the user, which a scroll or size event must not do.
    const unsigned generation = m_generation;
    CallAfter([this, generation] {
        if (m_generation != generation || !m_session.IsOpen() || m_committing) return;
        if (m_session.Editor() == EditorKind::Combo) {
            // The list leaves its cell without a choice, as Escape closes it.
            const bool keysInEditor = KeysInEditor();
            DropOpenEdit();
            if (keysInEditor) m_grid->TakeKeys();
        } else {
            CommitOpenEdit();
        }
    });
}

void InPlaceEditors::CommitIfFocusLeft() {
    if (!m_session.IsOpen() || m_committing || m_popupShown) return;
    // No focus at all: another program is active; the edit waits for the user's return.
    const wxWindow* focus = wxWindow::FindFocus();
    if (!focus) return;
    if (!Holds(focus)) CommitOpenEdit();
}

void InPlaceEditors::OnEditorIdle(wxIdleEvent& event) {
    event.Skip();
    // The toolkit does not report every focus change to the window that lost it.
    CommitIfFocusLeft();
}

void InPlaceEditors::OnComboSelected(wxCommandEvent&) {
    TakeChoice();
}

void InPlaceEditors::TakeChoice() {
    if (m_session.IsOpen() && m_session.Editor() == EditorKind::Combo) {
        if (m_combo->GetSelection() == m_storedChoice)
            DropOpenEdit();
        else
            Commit(true);
    }
    m_popupShown = false;
    m_grid->TakeKeys();
}

void InPlaceEditors::OnComboDropDown(wxCommandEvent& event) {
    m_popupShown = true;
    event.Skip();
}

void InPlaceEditors::OnComboCloseUp(wxCommandEvent& event) {
    m_popupShown = false;
    event.Skip();
    // The list reports its choice around its close, in either order. Without a new choice
    // (Escape, a click beside it, the chosen value taken again) the edit ends without a
    // commit, as Escape ends the edit box.
    const unsigned generation = m_generation;
    CallAfter([this, generation] {
        if (m_generation != generation || !m_session.IsOpen() || m_session.Editor() != EditorKind::Combo ||
            m_popupShown || m_committing)
            return;
        TakeOrDropChoice();
    });
}

void InPlaceEditors::OnEditorKillFocus(wxFocusEvent& event) {
    event.Skip();
    // A message box must not open inside a focus change: commit from the event loop.
    if (m_session.IsOpen()) CommitLater();
}

void InPlaceEditors::OnGridScrolled(wxScrollWinEvent& event) {
    event.Skip();
    EndForMovedCell();
}

void InPlaceEditors::OnGridResized(wxSizeEvent& event) {
    event.Skip();
    EndForMovedCell();
}

void InPlaceEditors::OnGridMoved(wxMoveEvent& event) {
    event.Skip();
    EndForMovedCell();
}

void InPlaceEditors::OnWindowMoved(wxMoveEvent& event) {
    event.Skip();
    // The edit box and the combo itself move with the window; the list does not.
    if (m_session.IsOpen() && m_session.Editor() == EditorKind::Combo) EndForMovedCell();
}

void InPlaceEditors::OnEditEnter(wxCommandEvent&) {
    Commit(false);
    m_grid->TakeKeys();
}

void InPlaceEditors::OnEditorKey(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    const bool tab = key == WXK_TAB && !event.ControlDown() && !event.AltDown();
    // The dropped-down list takes its own keys: arrows move in it, Enter chooses, Escape
    // closes it. Tab takes the highlighted choice, as Enter does.
    if (m_popupShown) {
        if (tab)
            TakeHighlightedChoice();
        else
            event.Skip();
        return;
    }
    // Tab, Shift+Tab, Up and Down leave the edit box as Enter does: the value is committed
    // and the keys go back to the grid.
    const bool leavesEditBox =
        m_session.IsOpen() && m_session.Editor() == EditorKind::Edit &&
        (tab || key == WXK_UP || key == WXK_DOWN || key == WXK_NUMPAD_UP || key == WXK_NUMPAD_DOWN);
    if (key == WXK_ESCAPE && m_session.IsOpen() && !m_committing) {
        DropOpenEdit();
    } else if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER || leavesEditBox) {
        Commit(false);
    } else if (tab) {
        // A combo whose list is not down: nothing to take, the keys go back to the grid.
        DropOpenEdit();
    } else {
        event.Skip();
        return;
    }
    m_grid->TakeKeys();
}

void InPlaceEditors::TakeHighlightedChoice() {
    auto* list = dynamic_cast<wxVListBox*>(m_combo->GetPopupControl()->GetControl());
    const int highlighted = list ? list->GetSelection() : wxNOT_FOUND;
    if (highlighted != wxNOT_FOUND) m_combo->SetSelection(highlighted);
    TakeOrDropChoice();
}

void InPlaceEditors::TakeOrDropChoice() {
    if (m_combo->GetSelection() != m_openedChoice) {
        TakeChoice();
        return;
    }
    DropOpenEdit();
    m_grid->TakeKeys();
}

void InPlaceEditors::DropOpenEdit() {
    // Escape ends the edit without a commit: even the cell's own text would run the
    // commit's side effects (renames, questions, the modified flag).
    m_session.Take();
    if (m_popupShown) m_combo->Dismiss();
    m_popupShown = false;
    m_combo->Hide();
    m_edit->Hide();
}
