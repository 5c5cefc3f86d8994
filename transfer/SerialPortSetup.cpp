/*
 * Opens the serial port the settings index names, reads its state, applies the line settings built
 * from the indexes and purges it, returning the port only when every step succeeded. Each failure
 * shows its own text and returns nothing; the texts for reading the state and for applying the
 * settings differ between download and upload.
 */
#include "transfer/SerialPortSetup.h"

#include "res/StringTable.h"
#include "res/TransferText.h"

std::optional<SerialPort> OpenSerialPort(SerialSettings& settings, SerialTransferKind kind,
                                         UserPrompt& prompt) {
    const bool download = kind == SerialTransferKind::Download;
    // A negative index is written back as 0 into the shared settings, so later calls see 0 too.
    if (settings.SerialPortIndex < 0) settings.SerialPortIndex = 0;
    const auto index = static_cast<std::size_t>(settings.SerialPortIndex);
    // An empty list and an index past its end get different messages; e.g. index 2 with two ports
    // listed reports the port as gone.
    if (index >= settings.ComPortList.size()) {
        prompt.Message(settings.ComPortList.empty() ? TransferText::NoSerialPort : TransferText::PortGone);
        return std::nullopt;
    }
    const std::string& name = settings.ComPortList[index];
    std::optional<SerialPort> port = SerialPort::Open(name);
    if (!port) {
        prompt.Ask(TransferText::FailedToOpen,
                   LoadString(TransferText::Port) + name + LoadString(TransferText::FailedToOpen),
                   PromptButtons::Ok);
        return std::nullopt;
    }
    if (!port->ReadState()) {
        prompt.Message(download ? TransferText::ReadStateFailedDownload
                                : TransferText::ReadStateFailedUpload);
        return std::nullopt;
    }
    if (!port->Configure(LineSettingsFor(settings))) {
        prompt.Message(download ? TransferText::SettingsFailedDownload : TransferText::SettingsFailedUpload);
        return std::nullopt;
    }
    port->Purge();
    return port;
}
