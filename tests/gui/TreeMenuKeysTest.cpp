#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "GuiDriver.h"
#include "PopupMenuKeys.h"
#include "editor/ui/ProjectTreeCtrl.h"
#include "editor/ui/ProjectView.h"
#include "res/CommandTable.h"
#include "support/ItemRefs.h"

namespace {

// The tree's context menu from the main window as the program starts it, with the real keys
// under the window manager: the menu opens for the selected item, at that item.
class TreeMenuKeysTest : public StartedProgramTest {
protected:
    void SetUp() override {
        StartedProgramTest::SetUp();
        if (HasFatalFailure()) return;
        menu.emplace(Tree());
    }
    void TearDown() override {
        menu.reset();
        StartedProgramTest::TearDown();
    }

    ProjectTreeCtrl* Tree() { return View()->Tree(); }
    std::optional<ItemRef> Selected() { return Tree()->SelectedRef(); }

    bool KeysOnTree() {
        return PumpUntil([&] { return wxWindow::FindFocus() == Tree(); }, std::chrono::seconds(2));
    }

    // Presses `key` and waits until the menu it opened has closed again.
    bool MenuByKey(int key, int modifiers) {
        const int before = menu->opened;
        input.Key(key, modifiers);
        return PumpUntil([&] { return menu->opened > before && !menu->open; });
    }

    // The menu lies at the selected item: its corner at the item's label, wherever the pointer is.
    void ExpectMenuAtSelection() {
        wxRect label;
        ASSERT_TRUE(Tree()->GetBoundingRect(Tree()->GetSelection(), label, true));
        const wxPoint item = Tree()->ClientToScreen(label.GetBottomLeft());
        const wxPoint corner = menu->shownAt.GetTopLeft();
        EXPECT_LE(std::abs(corner.x - item.x), kNear)
            << "menu at " << corner.x << "," << corner.y << ", item at " << item.x << "," << item.y;
        EXPECT_LE(std::abs(corner.y - item.y), kNear)
            << "menu at " << corner.x << "," << corner.y << ", item at " << item.x << "," << item.y;
    }

    // Room for the menu's frame around its entries.
    static constexpr int kNear = 16;
    std::optional<PopupMenuKeys> menu;
};

struct MenuKey {
    const char* name;
    int key;
    int modifiers;
};

void PrintTo(const MenuKey& k, std::ostream* out) {
    *out << k.name;
}

const MenuKey kMenuKeys[] = {{"MenuKey", WXK_MENU, wxMOD_NONE}, {"ShiftF10", WXK_F10, wxMOD_SHIFT}};

class TreeMenuKey : public TreeMenuKeysTest, public ::testing::WithParamInterface<MenuKey> {};

TEST_P(TreeMenuKey, CopiesAndPastesANodeWithTheKeysAlone) {
    const MenuKey& key = GetParam();
    ASSERT_TRUE(KeysOnTree()) << "the program does not start with the keys on the tree";
    // The pointer far from the tree's items: the menu must not come up there.
    input.Move(WindowPoint(View()->Grid()));
    input.Key(WXK_DOWN);
    input.Key(WXK_RIGHT);
    input.Key(WXK_DOWN);
    ASSERT_EQ(Selected(), NodeItem(1, 1));

    menu->Choose(ToolkitId(Cmd::ContextCopyNode));
    ASSERT_TRUE(MenuByKey(key.key, key.modifiers)) << "no menu opened and closed";
    EXPECT_TRUE(menu->reached) << "Copy Node was never highlighted";
    EXPECT_FALSE(menu->timedOut);
    EXPECT_EQ(menu->entries,
              (std::vector<std::string>{"Add Node", "Delete Node", "Add Command", "Delete Command (off)",
                                        "Copy Node", "Paste Node (off)"}));
    ExpectMenuAtSelection();
    ASSERT_TRUE(KeysOnTree()) << "the keys did not come back to the tree";

    // Subnet 3, two items further down, takes the copy.
    input.Key(WXK_DOWN);
    input.Key(WXK_DOWN);
    ASSERT_EQ(Selected(), SubnetItem(3));
    menu->Choose(ToolkitId(Cmd::ContextPasteNode));
    ASSERT_TRUE(MenuByKey(key.key, key.modifiers));
    EXPECT_TRUE(menu->reached) << "Paste Node was never highlighted";
    EXPECT_EQ(menu->entries.back(), "Paste Node");
    ExpectMenuAtSelection();
    EXPECT_EQ(project().m_Config[3].m_nNodeCount, 2);
    EXPECT_EQ(project().m_Config[3].m_nCommandCount, 4);
    ASSERT_TRUE(KeysOnTree());

    // Escape closes the menu: nothing changes, and the next key moves in the tree.
    const wxTreeItemId before = Tree()->GetSelection();
    menu->Choose(wxID_NONE);
    ASSERT_TRUE(MenuByKey(key.key, key.modifiers));
    EXPECT_FALSE(menu->timedOut);
    EXPECT_EQ(project().m_Config[3].m_nNodeCount, 2);
    EXPECT_EQ(Tree()->GetSelection(), before);
    ASSERT_TRUE(KeysOnTree());
    input.Key(WXK_UP);
    EXPECT_TRUE(PumpUntil([&] { return Tree()->GetSelection() != before; }, std::chrono::seconds(2)))
        << "Up did not reach the tree";
    EXPECT_EQ(menu->opened, 3);
}

INSTANTIATE_TEST_SUITE_P(Keys, TreeMenuKey, ::testing::ValuesIn(kMenuKeys),
                         [](const ::testing::TestParamInfo<MenuKey>& param) { return param.param.name; });

// The tree answers a right click with a second menu event of its own: one menu opens, and
// none on the empty space below the items.
TEST_F(TreeMenuKeysTest, ARightClickOpensOneMenuOnAnItemOnly) {
    menu->Choose(wxID_NONE);
    const wxSize tree = Tree()->GetClientSize();
    input.Click(WindowPoint(Tree(), wxPoint(tree.x / 2, tree.y - 10)), wxMOUSE_BTN_RIGHT);
    Spin();
    EXPECT_EQ(menu->opened, 0);
    EXPECT_EQ(Selected(), RootItem());

    input.Click(TreeItemPoint(Tree(), Tree()->Find(NodeItem(2, 1))), wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(PumpUntil([&] { return menu->opened > 0 && !menu->open; }));
    EXPECT_EQ(menu->opened, 1);
    EXPECT_EQ(Selected(), NodeItem(2, 1));
    EXPECT_TRUE(KeysOnTree());
}

}  // namespace
