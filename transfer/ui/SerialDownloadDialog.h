#pragma once

#include <memory>

#include "model/Project.h"
#include "transfer/ui/SerialTransferDialog.h"

// "Download Config" for projects of the other bus types: checks that the project
// is complete before it shows, then writes it to the gateway on the serial line
// each time "Download" is clicked.
class SerialDownloadDialog : public SerialTransferDialog {
public:
    static constexpr int IDD_SERIAL_DOWNLOAD = 149;
    static constexpr int IDC_DOWNLOAD = 1026;

    SerialDownloadDialog(wxWindow* parent, Project& project, SerialTransferContext context);

    // The last download completed.
    bool Completed() const { return m_completed; }

private:
    bool BeforePortSetUp() override;
    void OnDownload(wxCommandEvent& event);

    Project& m_project;
    std::unique_ptr<Project> m_sending;
    bool m_completed = false;
};
