#pragma once

#include <functional>

#include "transfer/TransferSettings.h"

class AppShell;
class wxConfigBase;
class wxWindow;

// The erase guard and restart guard word from the per-user profile (placeholders without it).
TransferSettings ProfileTransferSettings(wxConfigBase* config);

// Download Config for a PROFINET project: the checks before a download, Device Select,
// then the "Download Config" dialog. `projectChanged` rebuilds the tree after a swap.
void RunEthernetDownload(wxWindow* parent, AppShell& shell, std::function<void()> projectChanged);

// Upload Config for a PROFINET project: the close prompt for unsaved changes, Device
// Select, then the "Upload Config" dialog, whose completed upload becomes the project.
void RunEthernetUpload(wxWindow* parent, AppShell& shell);
