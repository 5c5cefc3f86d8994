/*
 * Checks that IsGeneralCommand accepts function codes above 100 and rejects 100, small codes and
 * an empty code.
 */
#include <gtest/gtest.h>

#include <utility>

#include "model/GeneralCommand.h"

TEST(GeneralCommand, GeneralCommandsAreAboveOneHundred) {
    INSTRUCTION c;
    for (auto [text, general] :
         {std::pair{"101", true}, {"118", true}, {"100", false}, {"3", false}, {"", false}}) {
        c.m_strFunctionCode = text;
        EXPECT_EQ(IsGeneralCommand(c), general) << text;
    }
}
