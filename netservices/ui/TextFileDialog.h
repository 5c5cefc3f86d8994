#pragma once

#include <string>

class UserPrompt;
class wxWindow;

// The save form of the file dialog, titled `title`, for the text files of the I/O monitor
// and the debug console (filter "Text Document(*.txt)", ".txt" added to a name without
// extension). Returns the path, or "" when the user cancelled.
std::string AskTextFilePath(wxWindow* parent, const std::string& title, UserPrompt& prompt);
