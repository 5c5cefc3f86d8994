/*
 * Runs an export in three layers. Build chooses a plan, loads its template and fills an in-memory
 * book; Export writes that book as an xlsx file; Run shows a failure to the user. A failure
 * becomes a Result carrying the string id and the message, formatted with the file path and its
 * details.
 */
#include "export/WorkbookExport.h"

#include "export/SheetParts.h"
#include "export/WorkbookPlan.h"
#include "export/WorkbookTemplate.h"
#include "export/XlsxWorkbook.h"
#include "model/NumberText.h"
#include "platform/ProgramFolder.h"
#include "platform/UserPrompt.h"
#include "res/ExportText.h"
#include "res/StringTable.h"
#include "res/TextFormat.h"

namespace {

using Result = WorkbookExport::Result;
using Outcome = WorkbookExport::Outcome;

Result Failure(int id, std::initializer_list<std::string_view> values) {
    return {Outcome::Failed, id, FormatText(LoadString(id), values)};
}

// A Missing template names only the path, and an Unreadable one adds the read error. Every other
// kind is reported as malformed, with its line number and the reason's text.
Result TemplateFailure(const std::string& path, const TemplateProblem& problem) {
    switch (problem.kind) {
        case TemplateProblem::Missing:
            return Failure(ExportText::TemplateMissing, {path});
        case TemplateProblem::Unreadable:
            return Failure(ExportText::TemplateUnreadable, {path, problem.detail});
        default:
            return Failure(ExportText::TemplateMalformed,
                           {path, FormatDecimal(problem.line), LoadString(problem.reasonId)});
    }
}

}  // namespace

std::string WorkbookExport::TemplatePath(const std::string& templateName) const {
    return FileBesideProgram(m_templateFolder, templateName);
}

Result WorkbookExport::Build(const Project& project, SheetGrid& book) const {
    const std::optional<WorkbookPlan> plan = PlanWorkbook(project);
    if (!plan) return {Outcome::NoWorkbook, 0, {}};

    const std::string path = TemplatePath(plan->templateName);
    TemplateProblem problem;
    const std::optional<WorkbookTemplate> form = WorkbookTemplate::Load(path, problem);
    if (!form) return TemplateFailure(path, problem);

    // The seeded template replaces whatever `book` held. Each planned sheet is checked before
    // filling, so the fill never runs on a template that lacks one.
    book = form->Seed();
    for (const int sheetId : plan->sheetIds)
        if (FindSheetNamed(book, sheetId) < 0)
            return Failure(ExportText::TemplateSheetMissing, {path, LoadString(sheetId)});
    plan->fill(project, book);
    return {Outcome::Written, 0, {}};
}

Result WorkbookExport::Export(const Project& project, const std::string& target) const {
    SheetGrid book;
    Result result = Build(project, book);
    // NoWorkbook and failures pass through unchanged, and nothing is written for them.
    if (result.outcome != Outcome::Written) return result;
    std::string error;
    if (!WriteXlsxWorkbook(book, target, error))
        return Failure(ExportText::WorkbookNotWritten, {target, error});
    return result;
}

Outcome WorkbookExport::Run(const Project& project, const std::string& target, UserPrompt& prompt) const {
    const Result result = Export(project, target);
    // Only Failed prompts; NoWorkbook returns silently.
    if (result.outcome == Outcome::Failed) prompt.Ask(result.messageId, result.message, PromptButtons::Ok);
    return result.outcome;
}
