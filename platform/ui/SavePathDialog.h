#pragma once

#include <string>

class UserPrompt;
class wxWindow;

// The save form of the file dialog, titled `title`, with one filter ("Excel
// File(*.xlsx)|*.xlsx"). A name typed without an extension gets `extension`; the dialog
// asked only about the name as typed, so an existing completed name is asked about once
// more, through `prompt` (AppText::ReplaceQuestion).
// Returns the path in the file system's encoding, or "" when the user cancelled.
std::string AskSavePath(wxWindow* parent, const std::string& title, const char* filter,
                        const std::string& extension, UserPrompt& prompt);
