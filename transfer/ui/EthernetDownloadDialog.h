#pragma once

#include <functional>
#include <memory>

#include "model/Project.h"
#include "transfer/EthernetDownload.h"
#include "transfer/ui/EthernetTransferDialog.h"

// "Download Config" over Ethernet: each click on "Download" downloads the open project
// into the device chosen in Device Select; closing the dialog after a completed
// download offers to restart the gateway.
class EthernetDownloadDialog : public EthernetTransferDialog {
public:
    static constexpr int IDD_ETHERNET_DOWNLOAD = 189;
    static constexpr int IDC_STATUS = 1047;

    // `projectChanged` rebuilds the tree after the subnets were swapped.
    EthernetDownloadDialog(wxWindow* parent, Project& project, EthernetTransferServices& services,
                           UserPrompt& prompt, std::function<void()> projectChanged);
    ~EthernetDownloadDialog() override;

    EthernetDownload::Outcome LastOutcome() const { return m_outcome; }
    bool DownloadCompleted() const { return m_download.Completed(); }

private:
    void OnDownload(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void TakeBack(const Project& sent);

    Project& m_project;
    std::function<void()> m_projectChanged;
    EthernetDownload m_download;
    std::unique_ptr<Project> m_sending;
    EthernetDownload::Outcome m_outcome = EthernetDownload::Outcome::Ended;
    bool m_restarted = false;
};
