#include "mapping/MappingResult.h"

#include "platform/UserPrompt.h"

void ShowMappingResult(UserPrompt& prompt, const MappingResult& result) {
    if (result.messageId == 0 && result.message.empty()) return;
    // A success is told with the information icon, a refusal with the exclamation mark.
    PromptLook look = DefaultLook(PromptButtons::Ok);
    if (result.Passed()) look.icon = PromptIcon::Information;
    prompt.AskWithLook(result.messageId, result.message, PromptButtons::Ok, look);
}
