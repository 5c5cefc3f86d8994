/*
 * Keeps the redraw row list free of duplicates, in first-named order.
 */
#include "editor/CommitResult.h"

#include <algorithm>

void CommitResult::Redraw(int row) {
    if (!Redraws(row)) rows.push_back(row);
}

bool CommitResult::Redraws(int row) const {
    return std::find(rows.begin(), rows.end(), row) != rows.end();
}
