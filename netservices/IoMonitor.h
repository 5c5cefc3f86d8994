#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

#include "model/DeviceState.h"
#include "netservices/IoBufferClient.h"
#include "netservices/IoMonitorText.h"
#include "netservices/IoWriteInput.h"
#include "netservices/NetTiming.h"
#include "platform/Ticker.h"
#include "platform/UserPrompt.h"

// "I/O Monitor Data" without its window: a shadow of both data areas, the monitoring of
// one area by a poll worker that a timer starts once per tick (one worker at a time),
// Write, Position and Save Data. Everything but the worker runs on the window's thread;
// the worker only exchanges datagrams and hands its result back through Window::post.
// Each poll reads every row the list shows, in as few reads as the gateway allows; a row
// that no read has filled shows no data.
class IoMonitor {
public:
    // The rows of one read; the list is made to show as many.
    static constexpr int kRowsPerRead = kIoMaxTransfer / kIoRowBytes;

    // What the monitor needs from its window.
    struct Window {
        // Runs a task on the window's thread; called from the poll worker.
        std::function<void(std::function<void()>)> post;
        // The list's first visible row.
        std::function<int()> topRow;
        // How many rows the list shows from there, a partly shown one included; none:
        // kRowsPerRead.
        std::function<int()> shownRows;
        // The shown rows have new contents.
        std::function<void()> rowsChanged;
        // The file of Save Data; "" when the user cancelled.
        std::function<std::string()> chooseSaveFile;
        // The local time of the data file's time stamps.
        std::function<std::tm()> localTime;
    };

    IoMonitor(DeviceState& device, Ticker& ticker, UserPrompt& prompt, Window window,
              const NetTiming& timing);
    // Ends and joins the poll worker.
    ~IoMonitor();
    IoMonitor(const IoMonitor&) = delete;
    IoMonitor& operator=(const IoMonitor&) = delete;

    // Connects the socket to DeviceIpAddress; false after "Connecting hardware failure!".
    bool Connect();

    // The list's texts of row `row`: the input area while input monitoring is set, else
    // the output area. The data text is empty for a row that the last poll of the area
    // did not read.
    std::string RowAddressText(int row) const;
    std::string RowDataText(int row) const;
    const std::string& StartCaption() const { return m_startCaption; }
    // The area whose radio button is selected.
    IoArea SelectedArea() const { return m_selected; }
    // The area whose timer runs, if one does.
    std::optional<IoArea> TimerArea() const { return m_timerArea; }
    bool PollRunning() const { return m_worker.joinable(); }
    const std::string& SaveFile() const { return m_strSaveFile; }

    // Handlers of the window's controls.
    void OnTimer();
    void OnStartMonitor();
    void OnInputBuffer();
    void OnOutputBuffer();
    // The row to select for the position text; nullopt for an address outside the
    // selected area.
    std::optional<int> OnPosition(const std::string& position) const;
    // The field whose value was refused with a message; None when the write went out (or
    // there was nothing to write).
    IoWriteField OnWrite(const std::string& address, const std::string& data);
    void OnSaveData();
    // Exit, Cancel or the close box: the timers stop and the worker ends.
    void OnExit();

    bool m_bMonitorInput = false;
    bool m_bMonitorOutput = false;

private:
    // Rows first to end - 1 of an area.
    struct RowSpan {
        int first = 0;
        int end = 0;
        bool Holds(int row) const { return row >= first && row < end; }
    };
    struct Poll {
        unsigned generation;
        IoArea area;
        RowSpan rows;
        IoBufferClient::Outcome outcome;
        ByteVector data;  // the rows' bytes, as far as they were read
    };

    std::uint8_t* Area(IoArea area) { return m_shadow.data() + (area == IoArea::Input ? 0 : kIoAreaSize); }
    const std::uint8_t* Area(IoArea area) const {
        return m_shadow.data() + (area == IoArea::Input ? 0 : kIoAreaSize);
    }
    IoArea ShownArea() const { return m_bMonitorInput ? IoArea::Input : IoArea::Output; }
    RowSpan& ReadRows(IoArea area) { return m_readRows[area == IoArea::Input ? 0 : 1]; }
    const RowSpan& ReadRows(IoArea area) const { return m_readRows[area == IoArea::Input ? 0 : 1]; }
    // The rows the list shows now.
    RowSpan ShownRows() const;
    // Reads the rows in pieces of at most kRowsPerRead; stops at the first piece that fails.
    static Poll ReadRowsOf(IoBufferClient& client, IoArea area, RowSpan rows, std::stop_token stop);
    void StartTimer(IoArea area);
    // Stops the timer and ends the poll worker: afterwards nothing else uses the socket.
    void StopMonitorTimers();
    void StopWorker();
    void StartPoll(IoArea area);
    void FinishPoll(const Poll& poll);
    // The area whose timer Write and Save Data restart when they are done.
    std::optional<IoArea> RestartArea() const;
    void Restart(std::optional<IoArea> area);
    // The switch question of the radio buttons.
    void SwitchTo(IoArea area);
    // The rows Save Data writes; false after a message when a read failed.
    bool DumpRows(bool shownRows, std::vector<std::string>& rows);
    bool AppendToFile(const std::string& text);

    DeviceState& m_device;
    Ticker& m_ticker;
    UserPrompt& m_prompt;
    Window m_window;
    NetTiming m_timing;
    IoBufferClient m_client;
    // The input area's 1024 bytes, then the output area's.
    std::array<std::uint8_t, 2 * kIoAreaSize> m_shadow{};
    // The rows of each area that hold what the gateway sent.
    std::array<RowSpan, 2> m_readRows{};
    IoArea m_selected = IoArea::Output;
    std::string m_startCaption;
    std::optional<IoArea> m_timerArea;
    RowSpan m_shown{0, kRowsPerRead};  // MonitorTopRow and the shown rows at the last tick
    std::string m_strSaveFile;
    bool m_bClosing = false;

    std::thread m_worker;
    std::stop_source m_workerStop;
    // Results of a worker that was ended early are dropped.
    unsigned m_generation = 0;
};
