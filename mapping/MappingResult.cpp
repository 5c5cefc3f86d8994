#include "mapping/MappingResult.h"

#include "platform/UserPrompt.h"

void ShowMappingResult(UserPrompt& prompt, const MappingResult& result) {
    if (result.messageId == 0 && result.message.empty()) return;
    prompt.Ask(result.messageId, result.message, PromptButtons::Ok);
}
