/*
 * Routes an in-place editor's value to the commit callbacks of the edited row's RowSpec. Each
 * entry point builds a CommitContext, finds the spec, queues that row for redraw, runs whichever
 * callbacks the row has and marks the project modified. RedrawnRows then renders what the result
 * names.
 */
#include "editor/ValueCommit.h"

#include "editor/CommitRules.h"
#include "editor/GridPages.h"

namespace {

// The row description of the edited cell; none for a label or an item that is gone.
const RowSpec* EditedRow(const Project& project, const EditTarget& target) {
    // Only the value column has a spec. A label cell yields null, so no callback runs and no row
    // is queued, but Finish still marks the project modified.
    if (target.col != kValueCol) return nullptr;
    return ItemRowSpec(project, target.Item(), target.row);
}

// The edited row is always drawn again, first.
void Start(CommitContext& c, const RowSpec* spec) {
    if (spec) c.result.Redraw(c.target.row);
}

CommitResult Finish(CommitContext& c) {
    c.project.m_State.ConfigModified = true;
    c.result.modified = true;
    return c.result;
}

}  // namespace

CommitResult CommitSelection(Project& project, const EditTarget& target, const std::string& choice,
                             UserPrompt& prompt) {
    CommitContext c{project, target, prompt};
    const RowSpec* spec = EditedRow(project, target);
    Start(c, spec);
    if (spec) {
        // The select callback writes first, then close runs with the same choice; CommitComboClose
        // runs that close alone.
        if (spec->select) spec->select(c, choice);
        if (spec->close) spec->close(c, choice);
    }
    return Finish(c);
}

CommitResult CommitComboClose(Project& project, const EditTarget& target, const std::string& choice,
                              UserPrompt& prompt) {
    CommitContext c{project, target, prompt};
    const RowSpec* spec = EditedRow(project, target);
    Start(c, spec);
    if (spec && spec->close) spec->close(c, choice);
    return Finish(c);
}

CommitResult CommitTypedValue(Project& project, const EditTarget& target, const std::string& text,
                              bool pulseOutput, UserPrompt& prompt) {
    CommitContext c{project, target, prompt, pulseOutput};
    const RowSpec* spec = EditedRow(project, target);
    Start(c, spec);
    if (spec && spec->typed) spec->typed(c, text);
    return Finish(c);
}

std::vector<PageRow> RedrawnRows(const Project& project, const EditTarget& target,
                                 const CommitResult& result) {
    // A changed page is rebuilt whole, and result.rows is not read.
    if (result.pageChanged) return BuildPage(project, target.Item()).rows;
    const PageContext context{project, target.Item()};
    std::vector<PageRow> rows;
    for (int row : result.rows) {
        // This is null for a row number the page lacks.
        const RowSpec* spec = ItemRowSpec(project, target.Item(), row);
        PageRow shown;
        shown.row = row;  // a row the page does not have shows nothing
        if (spec) shown = RenderRow(*spec, context);
        rows.push_back(std::move(shown));
    }
    return rows;
}
