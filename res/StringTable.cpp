#include "res/StringTable.h"

#include <algorithm>
#include <vector>

namespace {

struct Entry {
    int id;
    std::string text;
};

// One list per subsystem, so each adds its own texts without touching the others.
// An id may appear in more than one list as long as the text is the same.
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> sorted = [] {
        std::vector<Entry> all = {
#include "res/strings/model.inc"
#include "res/strings/app.inc"
#include "res/strings/editor.inc"
#include "res/strings/editing.inc"
#include "res/strings/mapping.inc"
#include "res/strings/netservices.inc"
#include "res/strings/transfer.inc"
#include "res/strings/export.inc"
        };
        std::stable_sort(all.begin(), all.end(),
                         [](const Entry& a, const Entry& b) { return a.id < b.id; });
        return all;
    }();
    return sorted;
}

const Entry* Find(int id) {
    const auto& all = Entries();
    auto it = std::lower_bound(all.begin(), all.end(), id,
                               [](const Entry& e, int key) { return e.id < key; });
    return it != all.end() && it->id == id ? &*it : nullptr;
}

}  // namespace

const std::string& LoadString(int id) {
    static const std::string empty;
    const Entry* entry = Find(id);
    return entry ? entry->text : empty;
}

bool HasString(int id) { return Find(id) != nullptr; }

std::vector<int> ConflictingStringIds() {
    std::vector<int> ids;
    const auto& all = Entries();
    for (size_t i = 1; i < all.size(); ++i)
        if (all[i].id == all[i - 1].id && all[i].text != all[i - 1].text) ids.push_back(all[i].id);
    return ids;
}
