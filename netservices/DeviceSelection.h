#pragma once

#include <atomic>
#include <functional>

#include "model/DeviceState.h"
#include "netservices/DeviceSearchService.h"
#include "platform/UserPrompt.h"

// Makes `device`, found in row `row` of the search, the target of the next operation.
void SelectDevice(DeviceState& state, int row, const DcpDevice& device);

// Device Select without its window: the search with its ticks and hint, the clicks
// on the device list, and the checks of Login and Cancel. The dialog shows what this
// holds; tests drive it directly.
class DeviceSelection {
public:
    enum class Tick { Progress, Completed, Idle };

    DeviceSelection(DeviceSearchService& search, DeviceState& device, UserPrompt& prompt);
    // Ends the search; every capture has ended when this returns.
    ~DeviceSelection();
    DeviceSelection(const DeviceSelection&) = delete;
    DeviceSelection& operator=(const DeviceSelection&) = delete;

    // Starts a search; onRows runs on a capture thread whenever a device was added. False
    // when no capture could start: its message was shown and the search is over.
    bool StartSearch(std::function<void()> onRows);
    // Refresh: ends the running search and starts another; the hint and found flags stay.
    bool Refresh(std::function<void()> onRows);
    // One tick of the search's timer. On the last tick the search ends, `completed` runs
    // (the dialog shows it), and then the hint is shown when this dialog has neither
    // shown it nor found a device.
    Tick OnTick(const std::function<void()>& completed = {});
    // A click on row `row` of the list, -1 for none.
    void OnClick(int row);
    // Login (or View): ends the captures; false after a message when no row was clicked.
    // The ticks go on to the end of the search.
    bool CheckLogin();
    // Cancel or the close box: ends the captures.
    void OnCancel();

    // Between the start of a search and its last tick.
    bool Searching() const { return m_searching; }
    DcpDeviceTable& Table() { return m_search.Table(); }
    DeviceState& Device() { return m_device; }

    // The chosen device becomes the target of the calling command, and Login closes.
    bool m_bForOperation = false;
    // Login reads "View" and shows the device's information; only with m_bForOperation.
    bool m_bShowDeviceInfo = false;
    int m_nSearchTicks = 0;
    bool m_bHintShown = false;
    // Set by a capture thread when it enters a device.
    std::atomic<bool> m_bDeviceFound{false};

private:
    void StopCaptures();

    DeviceSearchService& m_search;
    DeviceState& m_device;
    UserPrompt& m_prompt;
    bool m_searching = false;
};
