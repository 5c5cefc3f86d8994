#pragma once

#include <string>

// The file dialogs of Open, Save As and the close prompt; an empty path means
// the user cancelled.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    virtual std::string ChooseOpenPath() = 0;
    virtual std::string ChooseSavePath() = 0;
};
