#pragma once

#include "platform/UserPrompt.h"

// Lets a worker thread ask: each question is put to `target` on the user-interface
// thread while the worker waits for the answer. From the user-interface thread
// itself the question goes straight through.
class UiThreadPrompt : public UserPrompt {
public:
    explicit UiThreadPrompt(UserPrompt& target) : m_target(target) {}

    PromptAnswer Ask(int id, const std::string& text, PromptButtons buttons) override;
    PromptAnswer AskWithLook(int id, const std::string& text, PromptButtons buttons,
                             PromptLook look) override;

private:
    UserPrompt& m_target;
};
