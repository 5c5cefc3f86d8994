#pragma once

#include <string>

// The file dialogs of Open, Save As and the close prompt, and the save dialog of
// Export EXCEL; an empty path means the user cancelled.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    virtual std::string ChooseOpenPath() = 0;
    virtual std::string ChooseSavePath() = 0;
    // The workbook to export to (".xlsx" added to a name without extension).
    virtual std::string ChooseWorkbookPath() = 0;
};
