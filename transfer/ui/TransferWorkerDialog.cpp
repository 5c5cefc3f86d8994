#include "transfer/ui/TransferWorkerDialog.h"

#include <wx/button.h>

TransferWorkerDialog::TransferWorkerDialog(wxWindow* parent, int id, const wxString& caption,
                                           UserPrompt& prompt)
    : wxDialog(parent, id, caption), m_workerPrompt(prompt) {
    Bind(wxEVT_CLOSE_WINDOW, &TransferWorkerDialog::OnClose, this);
}

TransferWorkerDialog::~TransferWorkerDialog() {
    JoinWorker();
}

void TransferWorkerDialog::JoinWorker() {
    if (m_worker.joinable()) m_worker.join();
    m_running = false;
}

void TransferWorkerDialog::RunTransfer(std::function<void()> work, std::function<void()> finished) {
    if (m_running) return;
    m_running = true;
    if (m_transferButton) m_transferButton->Disable();
    if (m_worker.joinable()) m_worker.join();
    m_worker = std::thread([this, work = std::move(work), finished = std::move(finished)] {
        work();
        CallAfter([this, finished] {
            if (m_worker.joinable()) m_worker.join();
            finished();
            m_running = false;
            if (m_transferButton) m_transferButton->Enable();
        });
    });
}

void TransferWorkerDialog::OnClose(wxCloseEvent& event) {
    if (m_running && event.CanVeto()) {
        event.Veto();
        return;
    }
    event.Skip();
}
