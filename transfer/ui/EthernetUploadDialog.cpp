/*
 * Runs the Ethernet upload on a worker thread against a copy of the open project. In the
 * completion step it takes the device state back and hands a completed result to the apply
 * callback.
 */
#include "transfer/ui/EthernetUploadDialog.h"

#include "res/NetText.h"
#include "res/TransferText.h"

EthernetUploadDialog::EthernetUploadDialog(wxWindow* parent, Project& project,
                                           EthernetTransferServices& services, UserPrompt& prompt,
                                           ApplyUpload apply)
    : EthernetTransferDialog(parent, IDD_ETHERNET_UPLOAD, "Upload Config", IDC_STATUS,
                             TransferText::ClickToUpload, IDC_UPLOAD, "Upload", prompt),
      m_project(project),
      m_apply(std::move(apply)),
      m_upload(services, WorkerPrompt(), *this) {
    Bind(wxEVT_BUTTON, &EthernetUploadDialog::OnUpload, this, IDC_UPLOAD);
    Bind(wxEVT_BUTTON, &EthernetUploadDialog::OnCancel, this, wxID_CANCEL);
}

EthernetUploadDialog::~EthernetUploadDialog() {
    JoinWorker();
}

void EthernetUploadDialog::OnUpload(wxCommandEvent&) {
    if (Running()) return;
    // Earlier results are cleared so that Completed reports only this upload.
    m_open = std::make_unique<Project>(m_project);
    m_result.reset();
    m_completed = false;
    RunTransfer([this] { m_result = std::make_unique<EthernetUploadResult>(m_upload.Upload(*m_open)); },
                [this] {
                    // The device's firmware is kept whatever came of the upload.
                    m_project.m_Device = m_result->device;
                    m_completed = m_result->completed;
                    // An incomplete upload or an empty callback leaves the configuration
                    // untouched.
                    if (m_completed && m_apply) m_apply(*m_result);
                    m_result.reset();
                    m_open.reset();
                });
}

void EthernetUploadDialog::OnCancel(wxCommandEvent&) {
    // Cancel does nothing while the worker runs; the upload ends by itself.
    if (Running()) return;
    EndModal(wxID_CANCEL);
}
