/*
 * Runs the Ethernet download and upload commands: each checks first (the project for a download,
 * unsaved changes for an upload), lets the user pick a device in Device Select, then builds a
 * TransferSetup on the stack and shows the transfer dialog modally, so the services outlive the
 * dialog. The upload's result replaces the shell's project. Transfer settings come from two
 * profile keys, or defaults without a profile.
 */
#include "app/EthernetTransferCommands.h"

#include <wx/config.h>

#include "app/AppShell.h"
#include "netservices/TransferDeviceServices.h"
#include "netservices/ui/DeviceSelectDialog.h"
#include "platform/ui/UiThreadPrompt.h"
#include "platform/ui/WxText.h"
#include "transfer/UdpTransferLink.h"
#include "transfer/ui/EthernetDownloadDialog.h"
#include "transfer/ui/EthernetUploadDialog.h"

namespace {

// The services of one transfer dialog. The rename's messages come from the worker, so
// they are asked on the user-interface thread.
class TransferSetup {
public:
    explicit TransferSetup(AppShell& shell)
        : m_workerPrompt(*shell.Services().prompt),
          m_transport(shell.Services().transferTiming),
          m_query(shell.Devices().timing),
          m_rename(shell.Devices(), m_workerPrompt),
          m_services{m_transport,
                     m_query,
                     m_rename,
                     m_clock,
                     shell.Services().transferTiming,
                     ProfileTransferSettings(shell.Services().config),
                     std::nullopt} {}

    EthernetTransferServices& Services() { return m_services; }

private:
    UiThreadPrompt m_workerPrompt;
    UdpTransferTransport m_transport;
    TransferDeviceQuery m_query;
    TransferStationRename m_rename;
    SteadyMillisecondClock m_clock;
    // Declared last: it is built from references to the four members above it, and m_rename is
    // likewise built on m_workerPrompt, so moving either up would hand it members not yet
    // constructed.
    EthernetTransferServices m_services;
};

// Device Select for an operation; true when a device was chosen.
bool ChooseDevice(wxWindow* parent, AppShell& shell) {
    DeviceSelectDialog select(parent, shell.Devices(), shell.GetProject().m_Device, *shell.Services().prompt,
                              {true, false});
    return select.ShowModal() == wxID_OK;
}

}  // namespace

TransferSettings ProfileTransferSettings(wxConfigBase* config) {
    // No profile gives the default settings, with neither key read.
    if (!config) return {};
    return TransferSettingsFromTexts(ShownFromWx(config->Read(kEraseGuardKey, wxString())),
                                     ShownFromWx(config->Read(kRestartGuardWordKey, wxString())));
}

void RunEthernetDownload(wxWindow* parent, AppShell& shell, std::function<void()> projectChanged) {
    UserPrompt& prompt = *shell.Services().prompt;
    // A project that fails the check stops the command before any device is looked for.
    if (!CheckBeforeEthernetDownload(shell.GetProject(), prompt)) return;
    if (!ChooseDevice(parent, shell)) return;
    TransferSetup setup(shell);
    EthernetDownloadDialog dialog(parent, shell.GetProject(), setup.Services(), prompt,
                                  std::move(projectChanged));
    dialog.ShowModal();
}

void RunEthernetUpload(wxWindow* parent, AppShell& shell) {
    // The upload replaces the project: unsaved changes are asked about before it starts.
    if (!shell.SaveModified()) return;
    if (!ChooseDevice(parent, shell)) return;
    TransferSetup setup(shell);
    EthernetUploadDialog dialog(
        parent, shell.GetProject(), setup.Services(), *shell.Services().prompt,
        [&shell](const EthernetUploadResult& result) { shell.ReplaceWithEthernetUpload(result); });
    dialog.ShowModal();
}
