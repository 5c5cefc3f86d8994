/*
 * Puts an IoMonitor behind a dialog with these parts: a virtual list of kIoRows rows drawn from
 * the monitor, a choice of input or output buffer, a position field, a write box, and Save and
 * Start buttons. The constructor hands the monitor a Window of callbacks: a post to this window's
 * thread, the top row, the rows shown, a repaint, a file chooser and a clock. It calls Connect
 * only after every control exists. Each handler forwards to the monitor, then ShowState reads back
 * the caption and the area. Exit, closing the window and the destructor all call the monitor's
 * OnExit. RunIoMonitor opens the monitor only after a device is chosen in Device Select.
 */
#include "netservices/ui/IoMonitorDialog.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/valtext.h>

#include <algorithm>
#include <ctime>

#include "netservices/ui/DeviceSelectDialog.h"
#include "netservices/ui/TextFileDialog.h"
#include "platform/ui/KeyRound.h"
#include "platform/ui/ListKeys.h"
#include "platform/ui/WxText.h"
#include "platform/ui/WxTicker.h"
#include "res/NetText.h"
#include "res/StringTable.h"

namespace {

// The position and write-address fields accept at most this many characters.
constexpr int kAddressChars = 4;
// These are minimum column widths in DIPs. They widen when a heading plus kColumnMargin needs
// more.
constexpr int kAddressColumn = 55;
constexpr int kDataColumn = 370;
constexpr int kColumnMargin = 24;
// The address fields accept hex digits and a dot; the data field also accepts a space.
constexpr const char* kHexAndDot = "0123456789ABCDEFabcdef.";
// The button's caption, also the title of its file dialog.
constexpr const char* kSaveDataCaption = "Save Data";

// localtime_r fills this local struct instead of a shared static one. This function is the clock
// used when the hooks supply none.
std::tm LocalTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// With wxFILTER_INCLUDE_CHAR_LIST, any character outside `allowed` is refused as the user types.
wxTextValidator CharFilter(const char* allowed) {
    wxTextValidator validator(wxFILTER_INCLUDE_CHAR_LIST);
    validator.SetCharIncludes(allowed);
    return validator;
}

}  // namespace

// The 64 rows are drawn from the monitor's shadow when they show.
class IoMonitorDialog::DataList : public wxListView {
public:
    // A virtual list stores only its item count and asks OnGetItemText for each cell it draws.
    // Only one row can be selected.
    DataList(wxWindow* parent, const IoMonitor& monitor)
        : wxListView(parent, IDC_DATA_LIST, wxDefaultPosition, wxDefaultSize,
                     wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES),
          m_monitor(monitor) {}

    wxString OnGetItemText(long item, long column) const override {
        const int row = static_cast<int>(item);
        // There are two columns: column 0 shows the row's address and any other column its data.
        return ShownToWx(column == 0 ? m_monitor.RowAddressText(row) : m_monitor.RowDataText(row));
    }

    // The rows on screen from the first visible one, a partly shown one included.
    int ShownRows() const {
        // The count starts at the top row and goes on while each row begins above the client
        // bottom. For example, with a client 200 high, a 20-pixel heading and 17-pixel rows, rows
        // start at 20+17k, so 11 rows count and the last is only partly shown.
        const int bottom = GetClientSize().y;
        int shown = 0;
        wxRect rect;
        for (long row = GetTopItem(); row < GetItemCount() && GetItemRect(row, rect) && rect.y < bottom;
             ++row)
            ++shown;
        return shown;
    }

    // Client height for `rows` whole rows under the heading.
    int HeightForRows(int rows) const {
        wxRect first;
        // This returns -1 when the top row has no rectangle.
        if (!GetItemRect(GetTopItem(), first)) return -1;
        // first.y is the height of the heading. For example, a 20-pixel heading with 16 rows of 17
        // pixels needs 20+16*17 = 292.
        return first.y + rows * first.height;
    }

private:
    const IoMonitor& m_monitor;
};

IoMonitorDialog::IoMonitorDialog(wxWindow* parent, DeviceServices& services, DeviceState& device,
                                 UserPrompt& prompt, IoMonitorHooks hooks)
    : wxDialog(parent, IDD_IO_MONITOR, "I/O Monitor Data") {
    Ticker* ticker = hooks.ticker;
    // Without a ticker in the hooks, the dialog owns a WxTicker in m_ownTicker and gives the
    // monitor a reference to it.
    if (!ticker) {
        m_ownTicker = std::make_unique<WxTicker>();
        ticker = m_ownTicker.get();
    }
    IoMonitor::Window window;
    // Tasks the monitor posts run later on this window's thread, through CallAfter.
    window.post = [this](std::function<void()> task) { CallAfter(std::move(task)); };
    // These callbacks read m_list, which stays null until the DataList is created below, so they
    // work only after that.
    window.topRow = [this] { return static_cast<int>(m_list->GetTopItem()); };
    window.shownRows = [this] { return m_list->ShownRows(); };
    // Refreshing every row makes the virtual list fetch all its texts again from the monitor.
    window.rowsChanged = [this] { m_list->RefreshItems(0, kIoRows - 1); };
    // The hooks may replace the file chooser and the clock. The default chooser asks for a text
    // file, with kSaveDataCaption as its title.
    window.chooseSaveFile = hooks.chooseSaveFile ? hooks.chooseSaveFile : [this, &prompt] {
        return AskTextFilePath(this, kSaveDataCaption, prompt);
    };
    window.localTime = hooks.localTime ? hooks.localTime : LocalTimeNow;
    // The monitor is created before the list because DataList keeps a reference to it.
    m_monitor = std::make_unique<IoMonitor>(device, *ticker, prompt, std::move(window), services.timing);

    m_list = new DataList(this, *m_monitor);
    // The widths hold the texts in this system's font; the rows of one read fit below the heading.
    const wxString title = ShownToWx(LoadString(NetText::SlaveAddress));
    // For example, FromDIP(55) is 55 at normal scale, but a heading 60 pixels wide needs 60+24 =
    // 84, so the column takes 84.
    const int addressWidth =
        std::max(FromDIP(kAddressColumn), m_list->GetTextExtent(title).x + kColumnMargin);
    const int dataWidth =
        std::max(FromDIP(kDataColumn), m_list->GetTextExtent(kIoDataHeading).x + kColumnMargin);
    m_list->InsertColumn(0, title, wxLIST_FORMAT_CENTRE, addressWidth);
    m_list->InsertColumn(1, kIoDataHeading, wxLIST_FORMAT_CENTRE, dataWidth);
    // The row count and the inserted columns give the top item a rectangle, which HeightForRows
    // below needs.
    m_list->SetItemCount(kIoRows);
    ShowListKeys(m_list);
    // As many whole rows as one read fills, so that one read a second keeps them all live.
    // The columns leave room for the vertical scroll bar, so no horizontal one takes rows away.
    m_list->SetMinSize(
        wxSize(addressWidth + dataWidth + kColumnMargin,
               m_list->HeightForRows(IoMonitor::kRowsPerRead) + m_list->GetWindowBorderSize().y));

    auto* selection = new wxStaticBoxSizer(wxHORIZONTAL, this, "Monitor Object Selection");
    // wxRB_GROUP starts a group, so the two buttons exclude each other.
    m_input = new wxRadioButton(selection->GetStaticBox(), IDC_INPUT_BUFFER, "Input Buffer",
                                wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_output = new wxRadioButton(selection->GetStaticBox(), IDC_OUTPUT_BUFFER, "Output Buffer");
    selection->Add(m_input, 0, wxALL, 6);
    selection->Add(m_output, 0, wxALL, 6);

    m_position = new wxTextCtrl(this, IDC_POSITION_TEXT, wxEmptyString, wxDefaultPosition,
                                FromDIP(wxSize(60, -1)), 0, CharFilter(kHexAndDot));
    m_position->SetMaxLength(kAddressChars);
    auto* position = new wxBoxSizer(wxHORIZONTAL);
    position->Add(new wxStaticText(this, wxID_STATIC, "Position According to Address(Hex):"), 0,
                  wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    position->Add(m_position, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    position->Add(new wxButton(this, IDC_POSITION, "Position"));

    auto* writing = new wxStaticBoxSizer(wxHORIZONTAL, this, "Write Buffer Data");
    wxWindow* box = writing->GetStaticBox();
    m_address = new wxTextCtrl(box, IDC_WRITE_ADDRESS, wxEmptyString, wxDefaultPosition,
                               FromDIP(wxSize(60, -1)), 0, CharFilter(kHexAndDot));
    m_address->SetMaxLength(kAddressChars);
    m_data = new wxTextCtrl(box, IDC_WRITE_DATA, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(220, -1)),
                            0, CharFilter("0123456789ABCDEFabcdef. "));
    m_write = new wxButton(box, IDC_WRITE, "Write");
    writing->Add(new wxStaticText(box, wxID_STATIC, "Address"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    writing->Add(m_address, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    writing->Add(new wxStaticText(box, wxID_STATIC, "H"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    writing->Add(new wxStaticText(box, wxID_STATIC, "Data"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    writing->Add(m_data, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    writing->Add(m_write, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);

    m_save = new wxButton(this, IDC_SAVE_DATA, kSaveDataCaption);
    m_start = new wxButton(this, IDC_START_MONITOR, "Start Monitor");
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(m_save);
    buttons->Add(m_start, 0, wxLEFT, 8);
    // The stretch spacer pushes Exit to the right edge.
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, IDC_EXIT, "Exit"));

    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(m_list, 1, wxEXPAND | wxALL, 10);
    all->Add(selection, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    all->Add(position, 0, wxEXPAND | wxALL, 10);
    all->Add(writing, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    all->Add(buttons, 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(all);
    CentreOnParent();

    // The dialog shows Output Buffer selected at first; later ShowState follows the monitor's
    // SelectedArea.
    m_output->SetValue(true);

    Bind(wxEVT_RADIOBUTTON, &IoMonitorDialog::OnInputBuffer, this, IDC_INPUT_BUFFER);
    Bind(wxEVT_RADIOBUTTON, &IoMonitorDialog::OnOutputBuffer, this, IDC_OUTPUT_BUFFER);
    Bind(wxEVT_BUTTON, &IoMonitorDialog::OnStartMonitor, this, IDC_START_MONITOR);
    Bind(wxEVT_BUTTON, &IoMonitorDialog::OnPosition, this, IDC_POSITION);
    Bind(wxEVT_BUTTON, &IoMonitorDialog::OnWrite, this, IDC_WRITE);
    Bind(wxEVT_BUTTON, &IoMonitorDialog::OnSaveData, this, IDC_SAVE_DATA);
    Bind(wxEVT_BUTTON, &IoMonitorDialog::OnExit, this, IDC_EXIT);
    // Closing from the title bar takes the same path as Exit.
    Bind(wxEVT_CLOSE_WINDOW, &IoMonitorDialog::OnClose, this);
    // The char hook sees keys before the focused control or the dialog's default handling does.
    Bind(wxEVT_CHAR_HOOK, &IoMonitorDialog::OnCharHook, this);

    // Connect comes last, so every control and callback target exists before the monitor can use
    // them.
    m_monitor->Connect();
}

wxListView* IoMonitorDialog::List() const {
    return m_list;
}

IoMonitorDialog::~IoMonitorDialog() {
    // The worker is joined before the list it reports to goes away.
    m_monitor->OnExit();
}

void IoMonitorDialog::ShowState() {
    m_start->SetLabel(ShownToWx(m_monitor->StartCaption()));
    (m_monitor->SelectedArea() == IoArea::Input ? m_input : m_output)->SetValue(true);
}

void IoMonitorDialog::OnInputBuffer(wxCommandEvent&) {
    KeysKept keys;
    m_monitor->OnInputBuffer();
    ShowState();
}

void IoMonitorDialog::OnOutputBuffer(wxCommandEvent&) {
    KeysKept keys;
    m_monitor->OnOutputBuffer();
    ShowState();
}

void IoMonitorDialog::OnStartMonitor(wxCommandEvent&) {
    KeysKept keys;
    m_monitor->OnStartMonitor();
    ShowState();
}

void IoMonitorDialog::OnPosition(wxCommandEvent&) {
    Position();
}

void IoMonitorDialog::Position() {
    // Every selection is cleared first, so a position that finds nothing leaves the list focused
    // with no row selected.
    for (long row = m_list->GetFirstSelected(); row >= 0; row = m_list->GetNextSelected(row))
        m_list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
    m_list->SetFocus();
    const auto row = m_monitor->OnPosition(FromWx(m_position->GetValue()));
    if (!row) return;
    // Selecting and focusing the row makes it the cursor row too; EnsureVisible then scrolls it
    // into view.
    m_list->SetItemState(*row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_list->EnsureVisible(*row);
}

void IoMonitorDialog::OnWrite(wxCommandEvent&) {
    // After the write, or its message, the keys are back where they were; after a refused
    // value, in the field at fault.
    KeysKept keys;
    // The button stays disabled until OnWrite has returned, and a busy cursor shows meanwhile.
    m_write->Disable();
    IoWriteField fault = IoWriteField::None;
    {
        wxBusyCursor busy;
        fault = m_monitor->OnWrite(FromWx(m_address->GetValue()), FromWx(m_data->GetValue()));
    }
    m_write->Enable();
    // A refused address or data value moves the keys to that field; with None they stay where
    // KeysKept found them.
    if (fault == IoWriteField::Address) keys.MoveTo(m_address);
    if (fault == IoWriteField::Data) keys.MoveTo(m_data);
    ShowState();
}

void IoMonitorDialog::OnSaveData(wxCommandEvent&) {
    KeysKept keys;
    // Save is disabled until OnSaveData returns, so it cannot be pressed again while saving.
    m_save->Disable();
    m_monitor->OnSaveData();
    m_save->Enable();
    ShowState();
}

// The monitor stops first. The dialog then ends its modal loop, or hides if it was shown without
// one.
void IoMonitorDialog::Close() {
    m_monitor->OnExit();
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        Hide();
}

void IoMonitorDialog::OnExit(wxCommandEvent&) {
    Close();
}

// The event is neither vetoed nor skipped; Close decides how the window goes.
void IoMonitorDialog::OnClose(wxCloseEvent&) {
    Close();
}

void IoMonitorDialog::OnCharHook(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    // Enter is not skipped, so no default button receives it.
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
        // Enter positions the list from the position field, and never closes the dialog.
        if (FindFocus() == m_position) Position();
        return;
    }
    // Escape is swallowed, so it never cancels the dialog; only Exit and the title bar close it.
    if (key == WXK_ESCAPE) return;
    event.Skip();
}

void RunIoMonitor(wxWindow* parent, DeviceServices& services, DeviceState& device, UserPrompt& prompt) {
    {
        // The select dialog lives in its own scope, so it is destroyed, and its selection
        // cancelled, before the monitor opens. Only OK leads on to the monitor.
        DeviceSelectDialog select(parent, services, device, prompt, {true, false});
        if (select.ShowModal() == wxID_CANCEL) return;
    }
    IoMonitorDialog monitor(parent, services, device, prompt);
    monitor.ShowModal();
}
