/*
 * Stands in for user prompts in tests. Each question is appended to asked with its id, text,
 * buttons, caption and icon, and the answers are taken from a queue in order.
 */
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/UserPrompt.h"

// Answers questions from a script and records what was asked.
class ScriptedPrompt : public UserPrompt {
public:
    struct Asked {
        int id;
        std::string text;
        PromptButtons buttons;
        int caption = 0;  // string id of the caption; 0 is the application title
        PromptIcon icon = PromptIcon::Exclamation;
    };

    explicit ScriptedPrompt(std::deque<PromptAnswer> answers = {}) : m_answers(std::move(answers)) {}

    PromptAnswer Ask(int id, const std::string& text, PromptButtons buttons) override {
        // Routes through AskWithLook with the default look, so both kinds of question are recorded
        // the same way.
        return AskWithLook(id, text, buttons, DefaultLook(buttons));
    }

    PromptAnswer AskWithLook(int id, const std::string& text, PromptButtons buttons,
                             PromptLook look) override {
        asked.push_back({id, text, buttons, look.captionId, look.icon});
        // Once the script is used up, an Ok-only prompt answers Ok and any other prompt answers
        // Cancel.
        if (m_answers.empty()) return buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::Cancel;
        PromptAnswer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }

    // Lists just the ids in the order asked, for checking the sequence of prompts.
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const auto& a : asked) ids.push_back(a.id);
        return ids;
    }

    std::vector<Asked> asked;

private:
    std::deque<PromptAnswer> m_answers;
};
