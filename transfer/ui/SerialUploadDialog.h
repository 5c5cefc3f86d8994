#pragma once

#include <functional>
#include <memory>

#include "model/Project.h"
#include "transfer/SerialUpload.h"
#include "transfer/ui/SerialTransferDialog.h"

// "Upload Config" for projects of the other bus types: reads the gateway's
// configuration on the serial line each time "Upload" is clicked and, when every
// read succeeded, hands it on to become the open project.
class SerialUploadDialog : public SerialTransferDialog {
public:
    static constexpr int IDD_SERIAL_UPLOAD = 162;
    static constexpr int IDC_UPLOAD = 1031;

    // Makes a completed upload the open project (on the user-interface thread).
    using ApplyUpload = std::function<void(const SerialUploadResult&)>;

    SerialUploadDialog(wxWindow* parent, const Project& project, SerialTransferContext context,
                       ApplyUpload apply);

    bool Completed() const { return m_completed; }

private:
    void OnUpload(wxCommandEvent& event);

    const Project& m_project;
    ApplyUpload m_apply;
    std::unique_ptr<SerialUploadResult> m_result;
    bool m_completed = false;
};
