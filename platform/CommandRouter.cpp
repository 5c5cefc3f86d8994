/*
 * Routes numbered commands to handlers registered per owner. Entries sit in a map keyed by owner
 * and command id, and Find tries the owners in kRoutingOrder, so the first owner in that order
 * with an entry takes the command. Dispatch and IsEnabled both go through Find and the entry's
 * enabler, and Dispatch also runs the before-dispatch hook ahead of the handler.
 */
#include "platform/CommandRouter.h"

#include <iterator>

void CommandRouter::SetHandler(CommandOwner owner, int id, Handler handler, Enabler enabler) {
    // A second registration for the same owner and id replaces the first.
    m_entries[{owner, id}] = Entry{std::move(handler), std::move(enabler)};
}

void CommandRouter::RemoveOwner(CommandOwner owner) {
    for (auto it = m_entries.begin(); it != m_entries.end();)
        it = it->first.first == owner ? m_entries.erase(it) : std::next(it);
}

const CommandRouter::Entry* CommandRouter::Find(int id, CommandOwner* owner) const {
    for (CommandOwner candidate : kRoutingOrder) {
        auto it = m_entries.find({candidate, id});
        if (it == m_entries.end()) continue;
        if (owner) *owner = candidate;
        return &it->second;
    }
    return nullptr;
}

bool CommandRouter::Dispatch(int id) {
    const Entry* entry = Find(id, nullptr);
    if (!entry || (entry->enabler && !entry->enabler())) return false;
    if (m_before) m_before();
    // The handler may replace routing entries; run a copy.
    Handler handler = entry->handler;
    if (handler) handler();
    return true;
}

bool CommandRouter::IsEnabled(int id) const {
    const Entry* entry = Find(id, nullptr);
    return entry && (!entry->enabler || entry->enabler());
}

std::optional<CommandOwner> CommandRouter::HandlerOwner(int id) const {
    CommandOwner owner = CommandOwner::None;
    if (!Find(id, &owner)) return std::nullopt;
    return owner;
}
