#pragma once

#include <optional>
#include <string>

#include "editor/ValueCommit.h"
#include "support/SampleProjects.h"

// Turns a subnet into a User Config subnet in Poll Mode whose commands are general
// commands numbered 1, 2, ...
inline void MakeUserConfig(Project& p, int slot) {
    CONFIG& c = p.m_Config[slot];
    c.m_strProtocol = "User Config";
    for (int i = 0; i < c.m_nCommandCount; ++i) c.m_command[i].m_strFunctionCode = std::to_string(101 + i);
}

// A row as the grid shows it after a commit; none when the commit leaves the row alone.
inline std::optional<PageRow> RowAfter(const Project& p, const EditTarget& t, const CommitResult& r,
                                       int row) {
    for (const PageRow& shown : RedrawnRows(p, t, r))
        if (shown.row == row) return shown;
    return std::nullopt;
}

// The text of a value cell after a commit.
inline std::optional<std::string> CellAfter(const Project& p, const EditTarget& t, const CommitResult& r,
                                            int row) {
    const std::optional<PageRow> shown = RowAfter(p, t, r, row);
    if (!shown) return std::nullopt;
    return shown->value;
}

// Whether a value cell is grey after a commit.
inline std::optional<bool> GreyAfter(const Project& p, const EditTarget& t, const CommitResult& r, int row) {
    const std::optional<PageRow> shown = RowAfter(p, t, r, row);
    if (!shown) return std::nullopt;
    return shown->grey;
}
