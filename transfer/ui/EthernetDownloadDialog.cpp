/*
 * Runs the Ethernet download on a worker thread against a copy of the open project, then copies
 * into the open project what the download changed. A later Cancel may first restart the gateway on
 * the worker. The outcome and the restart result are written by the worker and read in the
 * completion step.
 */
#include "transfer/ui/EthernetDownloadDialog.h"

#include "res/NetText.h"
#include "res/TransferText.h"

EthernetDownloadDialog::EthernetDownloadDialog(wxWindow* parent, Project& project,
                                               EthernetTransferServices& services, UserPrompt& prompt,
                                               std::function<void()> projectChanged)
    : EthernetTransferDialog(parent, IDD_ETHERNET_DOWNLOAD, "Download Config", IDC_STATUS,
                             TransferText::ClickToDownload, wxID_OK, "Download", prompt),
      m_project(project),
      m_projectChanged(std::move(projectChanged)),
      m_download(services, WorkerPrompt(), *this) {
    Bind(wxEVT_BUTTON, &EthernetDownloadDialog::OnDownload, this, wxID_OK);
    Bind(wxEVT_BUTTON, &EthernetDownloadDialog::OnCancel, this, wxID_CANCEL);
}

EthernetDownloadDialog::~EthernetDownloadDialog() {
    // Waits for a running worker, whose lambdas capture `this`, before the members are destroyed.
    JoinWorker();
}

void EthernetDownloadDialog::OnDownload(wxCommandEvent&) {
    if (Running()) return;
    // The worker downloads a copy; what the download changed comes back when it has ended.
    m_sending = std::make_unique<Project>(m_project);
    RunTransfer([this] { m_outcome = m_download.Download(*m_sending); },
                [this] {
                    TakeBack(*m_sending);
                    m_sending.reset();
                });
}

void EthernetDownloadDialog::TakeBack(const Project& sent) {
    m_project.m_Device = sent.m_Device;
    // A swapped layout replaces the whole configuration and port layout, so the tree is rebuilt
    // through `projectChanged`.
    if (m_outcome == EthernetDownload::Outcome::LayoutSwapped) {
        m_project.m_Config = sent.m_Config;
        m_project.m_State.PortLayout = sent.m_State.PortLayout;
        m_project.m_State.ConfigModified = sent.m_State.ConfigModified;
        if (m_projectChanged) m_projectChanged();
        return;
    }
    // The general commands keep the frame bytes they were sent with.
    for (int slot = 0; slot < kSlotCount; ++slot)
        for (int i = 0; i < kMaxCommands; ++i)
            m_project.m_Config[slot].m_command[i].m_byFrame = sent.m_Config[slot].m_command[i].m_byFrame;
}

void EthernetDownloadDialog::OnCancel(wxCommandEvent&) {
    // Cancel is disabled while an exchange runs: it ends by itself and is not cut off.
    if (Running()) return;
    if (!m_download.WantsRestart()) {
        EndModal(wxID_CANCEL);
        return;
    }
    // The device state is copied so the worker never reads the open project; the dialog closes
    // only if the restart succeeded.
    const DeviceState device = m_project.m_Device;
    RunTransfer([this, device] { m_restarted = m_download.Restart(device); },
                [this] {
                    if (m_restarted) EndModal(wxID_CANCEL);
                });
}
