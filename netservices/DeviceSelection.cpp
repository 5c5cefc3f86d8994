/*
 * Drives Device Select over a DeviceSearchService: searches are started, refreshed and stopped
 * through it, and ticks count toward a fixed end. A clicked row's address data is copied into
 * DeviceState. The found handler runs on capture threads and only sets the atomic found flag
 * before calling onRows.
 */
#include "netservices/DeviceSelection.h"

#include "netservices/NetTiming.h"
#include "res/NetText.h"

void SelectDevice(DeviceState& state, int row, const DcpDevice& device) {
    state.DeviceIpAddress = device.ip;
    state.SelectedDeviceIndex = row;
    state.SelectedDeviceMask = device.mask;
    state.SelectedDeviceGateway = device.gateway;
    state.SelectedDeviceMac = device.MacText();
    state.SelectedDevice = device;
}

DeviceSelection::DeviceSelection(DeviceSearchService& search, DeviceState& device, UserPrompt& prompt)
    : m_search(search), m_device(device), m_prompt(prompt) {}

DeviceSelection::~DeviceSelection() {
    // The found handler captures this, so every capture must have ended before the object goes
    // away.
    StopCaptures();
}

void DeviceSelection::StopCaptures() {
    m_search.Stop();
}

bool DeviceSelection::StartSearch(std::function<void()> onRows) {
    // A new search forgets the previous click, so Login needs a fresh one.
    m_device.ClickedDeviceIndex = -1;
    const SearchStart started = m_search.Start([this, onRows = std::move(onRows)] {
        m_bDeviceFound = true;
        if (onRows) onRows();
    });
    m_searching = started.captures > 0;
    // A message is shown only when the service gave a string id.
    if (!m_searching && started.messageId != 0) m_prompt.MessageText(SearchMessageText(started.messageId));
    return m_searching;
}

bool DeviceSelection::Refresh(std::function<void()> onRows) {
    StopCaptures();
    m_nSearchTicks = 0;
    return StartSearch(std::move(onRows));
}

DeviceSelection::Tick DeviceSelection::OnTick(const std::function<void()>& completed) {
    if (!m_searching) return Tick::Idle;
    // The counter rises before the check, so the kSearchTicks-th call completes.
    if (++m_nSearchTicks < kSearchTicks) return Tick::Progress;
    StopCaptures();
    m_searching = false;
    if (completed) completed();
    // m_bHintShown survives Refresh, so the hint appears at most once per DeviceSelection.
    if (!m_bHintShown && !m_bDeviceFound) {
        m_prompt.Message(NetText::SearchAgainHint);
        m_bHintShown = true;
    }
    return Tick::Completed;
}

void DeviceSelection::OnClick(int row) {
    const auto device = row >= 0 ? m_search.Table().At(row) : std::nullopt;
    // A negative row or one not in the table records -1 and leaves the last clicked address, mask
    // and gateway as they were.
    m_device.ClickedDeviceIndex = device ? row : -1;
    if (!device) return;
    if (m_bForOperation) SelectDevice(m_device, row, *device);
    m_device.ClickedDeviceIp = device->ip;
    m_device.ClickedDeviceMask = device->mask;
    m_device.ClickedDeviceGateway = device->gateway;
}

bool DeviceSelection::CheckLogin() {
    StopCaptures();
    if (m_device.ClickedDeviceIndex < 0) {
        m_prompt.Message(NetText::SelectADevice);
        return false;
    }
    return true;
}

void DeviceSelection::OnCancel() {
    StopCaptures();
}
