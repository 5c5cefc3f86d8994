#pragma once

#include <optional>
#include <vector>

// What a commit changed besides the model. The view draws the named rows again from
// the page, builds the whole page again or the subnet's tree branch; commits never
// write cell texts themselves.
struct CommitResult {
    std::vector<int> rows;            // rows of the shown page to draw again, in the order named
    bool pageChanged = false;         // the page must be built again (another layout or page)
    bool branchChanged = false;       // the subnet's tree branch no longer matches the model
    bool itemRenamed = false;         // the edited tree item's label changed
    std::optional<bool> pulseOutput;  // new value of the view's Pulse Output flag
    bool modified = false;            // the project was marked modified

    // Names a row to draw again (once).
    void Redraw(int row);
    bool Redraws(int row) const;
};
