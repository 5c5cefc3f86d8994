#pragma once

#include <optional>
#include <string>
#include <vector>

// What a commit changed besides the model: the view applies it to the grid and the tree.
struct CommitResult {
    struct Cell {
        int row;
        std::string text;  // value column
        bool operator==(const Cell&) const = default;
    };
    struct Shade {
        int row;
        bool grey;  // value column
        bool operator==(const Shade&) const = default;
    };

    std::vector<Cell> cells;
    std::vector<Shade> shades;
    bool rebuildBranch = false;            // the subnet's tree branch no longer matches the model
    bool refillPage = false;               // the shown page must be built again from the model
    std::optional<std::string> itemLabel;  // new text of the edited tree item
    std::optional<bool> pulseOutput;       // new value of the view's Pulse Output flag
    bool modified = false;                 // the project was marked modified

    // Text last written into a row, if any.
    std::optional<std::string> CellText(int row) const;
    void SetCell(int row, std::string text);
    void SetShade(int row, bool grey);
    // Adds what a later step of the same commit did.
    void Append(const CommitResult& later);
};
