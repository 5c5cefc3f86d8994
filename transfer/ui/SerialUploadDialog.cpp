/*
 * Adds the Upload and Cancel buttons to the serial frame. Each click copies the open project's
 * state and runs a SerialUpload on the worker against that copy. The finishing step on the
 * window's thread passes a completed result to the apply callback, then shows the finished
 * message.
 */
#include "transfer/ui/SerialUploadDialog.h"

#include <wx/button.h>

#include "res/StringTable.h"
#include "res/TransferText.h"

namespace {
// Status ids 131 and 132, step ids 171 to 173, and markers 104 to 107.
constexpr SerialTransferDialog::ControlIds kIds{{131, 132}, {171, 172, 173}, 104};
}

SerialUploadDialog::SerialUploadDialog(wxWindow* parent, const Project& project,
                                       SerialTransferContext context, ApplyUpload apply)
    : SerialTransferDialog(parent, IDD_SERIAL_UPLOAD, "Upload Config", SerialTransferKind::Upload, kIds,
                           std::move(context)),
      m_project(project),
      m_apply(std::move(apply)) {
    AddTransferButton(IDC_UPLOAD, "Upload", wxPoint(42, 111));
    AddCancelButton(wxPoint(135, 110));
    Bind(wxEVT_BUTTON, &SerialUploadDialog::OnUpload, this, IDC_UPLOAD);
}

void SerialUploadDialog::OnUpload(wxCommandEvent&) {
    if (Running()) return;
    // Copied on the window's thread at the click, so the worker reads this copy and not the
    // project.
    const ProjectState open = m_project.m_State;
    // A fresh result for each run; the finishing step drops it again.
    m_result = std::make_unique<SerialUploadResult>();
    m_completed = false;
    RunTransfer(
        [this, open] {
            SerialUpload upload(Line(), TransferClock(), Context().timing, WorkerPrompt(), *this);
            *m_result = upload.Run(open);
        },
        [this] {
            m_completed = m_result->completed;
            if (m_completed) {
                if (m_apply) m_apply(*m_result);
                // Runs on the window's thread, so it sets the texts directly instead of queuing.
                UpdateStatus(0, {});
                UpdateStatus(1, LoadString(TransferText::UploadFinished));
            }
            m_result.reset();
        });
}
