#pragma once

#include "app/FileChooser.h"

class UserPrompt;
class wxWindow;

// The save and open dialogs of "*.chg" projects and the save dialog of exported workbooks.
class WxFileChooser : public FileChooser {
public:
    explicit WxFileChooser(UserPrompt& prompt) : m_prompt(prompt) {}
    void SetParent(wxWindow* parent) { m_parent = parent; }
    std::string ChooseOpenPath() override;
    std::string ChooseSavePath() override;
    std::string ChooseWorkbookPath() override;

private:
    UserPrompt& m_prompt;
    wxWindow* m_parent = nullptr;
};

// The path with ".chg" added when the name has no extension.
std::string WithProjectExtension(const std::string& path);
