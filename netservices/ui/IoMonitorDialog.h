#pragma once

#include <wx/dialog.h>

#include <functional>
#include <memory>
#include <string>

#include "model/DeviceState.h"
#include "netservices/DeviceServices.h"
#include "netservices/IoMonitor.h"
#include "platform/Ticker.h"
#include "platform/UserPrompt.h"

class wxButton;
class wxKeyEvent;
class wxListView;
class wxRadioButton;
class wxTextCtrl;

// What tests put in place of the toolkit's timer and file dialog; empty: the real ones.
struct IoMonitorHooks {
    Ticker* ticker = nullptr;
    std::function<std::string()> chooseSaveFile;
    std::function<std::tm()> localTime;
};

// "I/O Monitor Data": the device's input or output area, 64 rows of 16 bytes, refreshed
// once a second while monitoring runs; Write puts bytes into an area and Save Data appends
// the shown rows or a whole area to a text file.
class IoMonitorDialog : public wxDialog {
public:
    static constexpr int IDD_IO_MONITOR = 226;
    static constexpr int IDC_DATA_LIST = 1089;
    static constexpr int IDC_INPUT_BUFFER = 1090;
    static constexpr int IDC_OUTPUT_BUFFER = 1091;
    static constexpr int IDC_POSITION_TEXT = 1092;
    static constexpr int IDC_POSITION = 1093;
    static constexpr int IDC_SAVE_DATA = 1094;
    static constexpr int IDC_START_MONITOR = 1095;
    static constexpr int IDC_EXIT = 1096;
    static constexpr int IDC_WRITE_DATA = 1097;
    static constexpr int IDC_WRITE = 1098;
    static constexpr int IDC_WRITE_ADDRESS = 1099;

    // Talks to DeviceIpAddress of `device`.
    IoMonitorDialog(wxWindow* parent, DeviceServices& services, DeviceState& device, UserPrompt& prompt,
                    IoMonitorHooks hooks = {});
    ~IoMonitorDialog() override;

    wxListView* List() const;
    IoMonitor& Monitor() { return *m_monitor; }

private:
    class DataList;

    void OnInputBuffer(wxCommandEvent& event);
    void OnOutputBuffer(wxCommandEvent& event);
    void OnStartMonitor(wxCommandEvent& event);
    void OnPosition(wxCommandEvent& event);
    void OnWrite(wxCommandEvent& event);
    void OnSaveData(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void Position();
    void Close();
    // Caption and radio buttons as the monitor has them.
    void ShowState();

    std::unique_ptr<Ticker> m_ownTicker;
    std::unique_ptr<IoMonitor> m_monitor;
    DataList* m_list = nullptr;
    wxRadioButton* m_input = nullptr;
    wxRadioButton* m_output = nullptr;
    wxTextCtrl* m_position = nullptr;
    wxTextCtrl* m_address = nullptr;
    wxTextCtrl* m_data = nullptr;
    wxButton* m_start = nullptr;
    wxButton* m_write = nullptr;
    wxButton* m_save = nullptr;
};

// Debug (command 32787): Device Select for the target device, then the monitor unless
// the selection was cancelled.
void RunIoMonitor(wxWindow* parent, DeviceServices& services, DeviceState& device, UserPrompt& prompt);
