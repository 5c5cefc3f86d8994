#pragma once

#include <string>

struct Project;
class UserPrompt;

// Set (to anything but "" or "0"), an exported workbook is not opened afterwards; the
// tests set it.
inline constexpr const char* kNoOpenVariable = "BRACKWELL_NO_OPEN";

// Tool > Export EXCEL once the file is chosen: writes the workbook from the templates
// in `templateFolder`, tells a failure through `prompt`, and opens the written workbook
// in the desktop's application for it, where the user goes on with it.
void ExportWorkbookAndOpen(const Project& project, const std::string& path, const std::string& templateFolder,
                           UserPrompt& prompt);

// Whether exported workbooks are opened (kNoOpenVariable not set).
bool OpensExportedWorkbooks();
