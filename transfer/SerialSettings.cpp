/*
 * Keeps the shared serial settings' indexes in step with the port list and bus type, and converts
 * them into both port line settings and dialog selections. EnumSerialPorts and ApplyBaudDefault
 * both set the baud index by bus type. StoreSelection writes the dialog's choices back, -1
 * included, and LineSettingsFor then skips any baud or data-bits index that names no table entry.
 */
#include "transfer/SerialSettings.h"

#include "model/ProjectState.h"

namespace {

template <typename Table>
bool Names(const Table& table, std::int32_t index) {
    // True only when index is a valid position in table; this guards the array read below.
    return index >= 0 && static_cast<std::size_t>(index) < table.size();
}

int Selected(std::size_t count, std::int32_t index) {
    // -1 marks a box with no selection; e.g. index 3 with three ports listed gives -1.
    return index >= 0 && static_cast<std::size_t>(index) < count ? index : -1;
}

}  // namespace

void EnumSerialPorts(SerialSettings& settings, const std::vector<std::string>& ports, std::int32_t busType) {
    settings.ComPortList.insert(settings.ComPortList.end(), ports.begin(), ports.end());
    // Overwrites any earlier baud choice on every call, unlike ApplyBaudDefault, which acts only
    // once.
    settings.BaudRateIndex = busType == kBusTypeProfinet ? kBaudIndex115200 : kBaudIndex19200;
}

void RebuildPortList(SerialSettings& settings, const std::vector<std::string>& ports, std::int32_t busType) {
    settings.ComPortList.clear();
    EnumSerialPorts(settings, ports, busType);
}

void ApplyBaudDefault(SerialSettings& settings, std::int32_t busType) {
    if (!settings.BaudDefaultPending) return;
    if (busType == kBusTypeDeviceNet || busType == kBusTypeProfibus || busType == kBusTypeProfibusAdaptive)
        settings.BaudRateIndex = kBaudIndex19200;
    else if (busType == kBusTypeProfinet)
        settings.BaudRateIndex = kBaudIndex115200;
    // Cleared even when the bus type matched no branch, so the default is tried only once per run.
    settings.BaudDefaultPending = false;
}

LineSettings LineSettingsFor(const SerialSettings& settings) {
    LineSettings line;
    if (Names(kSerialBaudRates, settings.BaudRateIndex))
        line.baudRate = kSerialBaudRates[settings.BaudRateIndex];
    // Index 3 ("5") keeps the byte size as well.
    if (settings.DataBitsIndex >= 0 && settings.DataBitsIndex <= 2)
        line.dataBits = kSerialDataBits[settings.DataBitsIndex];
    line.parity = settings.ParityIndex;
    // Any nonzero index, including -1 from an unselected box, means two stop bits.
    line.stopBits = settings.StopBitsIndex == 0 ? 1 : 2;
    return line;
}

SerialSettingsSelection SelectionFor(const SerialSettings& settings) {
    return {Selected(settings.ComPortList.size(), settings.SerialPortIndex),
            Selected(kSerialBaudRates.size(), settings.BaudRateIndex),
            Selected(kSerialParityCount, settings.ParityIndex),
            Selected(kSerialDataBits.size(), settings.DataBitsIndex),
            Selected(kSerialStopBitTexts.size(), settings.StopBitsIndex)};
}

void StoreSelection(SerialSettings& settings, const SerialSettingsSelection& selection) {
    settings.SerialPortIndex = selection.port;
    settings.BaudRateIndex = selection.baud;
    settings.ParityIndex = selection.parity;
    settings.DataBitsIndex = selection.dataBits;
    settings.StopBitsIndex = selection.stopBits;
    settings.SerialSettingsConfirmed = true;
}
