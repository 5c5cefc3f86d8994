#pragma once

#include <string>

enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No };
// The symbol a message box shows beside its text.
enum class PromptIcon { Information, Exclamation, Question };

// How a message box looks apart from its text and buttons.
struct PromptLook {
    PromptIcon icon = PromptIcon::Exclamation;
    int captionId = 0;  // string id of the caption; 0 is the application title

    bool operator==(const PromptLook&) const = default;
};

// The look of a message that names none: the application title, an exclamation mark beside
// a message and a question mark beside a question.
PromptLook DefaultLook(PromptButtons buttons);

// How core code asks the user something. The GUI answers with a message box
// captioned with the application title; tests answer from a script.
class UserPrompt {
public:
    virtual ~UserPrompt() = default;

    // id is the string-table id of the text, or 0 for a text built by the caller.
    // Shown with DefaultLook(buttons).
    virtual PromptAnswer Ask(int id, const std::string& text, PromptButtons buttons) = 0;
    // The same with a look of its own. A prompt that shows no icon or caption (a console,
    // a script) may leave it to Ask().
    virtual PromptAnswer AskWithLook(int id, const std::string& text, PromptButtons buttons,
                                     PromptLook look) {
        (void)look;
        return Ask(id, text, buttons);
    }

    void Message(int id);
    void MessageText(const std::string& text) { Ask(0, text, PromptButtons::Ok); }
    // A message that reports an operation done, with the information icon.
    void InformText(const std::string& text);
    // OK/Cancel question; true when the answer is OK.
    bool Confirm(int id);
    // OK/Cancel warning under its own caption (such as "Warning"), with the exclamation
    // icon; true when the answer is OK.
    bool ConfirmCaptioned(int captionId, int id);
};
