#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/Project.h"
#include "platform/UserPrompt.h"

// A project as the program holds it after File > Open of the fuzzed bytes: the file
// read into staging, then loaded over a freshly reset project with the defaults old
// files lack. Empty when the program would refuse the file.
std::optional<Project> LoadFuzzProject(std::span<const std::uint8_t> bytes);

// The bytes File > Save writes for a project.
std::vector<std::uint8_t> SaveFuzzProject(const Project& project);

// Answers every question with its first button and forgets it.
class SilentPrompt : public UserPrompt {
public:
    PromptAnswer Ask(int, const std::string&, PromptButtons buttons) override {
        return buttons == PromptButtons::YesNo || buttons == PromptButtons::YesNoCancel ? PromptAnswer::Yes
                                                                                        : PromptAnswer::Ok;
    }
};
