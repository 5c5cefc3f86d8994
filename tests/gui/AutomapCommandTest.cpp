/*
 * Runs the Automap command in the full program, through its toolbar button or the command router,
 * and checks the remapped addresses, the single message asked and whether the project tree had
 * been rebuilt when that message appeared. The fixture replaces the shell's prompt with
 * TreeWatchingPrompt, which samples a predicate at every question and then answers as
 * ScriptedPrompt does. The predicate is installed only once the frame exists, because it reads the
 * tree. Tests select a non-root item first, so a selection back on the first root marks a rebuild.
 */
#include <wx/toolbar.h>

#include "GuiDriver.h"
#include "editor/ui/ProjectTreeCtrl.h"
#include "editor/ui/ProjectView.h"
#include "res/CommandTable.h"

namespace {

// Records, with every message, whether the tree had just been rebuilt (its first
// root selected) when the message was shown.
class TreeWatchingPrompt : public ScriptedPrompt {
public:
    std::function<bool()> treeRebuilt;
    std::vector<bool> rebuiltAtMessage;

    PromptAnswer AskWithLook(int id, const std::string& text, PromptButtons buttons,
                             PromptLook look) override {
        // treeRebuilt stays empty until StartProgram sets it, so questions asked earlier record
        // false instead of calling an empty function.
        rebuiltAtMessage.push_back(treeRebuilt && treeRebuilt());
        return ScriptedPrompt::AskWithLook(id, text, buttons, look);
    }
};

class AutomapCommandTest : public ShellTest {
protected:
    MainFrame* StartProgram(int model = 0) {
        ShellServices services = Services();
        // The services are copied and their prompt redirected before the program starts, so every
        // message goes through the watcher.
        services.prompt = &watching;
        MainFrame* frame = ShellTest::StartProgram(model, services);
        if (frame) watching.treeRebuilt = [this] { return Tree()->GetSelection() == Tree()->FirstRoot(); };
        return frame;
    }

    ProjectTreeCtrl* Tree() { return shell->Frame()->View()->Tree(); }

    void Select(const ItemRef& ref) {
        const wxTreeItemId item = Tree()->Find(ref);
        ASSERT_TRUE(item.IsOk());
        Tree()->SelectItem(item);
    }

    void ClickAutomap() {
        wxToolBar* toolbar = shell->Frame()->GetToolBar();
        ASSERT_NE(toolbar->FindById(ToolkitId(Cmd::Automap)), nullptr);
        // Builds a wxEVT_TOOL event with the toolbar as its source and processes it there, as a
        // tool click does; the FindById assert first makes sure the button exists.
        wxCommandEvent click(wxEVT_TOOL, ToolkitId(Cmd::Automap));
        click.SetEventObject(toolbar);
        toolbar->ProcessWindowEvent(click);
    }

    // Reads the mapping address text of one command by slot and command index.
    std::string Mapping(int slot, int command) {
        return project().m_Config[slot].m_command[command].m_strMappingAddress;
    }

    TreeWatchingPrompt watching;
};

TEST_F(AutomapCommandTest, ToolbarRemapsTheEditedExampleAndRebuildsTheTree) {
    ASSERT_NE(StartProgram(0), nullptr);
    ASSERT_FALSE(project().m_State.ConfigModified);
    // Subnet 1 reads 16 registers instead of 8: the other reads move up by 16 bytes,
    // and its write leaves its mapping behind until Automap runs.
    project().m_Config[1].m_command[0].m_strDataCount = "16";
    // Gives subnet 2's write a stale address, which Automap is expected to replace with 4010.
    project().m_Config[2].m_command[1].m_strMappingAddress = "4300";
    Select({ItemKind::Command, 2, 2});

    ClickAutomap();

    EXPECT_EQ(watching.Ids(), std::vector<int>{41004});
    EXPECT_EQ(watching.asked.at(0).text, "Automatic mapping is successful!");
    EXPECT_EQ(watching.asked.at(0).buttons, PromptButtons::Ok);
    EXPECT_EQ(watching.rebuiltAtMessage, std::vector<bool>{true}) << "the tree is rebuilt before the message";
    // The 16-register read is expected to stay at 0 with a byte count of 32, pushing the later
    // reads to 20 and 30 and the writes to 4000, 4010 and 4020.
    EXPECT_EQ(Mapping(1, 0), "0");
    EXPECT_EQ(project().m_Config[1].m_command[0].m_strByteCount, "32");
    EXPECT_EQ(Mapping(2, 0), "20");
    EXPECT_EQ(Mapping(3, 0), "30");
    EXPECT_EQ(Mapping(1, 1), "4000");
    EXPECT_EQ(Mapping(2, 1), "4010");
    EXPECT_EQ(Mapping(3, 1), "4020");
    EXPECT_TRUE(project().m_State.ConfigModified);
}

// Each refused run must ask only its own message, leave the project equal to the snapshot taken
// just before and keep the selected command, showing the tree was not rebuilt.
TEST_F(AutomapCommandTest, RefusedRunsChangeNothingAndKeepTheTree) {
    struct Case {
        const char* name;
        const char* dataCount;
        int messageId;
        const char* message;
    } cases[] = {
        {"data do not fit", "600", 64025, "Mapping address is out of range, please reconfigure!"},
        {"empty number of data", "", 41001,
         "Auto mapping fails. Reason: For Subnet 1 function code 3 , the number of data can not be empty. "
         "Please fill in the correct parameter!"},
    };
    ASSERT_NE(StartProgram(0), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both lists are cleared so each case compares only its own question.
        watching.asked.clear();
        watching.rebuiltAtMessage.clear();
        project().m_Config[1].m_command[0].m_strDataCount = c.dataCount;
        const Project before = project();
        Select({ItemKind::Command, 1, 1});

        ClickAutomap();

        EXPECT_EQ(watching.Ids(), std::vector<int>{c.messageId});
        EXPECT_EQ(watching.asked.at(0).text, c.message);
        EXPECT_EQ(watching.rebuiltAtMessage, std::vector<bool>{false});
        EXPECT_TRUE(project() == before);
        EXPECT_EQ(Tree()->SelectedRef(), (ItemRef{ItemKind::Command, 1, 1}));
    }
}

TEST_F(AutomapCommandTest, AlwaysEnabledOnTheTwoSubnetModel) {
    ASSERT_NE(StartProgram(1), nullptr);
    // Automap is enabled as soon as this model's program starts, with no configuration edited.
    EXPECT_TRUE(shell->Frame()->Router().IsEnabled(Cmd::Automap));
    // With four registers read by subnet 1, subnet 2's read is expected to move to 8.
    project().m_Config[1].m_command[0].m_strDataCount = "4";
    project().m_Config[3].m_command[0].m_strMappingAddress = "77";

    Command(Cmd::Automap);

    EXPECT_EQ(watching.Ids(), std::vector<int>{41004});
    EXPECT_EQ(Mapping(2, 0), "8");
    EXPECT_EQ(Mapping(3, 0), "77") << "slot 3 is not part of this model";
}

}  // namespace
