/*
 * Builds one id-to-text table from every strings list at compile time and rejects a repeated id
 * with a static_assert. On first use, it copies the lines into a vector sorted by id for binary
 * search. LoadString, HasString and the two id checks all read that sorted copy.
 */
#include "res/StringTable.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

#include "res/CommandTable.h"

namespace {

struct Line {
    int id;
    std::string_view text;
};

// Every line of every list; the size keeps a text's bytes exactly, an embedded NUL included.
#define STRING(id, name, text) {id, std::string_view(text, sizeof(text) - 1)},
// Command strings take their id from the Cmd constants, so a command's prompt and tooltip share
// its command id.
#define COMMAND(name, text) STRING(Cmd::name, name, text)
constexpr Line kLines[] = {
#include "res/strings/app.inc"
#include "res/strings/commands.inc"
#include "res/strings/edit.inc"
#include "res/strings/export.inc"
#include "res/strings/mapping.inc"
#include "res/strings/netservices.inc"
#include "res/strings/transfer.inc"
#include "res/strings/view.inc"
};
#undef COMMAND
#undef STRING

// 0, or an id that has more than one line: each id is named once.
constexpr int RepeatedId() {
    // std::sort and adjacent_find are constexpr from C++20, which lets this check run in the
    // compiler.
    std::array<int, std::size(kLines)> ids{};
    for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = kLines[i].id;
    std::sort(ids.begin(), ids.end());
    const auto repeated = std::adjacent_find(ids.begin(), ids.end());
    return repeated == ids.end() ? 0 : *repeated;
}
static_assert(RepeatedId() == 0, "a string id has two lines in res/strings");

struct Entry {
    int id;
    std::string text;
};

const std::vector<Entry>& Entries() {
    // The vector is built once, on first call, and is never changed afterwards, so references into
    // it stay valid.
    static const std::vector<Entry> sorted = [] {
        std::vector<Entry> all;
        all.reserve(std::size(kLines));
        for (const Line& line : kLines) all.push_back({line.id, std::string(line.text)});
        std::stable_sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
        return all;
    }();
    return sorted;
}

const Entry* Find(int id) {
    const auto& all = Entries();
    auto it =
        std::lower_bound(all.begin(), all.end(), id, [](const Entry& e, int key) { return e.id < key; });
    // lower_bound gives the first entry not below id. It is a match only when its id is equal, so
    // an id falling between two others gives nullptr.
    return it != all.end() && it->id == id ? &*it : nullptr;
}

}  // namespace

const std::string& LoadString(int id) {
    // An unknown id returns a reference to this shared empty string.
    static const std::string empty;
    const Entry* entry = Find(id);
    return entry ? entry->text : empty;
}

bool HasString(int id) {
    return Find(id) != nullptr;
}

std::vector<int> ConflictingStringIds() {
    std::vector<int> ids;
    const auto& all = Entries();
    // This relies on the sort placing equal ids side by side.
    for (size_t i = 1; i < all.size(); ++i)
        if (all[i].id == all[i - 1].id && all[i].text != all[i - 1].text) ids.push_back(all[i].id);
    return ids;
}

std::vector<int> NonAsciiStringIds() {
    std::vector<int> ids;
    for (const Entry& entry : Entries())
        if (std::any_of(entry.text.begin(), entry.text.end(),
                        [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            ids.push_back(entry.id);
    return ids;
}
