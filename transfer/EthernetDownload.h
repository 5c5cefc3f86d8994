#pragma once

#include <optional>

#include "model/Project.h"
#include "platform/MillisecondClock.h"
#include "platform/UserPrompt.h"
#include "transfer/EthernetServices.h"
#include "transfer/EthernetTransferView.h"
#include "transfer/FirmwareGates.h"
#include "transfer/TransferSettings.h"
#include "transfer/TransferTiming.h"

// What an Ethernet transfer works with besides the project and the user.
struct EthernetTransferServices {
    TransferTransport& transport;
    DeviceQueryService& query;
    StationRenameService& rename;
    MillisecondClock& clock;
    TransferTiming timing;
    TransferSettings settings;
    // The command-line tool may take the firmware gates from here instead of from the device.
    std::optional<FirmwareVersion> assumedFirmware;
};

// Download Config's checks before Device Select: command parameters, mapping range,
// mapping conflict, in this order; the first that fails has shown its message.
bool CheckBeforeEthernetDownload(const Project& project, UserPrompt& prompt);

// The first command of `slot` (table order) whose mapping runs past the PROFINET data
// (input bytes for a read, output bytes for a write), or -1.
int FirstCommandBeyondModules(const Project& project, int slot);

// The "Download Config" dialog without its window. Download runs everything that can
// refuse the project before the device is touched (node limit, node addresses, the
// PROFINET bytes), then the device query, the firmware checks and the questions, and
// only then renames a station that a PLC holds, sends the configuration and restores
// the station. Completion is reported only when every exchange was confirmed.
class EthernetDownload {
public:
    enum class Outcome {
        Ended,          // refused or answered No before anything was sent
        LayoutSwapped,  // subnets 1 and 2 were exchanged; the user starts again
        Failed,         // an exchange failed after the download began
        Completed,
    };

    EthernetDownload(EthernetTransferServices& services, UserPrompt& prompt, EthernetTransferView& view);

    // The "Download" button, on the caller's copy of the project: the caller takes the
    // copy back afterwards (device state, swapped subnets, rebuilt frame records).
    Outcome Download(Project& project);

    // Set by a completed download; it makes closing the dialog offer the restart.
    bool Completed() const { return m_completed; }
    // Closing the dialog: after a completed download, the restart question.
    bool WantsRestart();
    // Sends the restart packet; false (after "Remote reset failed!") when it could not
    // be sent or the gateway's port turned it away: the dialog then stays open.
    bool Restart(const DeviceState& device);
    // Both, as the dialog's Cancel runs them; true when the dialog may close.
    bool OfferRestart(const DeviceState& device) { return !WantsRestart() || Restart(device); }

private:
    bool CheckProject(const Project& project);
    // A download that ends with a message says so in the status too; Refuse returns false.
    bool Refuse(int messageId);
    void ShowFailed();
    std::optional<int> QueryDevice(Project& project);
    bool Exchange(Project& project, FirmwareVersion firmware);

    EthernetTransferServices& m_services;
    UserPrompt& m_prompt;
    EthernetTransferView& m_view;
    bool m_completed = false;
};
