/*
 * Tests WorkbookTemplate's text format and the templates that ship with the program. Parse must
 * seed sheets, widths, heading rows and cells from a well-formed template. It must refuse a
 * malformed one, giving the failing line and a reason string id. Load must tell a missing file
 * from one it cannot read. Each shipped template chosen by PlanWorkbook must contain every sheet
 * the plan asks for.
 */
#include <gtest/gtest.h>

#include "ExportFixture.h"
#include "export/WorkbookPlan.h"
#include "export/WorkbookTemplate.h"
#include "res/ExportText.h"
#include "res/StringTable.h"
#include "support/TempDir.h"

namespace {

// The required first line; comment and blank lines may come before it, as the next test shows.
const std::string kFirst = std::string(WorkbookTemplate::kFirstLine) + "\n";

TEST(WorkbookTemplate, SeedsSheetsInOrderWithWidthsHeadingsAndCells) {
    TemplateProblem problem;
    // Mixes CRLF and LF endings and puts a comment and a blank line before the first line, all of
    // which Parse accepts.
    const auto form = WorkbookTemplate::Parse("# made by hand\r\n\n" + kFirst +
                                                  "sheet Second\r\n"
                                                  "heading-rows 1\n"
                                                  "width 2-4 12.5\n"
                                                  "width 1 0\n"
                                                  "cell 1 1 Slave Address\n"
                                                  "cell 3 16384 trailing blank \n"
                                                  "sheet First\n"
                                                  "cell 1048576 2 Grüße\n",
                                              problem);
    // Prints the failing line and reason id when parsing is refused.
    ASSERT_TRUE(form) << problem.line << " " << problem.reasonId;
    const SheetGrid& book = form->Seed();
    ASSERT_EQ(book.Sheets().size(), 2u);
    // Sheets keep the order they appear in the template, not name order.
    const SheetGrid::Sheet& second = book.Sheets()[0];
    EXPECT_EQ(second.name, "Second");
    EXPECT_EQ(second.headingRows, 1);
    // "width 2-4 12.5" spreads one width over columns 2, 3 and 4; width 0 is accepted, while 256
    // and -1 are refused below.
    EXPECT_EQ(second.columnWidths, (std::map<int, double>{{1, 0}, {2, 12.5}, {3, 12.5}, {4, 12.5}}));
    EXPECT_EQ(book.Text(0, 1, 1), "Slave Address");
    // Column 16384 and row 1048576 are the largest accepted, since 16385 and 1048577 are refused;
    // trailing blanks stay in the cell text.
    EXPECT_EQ(book.Text(0, 3, 16384), "trailing blank ");
    EXPECT_EQ(book.Sheets()[1].name, "First");
    // Without a heading-rows line a sheet has 0 heading rows.
    EXPECT_EQ(book.Sheets()[1].headingRows, 0);
    EXPECT_EQ(book.Text(1, 1048576, 2), "Grüße");
}

TEST(WorkbookTemplate, RefusesWhatItCannotUseWithTheLineAndReason) {
    namespace T = ExportText;
    struct Case {
        std::string text;
        int line;
        int reason;
    } cases[] = {
        {"", 1, T::TemplateNotATemplate},
        {"# only a comment\n", 1, T::TemplateNotATemplate},
        {"brackwell workbook template 2\nsheet A\n", 1, T::TemplateNotATemplate},
        {kFirst + "cell 1 1 x\n", 2, T::TemplateLineBeforeSheet},
        {kFirst + "sheet A\ncolour 1 red\n", 3, T::TemplateUnknownLine},
        {kFirst + "sheet A\n cell 1 1 x\n", 3, T::TemplateUnknownLine},
        {kFirst + "sheet A\ncell 0 1 x\n", 3, T::TemplateNumberOutOfRange},
        {kFirst + "sheet A\ncell 1 16385 x\n", 3, T::TemplateNumberOutOfRange},
        {kFirst + "sheet A\ncell 1048577 1 x\n", 3, T::TemplateNumberOutOfRange},
        {kFirst + "sheet A\ncell 1 +1 x\n", 3, T::TemplateNumberOutOfRange},
        {kFirst + "sheet A\ncell 1 x\n", 3, T::TemplateNumberOutOfRange},
        {kFirst + "sheet A\ncell 1 1\n", 3, T::TemplateCellWithoutText},
        {kFirst + "sheet A\ncell 1 1 x\ncell 1 1 y\n", 4, T::TemplateCellTwice},
        {kFirst + "sheet A\nwidth 3-2 10\n", 3, T::TemplateNumberOutOfRange},
        {kFirst + "sheet A\nwidth 1 256\n", 3, T::TemplateNumberOutOfRange},
        {kFirst + "sheet A\nwidth 1 -1\n", 3, T::TemplateNumberOutOfRange},
        {kFirst + "sheet A\nwidth 1\n", 3, T::TemplateNumberOutOfRange},
        {kFirst + "sheet A\nheading-rows -1\n", 3, T::TemplateNumberOutOfRange},
        {kFirst + "sheet \n", 2, T::TemplateBadSheetName},
        {kFirst + "sheet 12345678901234567890123456789012\n", 2, T::TemplateBadSheetName},
        {kFirst + "sheet A/B\n", 2, T::TemplateBadSheetName},
        {kFirst + "sheet 'A'\n", 2, T::TemplateBadSheetName},
        {kFirst + "sheet Subnet\nsheet SUBNET\n", 3, T::TemplateSheetTwice},
        {kFirst + "sheet A\ncell 1 1 \xE9\n", 1, T::TemplateNotUtf8},
        {kFirst + "sheet A\ncell 1 1 \xC0\xAF\n", 1, T::TemplateNotUtf8},
    };
    for (const Case& c : cases) {
        TemplateProblem problem;
        // Every case must be refused as Malformed, never as Missing or Unreadable.
        EXPECT_FALSE(WorkbookTemplate::Parse(c.text, problem)) << c.text;
        EXPECT_EQ(problem.kind, TemplateProblem::Malformed) << c.text;
        EXPECT_EQ(problem.line, c.line) << c.text;
        EXPECT_EQ(problem.reasonId, c.reason) << c.text;
        // Each reason id must have a string, so the user is never shown an empty message.
        EXPECT_FALSE(LoadString(c.reason).empty());
    }
}

TEST(WorkbookTemplate, LoadTellsAMissingFileFromOneItCannotRead) {
    TempDir dir;
    TemplateProblem problem;
    // A name that does not exist in the fresh temp directory is Missing.
    EXPECT_FALSE(WorkbookTemplate::Load(dir.File("KQ"), problem));
    EXPECT_EQ(problem.kind, TemplateProblem::Missing);

    // Reset so the second check cannot see kind or detail left by the first.
    problem = {};
    // A directory exists but cannot be read as a file, so Load reports Unreadable with a detail
    // text.
    EXPECT_FALSE(WorkbookTemplate::Load(dir.path(), problem));
    EXPECT_EQ(problem.kind, TemplateProblem::Unreadable);
    EXPECT_FALSE(problem.detail.empty());
}

// Every template that ships holds the sheets its plan looks up.
TEST(WorkbookTemplate, ShippedTemplatesHoldTheSheetsTheExportNeeds) {
    // The cases differ in bus type, gateway model and slot 0's protocol, and each goes through
    // PlanWorkbook to pick its template.
    struct Case {
        int busType;
        int model;
        const char* slot0;
    } cases[] = {{2, 0, ""},
                 {2, 1, ""},
                 {0, 0, "Modbus Master"},
                 {3, 0, "Modbus Master"},
                 {3, 0, "Modbus Slave"},
                 {3, 0, "User Config"}};
    for (const Case& c : cases) {
        Project project;
        project.m_State.BusType = c.busType;
        project.m_State.GatewayModel = c.model;
        project.m_Config[0].m_strProtocol = c.slot0;
        const auto plan = PlanWorkbook(project);
        ASSERT_TRUE(plan);
        TemplateProblem problem;
        // Shipped templates are loaded from BESIDE_DIR by the file name the plan gives.
        const auto form = WorkbookTemplate::Load(std::string(BESIDE_DIR) + "/" + plan->templateName, problem);
        ASSERT_TRUE(form) << plan->templateName << ": kind " << problem.kind << " line " << problem.line;
        for (const int id : plan->sheetIds) {
            // Sheets are looked up by the loaded text of each plan id; FindSheet gives a negative
            // index when none matches.
            const int sheet = form->Seed().FindSheet(LoadString(id));
            EXPECT_GE(sheet, 0) << plan->templateName << " lacks " << LoadString(id);
        }
    }
}

}  // namespace
