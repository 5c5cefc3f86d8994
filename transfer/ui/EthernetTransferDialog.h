#pragma once

#include <string>

#include "transfer/EthernetDownload.h"
#include "transfer/EthernetTransferView.h"
#include "transfer/ui/TransferWorkerDialog.h"

class wxButton;
class wxGauge;
class wxStaticText;

// The frame of "Download Config" and "Upload Config" over Ethernet: a status text, a
// gauge over the exchanges, the transfer button and "Cancel". The worker reports
// through EthernetTransferView; each change reaches the window on its own thread.
class EthernetTransferDialog : public TransferWorkerDialog, public EthernetTransferView {
public:
    static constexpr int IDC_PROGRESS = 1049;

    void SetStatus(const std::string& text) override;
    void SetProgress(int done, int total) override;

    // What the window shows, for tests.
    std::string StatusText() const;
    wxGauge* Progress() const { return m_progress; }

protected:
    // The services reach the worker's questions through this dialog's worker prompt.
    EthernetTransferDialog(wxWindow* parent, int id, const wxString& caption, int statusId, int initialText,
                           int transferId, const wxString& transferText, UserPrompt& prompt);

private:
    wxStaticText* m_status = nullptr;
    wxGauge* m_progress = nullptr;
};
