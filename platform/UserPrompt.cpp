#include "platform/UserPrompt.h"

#include "res/StringTable.h"

void UserPrompt::Message(int id) {
    Ask(id, LoadString(id), PromptButtons::Ok);
}

bool UserPrompt::Confirm(int id) {
    return Ask(id, LoadString(id), PromptButtons::OkCancel) == PromptAnswer::Ok;
}

bool UserPrompt::ConfirmCaptioned(int captionId, int id) {
    return AskCaptioned(captionId, id, LoadString(id), PromptButtons::OkCancel) == PromptAnswer::Ok;
}
