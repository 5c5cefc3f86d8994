#pragma once

#include <string>

#include "export/SheetGrid.h"
#include "model/Project.h"

class UserPrompt;

// The work of Tool > Export EXCEL once the user has chosen a file: the project
// goes into a copy of its gateway's workbook template, which is written to the
// file. The project is only read.
class WorkbookExport {
public:
    enum class Outcome {
        Written,
        NoWorkbook,  // the project's family has no workbook: nothing is written or said
        Failed,
    };
    struct Result {
        Outcome outcome = Outcome::Failed;
        int messageId = 0;    // string id of the failure message
        std::string message;  // the message, with the file it names
    };

    // `templateFolder` holds the templates (the folder of the program).
    explicit WorkbookExport(std::string templateFolder) : m_templateFolder(std::move(templateFolder)) {}

    // Fills `book` from the template without writing anything (Written means filled).
    Result Build(const Project& project, SheetGrid& book) const;
    // Builds the workbook and writes it to `target`; a failure leaves an earlier file
    // of that name as it was.
    Result Export(const Project& project, const std::string& target) const;
    // Export, telling a failure through `prompt`.
    Outcome Run(const Project& project, const std::string& target, UserPrompt& prompt) const;

    std::string TemplatePath(const std::string& templateName) const;

private:
    std::string m_templateFolder;
};
