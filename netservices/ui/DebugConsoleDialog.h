#pragma once

#include <wx/dialog.h>
#include <wx/timer.h>

#include <functional>
#include <string>

#include "model/DeviceState.h"
#include "netservices/DebugConsole.h"
#include "netservices/NetTiming.h"
#include "platform/UserPrompt.h"
#include "transfer/SerialSettings.h"

class wxButton;
class wxListBox;
class wxTextCtrl;

struct DebugConsoleContext {
    DeviceState& device;
    NetTiming timing;
    SerialSettings& serial;
    std::int32_t busType;
    UserPrompt& prompt;
    // Names the log file; "" when the user cancelled. Empty: the save form of the file dialog.
    std::function<std::string()> chooseLogPath;
};

// "Debug": a data text and a memory-mapping address to send to the gateway's output
// area, checked before anything goes out; a display that can be paused and a log file.
// With bus type 4 the device search comes first, and the first use in a run asks for
// the serial settings.
class DebugConsoleDialog : public wxDialog {
public:
    static constexpr int IDD_DEBUG_CONSOLE = 184;
    static constexpr int IDC_DISPLAY = 2001;
    static constexpr int IDC_DATA = 1020;
    static constexpr int IDC_ADDRESS = 1040;
    static constexpr int IDC_SAVE = 1034;
    static constexpr int IDC_STOP = 1042;
    static constexpr int IDC_SEND = 1038;
    static constexpr int kTimerId = 1;

    DebugConsoleDialog(wxWindow* parent, DebugConsoleContext context);
    ~DebugConsoleDialog() override;

    const DebugConsole& Console() const { return m_console; }
    wxListBox* Display() const { return m_display; }
    bool TimerRunning() const { return m_timer.IsRunning(); }

private:
    void OnStop(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnSend(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void SetCaption(int buttonId, int textId);

    DebugConsoleContext m_context;
    DebugConsole m_console;
    wxTimer m_timer;
    wxListBox* m_display = nullptr;
    wxTextCtrl* m_data = nullptr;
    wxTextCtrl* m_address = nullptr;
};
