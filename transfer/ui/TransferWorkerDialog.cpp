/*
 * Runs one transfer at a time on a worker thread. RunTransfer disables the buttons and remembers
 * where focus was, then starts the thread. The thread queues its finishing step back to the
 * window's thread, which joins the thread, runs the caller's step, clears the running flag,
 * re-enables the buttons and restores focus. While a transfer runs, vetoable close requests are
 * refused.
 */
#include "transfer/ui/TransferWorkerDialog.h"

#include <wx/button.h>

#include "platform/ui/WxText.h"
#include "res/StringTable.h"
#include "res/TransferText.h"

TransferWorkerDialog::TransferWorkerDialog(wxWindow* parent, int id, const wxString& caption,
                                           UserPrompt& prompt)
    : wxDialog(parent, id, caption), m_workerPrompt(prompt) {
    // Escape is Cancel's key and never the transfer button's, also while Cancel is disabled.
    SetEscapeId(wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, &TransferWorkerDialog::OnClose, this);
}

TransferWorkerDialog::~TransferWorkerDialog() {
    JoinWorker();
}

void TransferWorkerDialog::JoinWorker() {
    // After this, Running is false, whether or not a thread had been started.
    if (m_worker.joinable()) m_worker.join();
    m_running = false;
}

void TransferWorkerDialog::RunTransfer(std::function<void()> work, std::function<void()> finished) {
    // A second start while one runs is ignored.
    if (m_running) return;
    m_running = true;
    // Disabling the focused button leaves the dialog without keyboard focus, and then
    // Escape reaches nothing: the focus goes back once the buttons work again.
    wxWindow* focus = FindFocus();
    m_focusAfterTransfer = focus && IsDescendant(focus) ? focus : TransferButton();
    EnableButtons(false);
    // Assigning to a std::thread that is still joinable would terminate the program, so the
    // previous thread is joined first.
    if (m_worker.joinable()) m_worker.join();
    m_worker = std::thread([this, work = std::move(work), finished = std::move(finished)] {
        work();
        // Queued after every update the work itself queued, so `finished` sees them applied.
        CallAfter([this, finished] {
            if (m_worker.joinable()) m_worker.join();
            finished();
            // Cleared before the buttons return, so a Cancel click handled next is accepted.
            m_running = false;
            EnableButtons(true);
            RestoreFocus();
        });
    });
}

void TransferWorkerDialog::EnableButtons(bool enabled) {
    if (m_transferButton) m_transferButton->Enable(enabled);
    // Dialogs without a Cancel button only toggle the transfer button.
    auto* cancel = wxDynamicCast(FindWindow(wxID_CANCEL), wxButton);
    if (!cancel) return;
    cancel->Enable(enabled);
    if (enabled)
        cancel->UnsetToolTip();
    else
        cancel->SetToolTip(ShownToWx(LoadString(TransferText::CancelWhileRunning)));
}

void TransferWorkerDialog::RestoreFocus() {
    wxWindow* focus = FindFocus();
    // Focus is left alone when the dialog is hidden or one of its own controls already has it.
    if (!IsShown() || (focus && IsDescendant(focus))) return;
    if (m_focusAfterTransfer && m_focusAfterTransfer->IsEnabled()) m_focusAfterTransfer->SetFocus();
}

void TransferWorkerDialog::OnClose(wxCloseEvent& event) {
    // A close that cannot be vetoed still goes through.
    if (m_running && event.CanVeto()) {
        event.Veto();
        return;
    }
    event.Skip();
}
