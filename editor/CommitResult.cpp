#include "editor/CommitResult.h"

std::optional<std::string> CommitResult::CellText(int row) const {
    for (auto it = cells.rbegin(); it != cells.rend(); ++it)
        if (it->row == row) return it->text;
    return std::nullopt;
}

void CommitResult::SetCell(int row, std::string text) {
    for (auto& c : cells)
        if (c.row == row) {
            c.text = std::move(text);
            return;
        }
    cells.push_back({row, std::move(text)});
}

void CommitResult::SetShade(int row, bool grey) {
    for (auto& s : shades)
        if (s.row == row) {
            s.grey = grey;
            return;
        }
    shades.push_back({row, grey});
}

void CommitResult::Append(const CommitResult& later) {
    for (const auto& c : later.cells) SetCell(c.row, c.text);
    for (const auto& s : later.shades) SetShade(s.row, s.grey);
    rebuildBranch = rebuildBranch || later.rebuildBranch;
    refillPage = refillPage || later.refillPage;
    if (later.itemLabel) itemLabel = later.itemLabel;
    if (later.pulseOutput) pulseOutput = later.pulseOutput;
    modified = modified || later.modified;
}
