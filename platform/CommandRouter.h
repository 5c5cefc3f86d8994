#pragma once

#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "res/CommandTable.h"

// Sends a command to the first of view, document, frame and application that
// handles it; a command nobody handles is disabled.
class CommandRouter {
public:
    using Handler = std::function<void()>;
    using Enabler = std::function<bool()>;

    // An empty enabler means always enabled.
    void SetHandler(CommandOwner owner, int id, Handler handler, Enabler enabler = {});
    void RemoveOwner(CommandOwner owner);

    // Runs before every dispatched command (commits an open in-place edit).
    void SetBeforeDispatch(std::function<void()> hook) { m_before = std::move(hook); }

    // False when no handler takes the command (nothing runs then).
    bool Dispatch(int id);
    bool IsEnabled(int id) const;
    std::optional<CommandOwner> HandlerOwner(int id) const;

private:
    struct Entry {
        Handler handler;
        Enabler enabler;
    };
    const Entry* Find(int id, CommandOwner* owner) const;

    std::map<std::pair<CommandOwner, int>, Entry> m_entries;
    std::function<void()> m_before;
};
