/*
 * Drives the I/O monitor dialog: a timer tick starts a poll worker for the monitored area, the
 * worker reads the shown rows through m_client and posts a Poll back, and FinishPoll copies it
 * into the shadow and marks the rows read. m_generation ties each Poll to its worker, so results
 * of a worker that StopWorker already joined are dropped. Write and Save Data stop the timer and
 * worker first, run their exchange on the window's thread, then restart the area that was
 * monitored; OnExit sets m_bClosing so nothing restarts.
 */
#include "netservices/IoMonitor.h"

#include <algorithm>
#include <cstdio>

#include "model/NumberText.h"
#include "netservices/IoWriteInput.h"
#include "res/NetText.h"
#include "res/StringTable.h"
#include "res/TextFormat.h"

namespace {

constexpr const char* kStartMonitorCaption = "Start Monitor";
// Save Data's answers, kept for the rest of the run.
constexpr int kSaveShownRows = 1;
// Stored in MonitorSaveAnswer, where a negative value means the question has not been answered
// yet.
constexpr int kSaveWholeArea = 0;

}  // namespace

IoMonitor::IoMonitor(DeviceState& device, Ticker& ticker, UserPrompt& prompt, Window window,
                     const NetTiming& timing)
    : m_device(device),
      m_ticker(ticker),
      m_prompt(prompt),
      m_window(std::move(window)),
      m_timing(timing),
      m_client(timing),
      m_startCaption(kStartMonitorCaption) {}

IoMonitor::~IoMonitor() {
    // The ticker stops first so that no tick can start a new worker after the join.
    m_ticker.Stop();
    StopWorker();
}

bool IoMonitor::Connect() {
    if (m_client.Connect(m_device.DeviceIpAddress)) return true;
    m_prompt.Message(NetText::ConnectFailed);
    return false;
}

std::string IoMonitor::RowAddressText(int row) const {
    return FormatRowAddress(ShownArea(), row);
}

std::string IoMonitor::RowDataText(int row) const {
    if (row < 0 || row >= kIoRows || !ReadRows(ShownArea()).Holds(row)) return {};
    return FormatRowData(Area(ShownArea()) + row * kIoRowBytes);
}

IoMonitor::RowSpan IoMonitor::ShownRows() const {
    // Without a topRow callback the top of the last tick is kept. Example: top 60 with 10 shown
    // rows gives rows 60 to 63, because the end is capped at kIoRows (64 for 1024 bytes).
    const int top = m_window.topRow ? std::clamp(m_window.topRow(), 0, kIoRows - 1) : m_shown.first;
    const int shown = m_window.shownRows ? m_window.shownRows() : 0;
    const int count = shown > 0 ? shown : kRowsPerRead;
    return {top, std::min(top + count, kIoRows)};
}

void IoMonitor::StartTimer(IoArea area) {
    m_timerArea = area;
    m_ticker.Start(m_timing.monitorTick, [this] { OnTimer(); });
}

void IoMonitor::StopMonitorTimers() {
    m_ticker.Stop();
    m_timerArea.reset();
    StopWorker();
}

void IoMonitor::StopWorker() {
    if (!m_worker.joinable()) return;
    m_workerStop.request_stop();
    m_worker.join();
    // The joined worker may already have posted its FinishPoll; the new generation makes that call
    // return at once.
    ++m_generation;
}

void IoMonitor::OnTimer() {
    m_shown = ShownRows();
    // The shown rows are recorded on every tick; a tick that finds a worker still running starts
    // none, so a slow poll skips ticks instead of queueing them.
    if (!m_timerArea || m_bClosing || m_worker.joinable()) return;
    const bool monitoring = *m_timerArea == IoArea::Input ? m_bMonitorInput : m_bMonitorOutput;
    if (monitoring) StartPoll(*m_timerArea);
}

IoMonitor::Poll IoMonitor::ReadRowsOf(IoBufferClient& client, IoArea area, RowSpan rows,
                                      std::stop_token stop) {
    Poll poll{0, area, rows, IoBufferClient::Outcome::Done, {}};
    for (int row = rows.first; row < rows.end; row += kRowsPerRead) {
        // Example: rows 0 to 20 are read as 15 rows (240 bytes) and then 5 rows (80 bytes).
        const int count = std::min(rows.end - row, kRowsPerRead) * kIoRowBytes;
        const auto read = client.ReadBuffer({area, row * kIoRowBytes}, count, stop);
        if (read.outcome != IoBufferClient::Outcome::Done) {
            poll.outcome = read.outcome;
            break;
        }
        poll.data.insert(poll.data.end(), read.data.begin(), read.data.end());
        // A short answer leaves the rows after it unread.
        if (static_cast<int>(read.data.size()) < count) break;
    }
    return poll;
}

void IoMonitor::StartPoll(IoArea area) {
    // A fresh stop source, since the previous one may already have been told to stop.
    m_workerStop = std::stop_source();
    m_worker =
        std::thread([this, area, rows = m_shown, generation = m_generation, stop = m_workerStop.get_token()] {
            Poll poll = ReadRowsOf(m_client, area, rows, stop);
            poll.generation = generation;
            m_window.post([this, poll = std::move(poll)] { FinishPoll(poll); });
        });
}

void IoMonitor::FinishPoll(const Poll& poll) {
    // A worker that was ended early has been joined already, and a newer one may run.
    if (poll.generation != m_generation) return;
    // The worker has posted its last act, so this join ends it and frees m_worker for the next
    // tick.
    if (m_worker.joinable()) m_worker.join();
    ++m_generation;
    if (poll.outcome == IoBufferClient::Outcome::Stopped) return;
    std::uint8_t* area = Area(poll.area);
    // Rows outside this poll are zeroed. Example: 88 bytes give 5 whole rows, and the last 8 bytes
    // are copied but their row stays unread.
    std::fill_n(area, kIoAreaSize, 0);
    std::copy(poll.data.begin(), poll.data.end(), area + poll.rows.first * kIoRowBytes);
    // Only whole rows that came from the gateway show; the others show no data.
    const int rowsRead = static_cast<int>(poll.data.size()) / kIoRowBytes;
    ReadRows(poll.area) = {poll.rows.first, poll.rows.first + rowsRead};
    if (m_window.rowsChanged) m_window.rowsChanged();
    if (poll.outcome == IoBufferClient::Outcome::Failed) {
        StopMonitorTimers();
        m_prompt.Message(NetText::ReadFailed);
    }
}

void IoMonitor::OnStartMonitor() {
    const std::string& start = LoadString(NetText::StartMonitoring);
    // The caption decides; the dialog opens with another one, so the first click only sets it.
    if (m_startCaption != start) {
        StopMonitorTimers();
        m_startCaption = start;
        return;
    }
    (m_selected == IoArea::Input ? m_bMonitorInput : m_bMonitorOutput) = true;
    StartTimer(m_selected);
    m_startCaption = LoadString(NetText::StopMonitoring);
}

void IoMonitor::OnInputBuffer() {
    SwitchTo(IoArea::Input);
}

void IoMonitor::OnOutputBuffer() {
    SwitchTo(IoArea::Output);
}

void IoMonitor::SwitchTo(IoArea area) {
    const IoArea other = area == IoArea::Input ? IoArea::Output : IoArea::Input;
    bool& mine = area == IoArea::Input ? m_bMonitorInput : m_bMonitorOutput;
    bool& theirs = area == IoArea::Input ? m_bMonitorOutput : m_bMonitorInput;
    m_selected = area;
    // ShownArea prefers the input flag, so switching to output shows nothing new until the input
    // flag is cleared below.
    if (theirs) {
        StopMonitorTimers();
        const int question = area == IoArea::Input ? NetText::SwitchToInput : NetText::SwitchToOutput;
        // No and Cancel both keep the other area monitored.
        if (m_prompt.Ask(question, LoadString(question), PromptButtons::YesNoCancel) != PromptAnswer::Yes) {
            // The other area's monitoring goes on.
            m_selected = other;
            StartTimer(other);
            return;
        }
        theirs = false;
    }
    mine = true;
    StartTimer(area);
    m_startCaption = LoadString(NetText::StopMonitoring);
    if (m_window.rowsChanged) m_window.rowsChanged();
}

std::optional<int> IoMonitor::OnPosition(const std::string& position) const {
    // Example: with the output area selected, a text that parses to 0x4123 gives offset 0x123 and
    // row 18; an input-area address gives a negative offset and nullopt.
    const std::int64_t offset = ParseHex(position) - MonitorAddressOf(m_selected);
    if (offset < 0 || offset > IoAreaLimit) return std::nullopt;
    return static_cast<int>(offset / kIoRowBytes);
}

std::optional<IoArea> IoMonitor::RestartArea() const {
    if (m_bMonitorInput) return IoArea::Input;
    if (m_bMonitorOutput) return IoArea::Output;
    return std::nullopt;
}

void IoMonitor::Restart(std::optional<IoArea> area) {
    // Never after OnExit, so a Write or Save Data that ends during closing leaves the timer off.
    if (area && !m_bClosing) StartTimer(*area);
}

IoWriteField IoMonitor::OnWrite(const std::string& address, const std::string& data) {
    const auto checked = CheckWriteInput(address, data);
    if (const int* fault = std::get_if<int>(&checked)) {
        if (*fault == NetText::WriteAddressWrong)
            m_prompt.MessageText(WriteAddressMessage());
        else if (*fault != 0)
            m_prompt.Message(*fault);
        return WriteFaultField(*fault);
    }
    const IoWrite& write = std::get<IoWrite>(checked);
    const auto restart = RestartArea();
    // Ending the worker first keeps the write from waiting behind a poll's tries; the write has no
    // stop token, so it blocks the window's thread until it succeeds or every try fails.
    StopMonitorTimers();
    if (m_client.WriteBuffer(write.at, write.data) != IoBufferClient::Outcome::Done)
        m_prompt.Message(NetText::WriteFailed);
    Restart(restart);
    return IoWriteField::None;
}

bool IoMonitor::DumpRows(bool shownRows, std::vector<std::string>& rows) {
    if (shownRows) {
        const RowSpan shown = ShownRows();
        for (int row = shown.first; row < shown.end; ++row)
            rows.push_back(RowAddressText(row) + "  " + RowDataText(row));
        return true;
    }
    // The whole area of the selected radio button, read afresh in pieces of at most 240 bytes.
    const IoArea area = m_selected;
    // Example: 1024 bytes are read as 240, 240, 240, 240 and 64 bytes, then the shadow is
    // overwritten and every row is marked read.
    for (int offset = 0; offset < kIoAreaSize; offset += kIoMaxTransfer) {
        const int count = std::min(kIoMaxTransfer, kIoAreaSize - offset);
        const auto read = m_client.ReadBuffer({area, offset}, count);
        if (read.outcome != IoBufferClient::Outcome::Done) {
            m_prompt.Message(NetText::ReadFailed);
            return false;
        }
        std::copy(read.data.begin(), read.data.end(), Area(area) + offset);
    }
    ReadRows(area) = {0, kIoRows};
    if (m_window.rowsChanged) m_window.rowsChanged();
    for (int row = 0; row < kIoRows; ++row)
        rows.push_back(FormatRowAddress(area, row) + "  " + FormatRowData(Area(area) + row * kIoRowBytes));
    return true;
}

bool IoMonitor::AppendToFile(const std::string& text) {
    std::FILE* file = std::fopen(m_strSaveFile.c_str(), "ab");
    // Appending keeps earlier blocks; a failed close also counts as a failed write.
    bool written = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (file && std::fclose(file) != 0) written = false;
    if (!written) m_prompt.MessageText(FormatText(LoadString(NetText::DataFileFailed), {m_strSaveFile}));
    return written;
}

void IoMonitor::OnSaveData() {
    // The answer is kept in the device state after the first Yes or No; Cancel or closing the box
    // stores nothing, so the next Save Data asks again.
    if (m_device.MonitorSaveAnswer < 0) {
        const PromptAnswer answer =
            m_prompt.AskWithLook(NetText::SaveWhichData, LoadString(NetText::SaveWhichData),
                                 PromptButtons::YesNoCancel, {PromptIcon::Question, NetText::SaveCaption});
        if (answer != PromptAnswer::Yes && answer != PromptAnswer::No) return;
        m_device.MonitorSaveAnswer = answer == PromptAnswer::Yes ? kSaveShownRows : kSaveWholeArea;
    }
    if (m_strSaveFile.empty()) {
        const std::string path = m_window.chooseSaveFile ? m_window.chooseSaveFile() : std::string();
        if (path.empty()) return;
        m_strSaveFile = path;
        // The file is created empty, or emptied, to prove it can be written; on failure the name
        // is forgotten, so the next Save Data asks for a file again.
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file || std::fclose(file) != 0) {
            m_prompt.MessageText(FormatText(LoadString(NetText::DataFileFailed), {path}));
            m_strSaveFile.clear();
            return;
        }
    }
    const auto restart = RestartArea();
    StopMonitorTimers();
    std::vector<std::string> rows;
    if (DumpRows(m_device.MonitorSaveAnswer == kSaveShownRows, rows))
        AppendToFile(DumpBlock(m_window.localTime(), rows));
    Restart(restart);
}

void IoMonitor::OnExit() {
    // Set before the stop so that no Restart or tick starts monitoring again.
    m_bClosing = true;
    StopMonitorTimers();
}
