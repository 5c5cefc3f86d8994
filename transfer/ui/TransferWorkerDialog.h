#pragma once

#include <wx/dialog.h>

#include <atomic>
#include <functional>
#include <thread>

#include "platform/ui/UiThreadPrompt.h"

class wxButton;

// A transfer dialog whose exchange runs on a worker thread while the window stays
// painted: questions reach the user on this thread while the worker waits, no second
// transfer starts while one runs, and the dialog cannot be closed until it has ended:
// its Cancel button (which Escape presses) is disabled meanwhile and its tooltip says why.
class TransferWorkerDialog : public wxDialog {
public:
    ~TransferWorkerDialog() override;

    bool Running() const { return m_running; }

protected:
    TransferWorkerDialog(wxWindow* parent, int id, const wxString& caption, UserPrompt& prompt);

    // The button that starts a transfer; it is disabled while one runs.
    void SetTransferButton(wxButton* button) { m_transferButton = button; }
    wxButton* TransferButton() const { return m_transferButton; }

    // Runs `work` on the worker thread, then `finished` back on this thread, queued
    // behind everything the work showed. Nothing happens while a transfer runs.
    void RunTransfer(std::function<void()> work, std::function<void()> finished);
    // Waits for the worker: a derived dialog calls it before its own members go.
    void JoinWorker();

    // For the worker: asks on this dialog's thread and waits for the answer.
    UserPrompt& WorkerPrompt() { return m_workerPrompt; }

private:
    void OnClose(wxCloseEvent& event);
    void EnableButtons(bool enabled);
    void RestoreFocus();

    UiThreadPrompt m_workerPrompt;
    wxButton* m_transferButton = nullptr;
    wxWindow* m_focusAfterTransfer = nullptr;
    std::thread m_worker;
    std::atomic<bool> m_running{false};
};
