/*
 * Convenience prompts built on the two virtual calls: each loads its text by string id or takes
 * the caller's text, then goes through Ask or AskWithLook, and a confirmation is true only for an
 * OK answer.
 */
#include "platform/UserPrompt.h"

#include "res/StringTable.h"

PromptLook DefaultLook(PromptButtons buttons) {
    return {buttons == PromptButtons::Ok ? PromptIcon::Exclamation : PromptIcon::Question, 0};
}

void UserPrompt::Message(int id) {
    Ask(id, LoadString(id), PromptButtons::Ok);
}

void UserPrompt::InformText(const std::string& text) {
    // Id 0 marks a text the caller built, with no string-table entry behind it.
    AskWithLook(0, text, PromptButtons::Ok, {PromptIcon::Information, 0});
}

bool UserPrompt::Confirm(int id) {
    return Ask(id, LoadString(id), PromptButtons::OkCancel) == PromptAnswer::Ok;
}

bool UserPrompt::ConfirmCaptioned(int captionId, int id) {
    return AskWithLook(id, LoadString(id), PromptButtons::OkCancel, {PromptIcon::Exclamation, captionId}) ==
           PromptAnswer::Ok;
}
