#pragma once

#include <functional>
#include <memory>

#include "model/Project.h"
#include "transfer/EthernetUpload.h"
#include "transfer/ui/EthernetTransferDialog.h"

// "Upload Config" over Ethernet: each click on "Upload" reads the configuration of the
// device chosen in Device Select and, when every read succeeded, hands it on to become
// the open project. A failed upload leaves the open project as it was.
class EthernetUploadDialog : public EthernetTransferDialog {
public:
    static constexpr int IDD_ETHERNET_UPLOAD = 190;
    static constexpr int IDC_UPLOAD = 1031;
    static constexpr int IDC_STATUS = 1048;

    // Makes a completed upload the open project (on the user-interface thread).
    using ApplyUpload = std::function<void(const EthernetUploadResult&)>;

    EthernetUploadDialog(wxWindow* parent, Project& project, EthernetTransferServices& services,
                         UserPrompt& prompt, ApplyUpload apply);
    ~EthernetUploadDialog() override;

    bool Completed() const { return m_completed; }

private:
    void OnUpload(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    Project& m_project;
    ApplyUpload m_apply;
    EthernetUpload m_upload;
    std::unique_ptr<Project> m_open;
    std::unique_ptr<EthernetUploadResult> m_result;
    bool m_completed = false;
};
