#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "export/SheetGrid.h"
#include "export/WorkbookTemplate.h"
#include "model/Project.h"

// A template whose sheets are marked everywhere the export might write: row 1 holds
// "h1", "h2", ... and rows 2 to 7 hold "t", so a cell the export leaves alone shows
// its mark and a cell it writes shows the written text (blank for the empty text).
inline std::string MarkedTemplate(std::initializer_list<const char*> sheets, int columns = 24) {
    std::string text = std::string(WorkbookTemplate::kFirstLine) + "\n";
    for (const char* name : sheets) {
        text += std::string("sheet ") + name + "\n";
        for (int c = 1; c <= columns; ++c)
            text += "cell 1 " + std::to_string(c) + " h" + std::to_string(c) + "\n";
        for (int r = 2; r <= 7; ++r)
            for (int c = 1; c <= columns; ++c)
                text += "cell " + std::to_string(r) + " " + std::to_string(c) + " t\n";
    }
    return text;
}

inline SheetGrid SeedFrom(const std::string& templateText) {
    TemplateProblem problem;
    const auto form = WorkbookTemplate::Parse(templateText, problem);
    EXPECT_TRUE(form.has_value()) << "line " << problem.line << " reason " << problem.reasonId;
    return form ? form->Seed() : SheetGrid();
}

// The texts of columns first..last of one row ("" for a blank cell).
inline std::vector<std::string> RowOf(const SheetGrid& book, const std::string& sheet, int row, int first,
                                      int last) {
    const int index = book.FindSheet(sheet);
    EXPECT_GE(index, 0) << "no sheet " << sheet;
    std::vector<std::string> texts;
    if (index < 0) return texts;
    for (int c = first; c <= last; ++c) texts.push_back(book.Text(index, row, c));
    return texts;
}

// A subnet in "User Config", Poll Mode, whose commands are general commands 1, 2, ...
inline void MakeUserConfigSubnet(Project& project, int slot) {
    CONFIG& subnet = project.m_Config[slot];
    subnet.m_strProtocol = "User Config";
    subnet.m_user.m_strCommMode = "Poll Mode";
    for (int i = 0; i < subnet.m_nCommandCount; ++i)
        subnet.m_command[i].m_strFunctionCode = std::to_string(101 + i);
}

inline std::vector<std::string> Texts(std::initializer_list<const char*> texts) {
    return std::vector<std::string>(texts.begin(), texts.end());
}
