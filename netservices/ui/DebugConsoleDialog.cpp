/*
 * Runs the Debug dialog as a thin front on the console object. Each button hands its work to the
 * console, and the console returns the string id of the button's next caption. Send stops the
 * timer and restarts it only when the console asks for it. Exit and the destructor both stop
 * activity before the dialog goes away.
 */
#include "netservices/ui/DebugConsoleDialog.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "model/ProjectState.h"
#include "netservices/ui/DeviceSearchDialog.h"
#include "netservices/ui/TextFileDialog.h"
#include "platform/ui/WxText.h"
#include "res/StringTable.h"
#include "transfer/ui/SerialSettingsDialog.h"

namespace {
// The Save button's first caption, also the title of its file dialog.
constexpr const char* kSaveCaption = "Save";
}  // namespace

// The console is built from m_context's members, because the parameter has already been moved
// from.
DebugConsoleDialog::DebugConsoleDialog(wxWindow* parent, DebugConsoleContext context)
    : wxDialog(parent, IDD_DEBUG_CONSOLE, "Debug"),
      m_context(std::move(context)),
      m_console(m_context.busType, m_context.timing, m_context.prompt),
      m_timer(this, kTimerId) {
    // On an Ethernet bus the device search runs modally on the parent before this dialog is built
    // or shown.
    if (m_context.busType == kBusTypeEthernet) {
        DeviceSearchDialog search(parent, m_context.device, m_context.timing);
        search.ShowModal();
    }
    AskSerialSettingsOnce(parent, m_context.serial, m_context.busType);

    m_display = new wxListBox(this, IDC_DISPLAY, wxDefaultPosition, FromDIP(wxSize(460, 240)));
    // These fields hold the sample data and address the console reads on each Send.
    m_data = new wxTextCtrl(this, IDC_DATA, "00 01 02 03");
    m_address = new wxTextCtrl(this, IDC_ADDRESS, "4000");

    auto* fields = new wxFlexGridSizer(2, wxSize(10, 6));
    fields->AddGrowableCol(1);
    fields->Add(new wxStaticText(this, wxID_STATIC, "Data"), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(m_data, 1, wxEXPAND);
    fields->Add(new wxStaticText(this, wxID_STATIC, "Memory mapping"), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(m_address, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    const struct {
        int id;
        const char* text;
    } kButtons[] = {{IDC_SAVE, kSaveCaption}, {IDC_STOP, "Stop"}, {IDC_SEND, "Send"}, {wxID_CANCEL, "Exit"}};
    // Exit takes wxID_CANCEL, so Escape and closing the window also reach OnExit.
    for (const auto& b : kButtons) buttons->Add(new wxButton(this, b.id, b.text), 0, wxLEFT, 8);
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(m_display, 1, wxEXPAND | wxALL, 10);
    all->Add(fields, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    all->Add(buttons, 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(all);
    CentreOnParent();

    Bind(wxEVT_BUTTON, &DebugConsoleDialog::OnStop, this, IDC_STOP);
    Bind(wxEVT_BUTTON, &DebugConsoleDialog::OnSave, this, IDC_SAVE);
    Bind(wxEVT_BUTTON, &DebugConsoleDialog::OnSend, this, IDC_SEND);
    Bind(wxEVT_BUTTON, &DebugConsoleDialog::OnExit, this, wxID_CANCEL);
    // The timer's ticks have nothing to show: they take the default processing.
    Bind(
        wxEVT_TIMER, [](wxTimerEvent&) {}, kTimerId);
}

DebugConsoleDialog::~DebugConsoleDialog() {
    // Stops the timer so that no tick arrives while the dialog is torn down.
    m_timer.Stop();
}

void DebugConsoleDialog::SetCaption(int buttonId, int textId) {
    // A missing button leaves nothing to relabel.
    if (wxWindow* button = FindWindow(buttonId)) button->SetLabel(ShownToWx(LoadString(textId)));
}

void DebugConsoleDialog::OnStop(wxCommandEvent&) {
    SetCaption(IDC_STOP, m_console.OnStop());
    // The display is cleared only when the console is running again after the toggle.
    if (!m_console.Paused()) m_display->Clear();
}

void DebugConsoleDialog::OnSave(wxCommandEvent&) {
    std::function<std::string()> choose = m_context.chooseLogPath;
    // With no chooser in the context, a file dialog titled like the Save button asks for the path.
    if (!choose) choose = [this] { return AskTextFilePath(this, kSaveCaption, m_context.prompt); };
    SetCaption(IDC_SAVE, m_console.OnSave(choose));
}

void DebugConsoleDialog::OnSend(wxCommandEvent&) {
    // Stopped first, so a failed send leaves no timer running with an old interval.
    m_timer.Stop();
    // The timer restarts at the console's interval only when OnSend returns false.
    if (!m_console.OnSend(FromWx(m_data->GetValue()), FromWx(m_address->GetValue())))
        m_timer.Start(static_cast<int>(m_console.TimerInterval().count()));
}

void DebugConsoleDialog::OnExit(wxCommandEvent&) {
    // The console is told before the dialog ends.
    m_console.OnExit();
    EndDialog(wxID_CANCEL);
}
