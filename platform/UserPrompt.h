#pragma once

#include <string>

enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No };

// How core code asks the user something. The GUI answers with a message box
// captioned with the application title; tests answer from a script.
class UserPrompt {
public:
    virtual ~UserPrompt() = default;

    // id is the string-table id of the text, or 0 for a text built by the caller.
    virtual PromptAnswer Ask(int id, const std::string& text, PromptButtons buttons) = 0;

    void Message(int id);
    void MessageText(const std::string& text) { Ask(0, text, PromptButtons::Ok); }
    // OK/Cancel question; true when the answer is OK.
    bool Confirm(int id);

    // A question captioned with a string-table text (such as "Warning") instead of
    // the application title, shown with the warning icon. Defaults to Ask().
    virtual PromptAnswer AskCaptioned(int captionId, int id, const std::string& text, PromptButtons buttons) {
        (void)captionId;
        return Ask(id, text, buttons);
    }
    // OK/Cancel question under its own caption; true when the answer is OK.
    bool ConfirmCaptioned(int captionId, int id);
};
