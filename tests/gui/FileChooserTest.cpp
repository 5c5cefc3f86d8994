#include <gtest/gtest.h>

#include "app/WxFileChooser.h"

namespace {

TEST(WithProjectExtension, AddsChgOnlyToANameWithoutExtension) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"/home/u/plant", "/home/u/plant.chg"},     {"/home/u/plant.chg", "/home/u/plant.chg"},
        {"/home/u/plant.txt", "/home/u/plant.txt"}, {"/home/u.d/plant", "/home/u.d/plant.chg"},
        {"/home/u/.hidden", "/home/u/.hidden.chg"}, {"plant", "plant.chg"},
    };
    for (const Case& c : cases) EXPECT_EQ(WithProjectExtension(c.in), c.out) << c.in;
}

}  // namespace
