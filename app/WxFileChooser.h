#pragma once

#include "app/FileChooser.h"

class wxWindow;

// "*.chg" file dialogs.
class WxFileChooser : public FileChooser {
public:
    void SetParent(wxWindow* parent) { m_parent = parent; }
    std::string ChooseOpenPath() override;
    std::string ChooseSavePath() override;

private:
    wxWindow* m_parent = nullptr;
};

// The path with ".chg" added when the name has no extension.
std::string WithProjectExtension(const std::string& path);
