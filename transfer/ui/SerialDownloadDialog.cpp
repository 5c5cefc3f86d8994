/*
 * Adds the download button to the serial transfer frame and refuses port set-up for an incomplete
 * project. Each download runs on a worker thread against a copy of the project, and the general
 * commands' frame bytes are copied back from it afterwards.
 */
#include "transfer/ui/SerialDownloadDialog.h"

#include <wx/button.h>

#include "mapping/DownloadChecks.h"
#include "transfer/SerialDownload.h"

namespace {
constexpr SerialTransferDialog::ControlIds kIds{{141, 142}, {121, 122, 123}, 161};
}

SerialDownloadDialog::SerialDownloadDialog(wxWindow* parent, Project& project, SerialTransferContext context)
    : SerialTransferDialog(parent, IDD_SERIAL_DOWNLOAD, "Download Config", SerialTransferKind::Download, kIds,
                           std::move(context)),
      m_project(project) {
    AddTransferButton(IDC_DOWNLOAD, "Download", wxPoint(41, 111));
    AddCancelButton(wxPoint(136, 111));
    Bind(wxEVT_BUTTON, &SerialDownloadDialog::OnDownload, this, IDC_DOWNLOAD);
}

// When CheckConfigComplete does not pass, shows its findings through the context's prompt and
// returns false.
bool SerialDownloadDialog::BeforePortSetUp() {
    const MappingResult check = CheckConfigComplete(m_project);
    if (check.Passed()) return true;
    ShowMappingResult(Context().prompt, check);
    return false;
}

void SerialDownloadDialog::OnDownload(wxCommandEvent&) {
    if (Running()) return;
    // The worker sends a copy; the general commands' rebuilt frame bytes come back afterwards.
    m_sending = std::make_unique<Project>(m_project);
    m_completed = false;
    RunTransfer(
        [this] {
            // The download object is built on the worker and lives only for this run.
            SerialDownload download(Line(), TransferClock(), Context().timing, Context().transferSettings,
                                    WorkerPrompt(), *this);
            m_completed = download.Run(*m_sending);
        },
        [this] {
            // Copied back whether or not the download completed.
            for (int slot = 0; slot < kSlotCount; ++slot)
                for (int i = 0; i < kMaxCommands; ++i)
                    m_project.m_Config[slot].m_command[i].m_byFrame =
                        m_sending->m_Config[slot].m_command[i].m_byFrame;
            m_sending.reset();
        });
}
