/*
 * Exercises ProjectDocument, which saves and opens a Project in the project file format and speaks
 * to the user only through a UserPrompt. Each test gets a sample project, a ScriptedPrompt that
 * records every question with its text, icon and buttons, and a TempDir for its files; the
 * document works on the fixture's own project and prompt, so tests change them directly and check
 * them after each call. The tests pin that saves report only once the file is in place and leave
 * the old file, flags and path alone on failure, that failed or cancelled opens change nothing,
 * and that opens and new documents reset the project through the builder first.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "model/ProjectDocument.h"
#include "model/ProjectFile.h"
#include "model/ProjectLoader.h"
#include "platform/FileBytes.h"
#include "res/AppText.h"
#include "support/CodePageFiles.h"
#include "support/ProjectCompare.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"

namespace {

// A small project with a node and a command in each subnet.
Project SampleProject() {
    Project p;
    p.m_State.BusType = 2;
    p.m_State.GatewayModel = 1;
    p.m_State.PortLayout = 2;
    p.m_State.SubnetCountMode = 1;
    p.m_FieldBus.m_strIpAddress = "192.168.0.10";
    p.m_Modules.Add(ModuleInput, 32);
    // Slot 0 is left as constructed; every other slot gets one node and one command.
    for (int k = 1; k < kSlotCount; ++k) {
        CONFIG& c = p.m_Config[k];
        c.m_strProtocol = "Modbus Master";
        c.m_master.m_strBaudRate = "19200";
        c.m_master.m_strAutoDemotion = "Disable";
        c.m_master.m_strDemotionTimes = "3";
        c.m_master.m_strDemotionTime = "10000";
        c.m_nNodeCount = 1;
        c.m_node[0] = {"1", "Node-1"};
        c.m_nCommandCount = 1;
        INSTRUCTION& command = c.m_command[0];
        command.m_strSlaveAddress = "1";
        command.m_strFunctionCode = "3";
        command.m_strDataCount = "8";
        command.m_strByteCount = "16";
        // The mapping address and frame byte differ per slot, so slots swapped on the way through
        // the file would not compare equal.
        command.m_strMappingAddress = "1" + std::to_string(k);
        command.m_strByteSwap = "No Swap";
        command.m_nNodeIndex = 1;
        command.m_byFrame[5] = static_cast<std::uint8_t>(k);
    }
    return p;
}

// Members are built in declaration order, so project and prompt exist before doc is constructed on
// them.
class ProjectDocumentTest : public ::testing::Test {
protected:
    Project project = SampleProject();
    ScriptedPrompt prompt;
    ProjectDocument doc{project, prompt};
    TempDir dir;

    // Only the texts of the questions asked, in order, so a test can compare the whole sequence of
    // messages at once.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& a : prompt.asked) texts.push_back(a.text);
        return texts;
    }
};

TEST_F(ProjectDocumentTest, SaveThenOpenGivesTheSameProject) {
    const std::string file = dir.File("round.chg");
    project.m_State.ConfigModified = true;
    // With true the save reports its result through the prompt; the tests that pass false expect
    // nothing to be asked.
    ASSERT_TRUE(doc.SaveDocument(file, true));
    EXPECT_FALSE(project.m_State.ConfigModified);
    EXPECT_EQ(doc.GetPathName(), file);
    EXPECT_EQ(doc.GetTitle(), "round.chg");
    EXPECT_EQ(Texts(), std::vector<std::string>{"Saved successfully!"});
    EXPECT_EQ(prompt.asked[0].icon, PromptIcon::Information);

    // The project is copied and then wiped, so every value checked below must come from the file.
    const Project saved = project;
    project = Project{};
    ASSERT_TRUE(doc.OpenDocumentFile(file));
    for (int k = 1; k < kSlotCount; ++k) EXPECT_TRUE(SameConfig(project.m_Config[k], saved.m_Config[k])) << k;
    EXPECT_EQ(project.m_FieldBus.m_strIpAddress, "192.168.0.10");
    EXPECT_EQ(project.m_Modules, saved.m_Modules);
    EXPECT_EQ(project.m_State.PortLayout, 2);
    EXPECT_EQ(project.m_State.GatewayModel, 1);
    EXPECT_EQ(project.m_State.BusType, 2);
    EXPECT_TRUE(project.m_State.ProjectLoaded);
    EXPECT_FALSE(project.m_State.ConfigModified);
}

TEST_F(ProjectDocumentTest, SavingTwiceWritesIdenticalFiles) {
    ASSERT_TRUE(doc.SaveDocument(dir.File("a.chg"), false));
    ASSERT_TRUE(doc.SaveDocument(dir.File("b.chg"), false));
    // Saving the same project twice must give the same bytes, so nothing in the file depends on
    // the file name or the moment of writing.
    EXPECT_EQ(TempDir::Read(dir.File("a.chg")), TempDir::Read(dir.File("b.chg")));
    EXPECT_TRUE(prompt.asked.empty());
}

TEST_F(ProjectDocumentTest, DataFilterAndExtendedFlagsSurviveSaveAndOpen) {
    project.m_State.DataFilterMode = true;
    project.m_State.ExtendedSubnetParams = true;
    const std::string file = dir.File("flags.chg");
    ASSERT_TRUE(doc.SaveDocument(file, false));
    // Both flags are cleared before the open so that only the file can set them again.
    project.m_State.DataFilterMode = project.m_State.ExtendedSubnetParams = false;
    ASSERT_TRUE(doc.OpenDocumentFile(file));
    EXPECT_TRUE(project.m_State.DataFilterMode);
    EXPECT_TRUE(project.m_State.ExtendedSubnetParams);
}

// The message comes only once the new file is in place.
class CheckingPrompt : public UserPrompt {
public:
    explicit CheckingPrompt(std::string file) : m_file(std::move(file)) {}
    PromptAnswer Ask(int, const std::string& text, PromptButtons) override {
        // Records, at the moment the message is shown, whether the saved file already exists at
        // its final path.
        fileExistedAtMessage = std::filesystem::exists(m_file);
        lastText = text;
        return PromptAnswer::Ok;
    }
    bool fileExistedAtMessage = false;
    std::string lastText;

private:
    std::string m_file;
};

TEST_F(ProjectDocumentTest, SuccessIsReportedAfterTheFileIsInPlace) {
    const std::string file = dir.File("late.chg");
    CheckingPrompt checking(file);
    ProjectDocument checkedDoc(project, checking);
    ASSERT_TRUE(checkedDoc.SaveDocument(file, true));
    EXPECT_EQ(checking.lastText, "Saved successfully!");
    EXPECT_TRUE(checking.fileExistedAtMessage);
}

TEST_F(ProjectDocumentTest, FailedSaveKeepsTheOldFileAndTheDocumentState) {
    const std::string file = dir.File("keep.chg");
    ASSERT_TRUE(doc.SaveDocument(file, false));
    const std::string before = TempDir::Read(file);
    project.m_State.ConfigModified = true;

    // The folder does not exist, so the save fails; it must report with an exclamation icon and
    // leave the modified flag, the path of the earlier save and that file's bytes as they were.
    EXPECT_FALSE(doc.SaveDocument(dir.File("missing-folder/x.chg"), true));
    EXPECT_EQ(Texts(), std::vector<std::string>{"Failed to save document."});
    EXPECT_EQ(prompt.asked[0].icon, PromptIcon::Exclamation);
    EXPECT_TRUE(project.m_State.ConfigModified);
    EXPECT_EQ(doc.GetPathName(), file);
    EXPECT_EQ(TempDir::Read(file), before);
}

// A write-protected file is not replaced behind the user's back: the save fails as
// saving over it in place would.
TEST_F(ProjectDocumentTest, AWriteProtectedFileIsNotReplaced) {
    const std::string file = dir.File("protected.chg");
    TempDir::Write(file, "old");
    // Only read permissions remain on the file, while its folder stays writable.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    project.m_State.ConfigModified = true;

    EXPECT_FALSE(doc.SaveDocument(file, true));

    EXPECT_EQ(Texts(), std::vector<std::string>{"Failed to save document."});
    EXPECT_EQ(TempDir::Read(file), "old");
    EXPECT_TRUE(project.m_State.ConfigModified);
    // No save has succeeded with this document, so its path is still empty.
    EXPECT_EQ(doc.GetPathName(), "");
}

// A project in a folder shared through a group keeps its owner, group and mode when it is
// saved over, so the colleagues can still write it.
TEST_F(ProjectDocumentTest, SavingOverAFileKeepsItsOwnerAndGroup) {
    // Giving a file another owner and group needs root, so the test is skipped for other users.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the file another owner and group";
    constexpr uid_t kOwner = 12345;
    constexpr gid_t kNoGroup = 65534;
    const std::string file = dir.File("shared.chg");
    ASSERT_TRUE(doc.SaveDocument(file, false));
    ASSERT_EQ(::chown(file.c_str(), kOwner, kNoGroup), 0);
    // The file is made group-writable so the save has a mode to keep.
    ASSERT_EQ(::chmod(file.c_str(), 0660), 0);
    project.m_Config[1].m_node[0].m_strName = "Pump";
    project.m_State.ConfigModified = true;

    ASSERT_TRUE(doc.SaveDocument(file, true));

    EXPECT_EQ(Texts(), std::vector<std::string>{"Saved successfully!"});
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kOwner);
    EXPECT_EQ(st.st_gid, kNoGroup);
    // The 07777 mask keeps the permission and special mode bits and drops the file type bits.
    EXPECT_EQ(st.st_mode & 07777, 0660u);
    // The new node name shows the file was rewritten, not left in place.
    EXPECT_NE(TempDir::Read(file).find("Pump"), std::string::npos);
}

// One failed-open case; the size lets the bytes hold zeros, and the message is the one text the
// prompt must be asked.
struct BadOpen {
    const char* name;
    const char* bytes;  // nullptr: no such file
    size_t size;
    const char* message;
};

class FailedOpen : public ProjectDocumentTest, public ::testing::WithParamInterface<BadOpen> {};

TEST_P(FailedOpen, ChangesNothingAndSaysWhy) {
    const BadOpen& c = GetParam();
    const std::string good = dir.File("good.chg");
    // A good save first sets the path and title that the failed open must keep.
    ASSERT_TRUE(doc.SaveDocument(good, false));
    // These changes differ from the saved file, so any partial load or reset would show in the
    // comparisons below.
    project.m_Config[1].m_strProtocol = "Modbus Slave";
    project.m_State.ConfigModified = true;
    project.m_State.PortLayout = 1;
    project.m_State.GatewayModel = 0;
    const Project before = project;

    const std::string bad = dir.File(c.name);
    if (c.bytes) TempDir::Write(bad, std::string(c.bytes, c.size));
    EXPECT_FALSE(doc.OpenDocumentFile(bad));

    EXPECT_EQ(Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(project.m_State, before.m_State);
    for (int k = 0; k < kSlotCount; ++k) EXPECT_TRUE(SameConfig(project.m_Config[k], before.m_Config[k]));
    EXPECT_EQ(project.m_FieldBus, before.m_FieldBus);
    EXPECT_EQ(project.m_Modules, before.m_Modules);
    EXPECT_EQ(doc.GetPathName(), good);
    EXPECT_EQ(doc.GetTitle(), "good.chg");
}

INSTANTIATE_TEST_SUITE_P(Files, FailedOpen,
                         ::testing::Values(BadOpen{"empty.chg", "", 0, "Unexpected file format."},
                                           BadOpen{"short.chg", "abc", 3, "Unexpected file format."},
                                           BadOpen{"missing.chg", nullptr, 0, "Failed to open document."}),
                         [](const auto& paramInfo) {
                             // Names each case after its file name before the dot, so
                             // "missing.chg" gives the test name missing.
                             std::string n = paramInfo.param.name;
                             return n.substr(0, n.find('.'));
                         });

TEST_F(ProjectDocumentTest, AFileFarTooBigForAProjectIsRefusedUnread) {
    const std::string good = dir.File("good.chg");
    ASSERT_TRUE(doc.SaveDocument(good, false));
    const std::string huge = dir.File("huge.chg");
    TempDir::Write(huge, "x");
    std::filesystem::resize_file(huge, kMaxFileBytes + 1);  // sparse: nothing is written
    const ProjectState before = project.m_State;

    // A file one byte longer than kMaxFileBytes gets the same message as a file too short to hold
    // a project.
    EXPECT_FALSE(doc.OpenDocumentFile(huge));

    EXPECT_EQ(Texts(), std::vector<std::string>{"Unexpected file format."});
    EXPECT_EQ(project.m_State, before);
    EXPECT_EQ(doc.GetPathName(), good);
}

// A file whose 16-bit texts the code page cannot hold: the open asks once, naming the code
// page, before anything changes. Cancel leaves everything as a failed open does, without an
// error; OK opens it with '?' in place of what was lost. The file itself is never changed.
TEST_F(ProjectDocumentTest, SixteenBitTextsOutsideTheCodePageAreReportedBeforeTheOpen) {
    const std::string good = dir.File("good.chg");
    ASSERT_TRUE(doc.SaveDocument(good, false));
    const std::string wide = dir.File("wide.chg");
    const std::vector<std::uint8_t> bytes =
        WithWideText(FileWithNodeNamed(kGbkNodeName), kGbkNodeName, kWideNodeName);
    TempDir::Write(wide, std::string(bytes.begin(), bytes.end()));
    project.m_State.ConfigModified = true;
    const Project before = project;
    // Code page 1252 holds while western is in scope, so some characters of the 16-bit node name
    // have no form in it.
    ScopedCodePage western(1252);
    const std::string question =
        "Some texts of \"wide.chg\" cannot be shown in code page 1252 and would be replaced by \"?\". Open "
        "it anyway?";

    EXPECT_FALSE(doc.OpenDocumentFile(wide));  // the script answers Cancel
    ASSERT_EQ(prompt.asked.size(), 1u);
    // The question is asked once, by its text id, with OK and Cancel, and the cancelled open
    // leaves state, slots and path unchanged.
    EXPECT_EQ(prompt.asked[0].id, AppText::TextsOutsideCodePage);
    EXPECT_EQ(prompt.asked[0].text, question);
    EXPECT_EQ(prompt.asked[0].buttons, PromptButtons::OkCancel);
    EXPECT_EQ(project.m_State, before.m_State);
    for (int k = 0; k < kSlotCount; ++k)
        EXPECT_TRUE(SameConfig(project.m_Config[k], before.m_Config[k])) << k;
    EXPECT_EQ(doc.GetPathName(), good);

    // A second document on the same project, whose prompt answers OK, opens the same file.
    ScriptedPrompt yes({PromptAnswer::Ok});
    ProjectDocument opening(project, yes);
    EXPECT_TRUE(opening.OpenDocumentFile(wide));
    ASSERT_EQ(yes.asked.size(), 1u);
    EXPECT_EQ(yes.asked[0].text, question);
    // The backslash keeps the two question marks from forming a trigraph; the characters code page
    // 1252 lacks became '?' and "-1" stayed.
    EXPECT_EQ(project.m_Config[1].m_node[0].m_strName, "?\?-1");
    EXPECT_EQ(opening.GetPathName(), wide);
    // A successful open leaves the project unmodified even though characters were replaced, and
    // the bytes on disk stay as written.
    EXPECT_FALSE(project.m_State.ConfigModified);
    EXPECT_EQ(TempDir::Read(wide), std::string(bytes.begin(), bytes.end()));
}

TEST_F(ProjectDocumentTest, NothingIsAskedWhenTheCodePageHoldsEveryText) {
    const std::vector<std::uint8_t> gbk = FileWithNodeNamed(kGbkNodeName);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        int page;
    } cases[] = {
        {"16-bit under 936", WithWideText(gbk, kGbkNodeName, kWideNodeName), 936},
        {"GBK bytes under 936", gbk, 936},
        {"GBK bytes under 1252", gbk, 1252},
    };
    // The same document opens each case in turn over one file name; no case may ask anything, and
    // each must give the GBK name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedCodePage page(c.page);
        const std::string file = dir.File("node.chg");
        TempDir::Write(file, std::string(c.bytes.begin(), c.bytes.end()));
        EXPECT_TRUE(doc.OpenDocumentFile(file));
        EXPECT_TRUE(prompt.asked.empty());
        EXPECT_EQ(project.m_Config[1].m_node[0].m_strName, kGbkNodeName);
    }
}

TEST_F(ProjectDocumentTest, NewDocumentBuildsTheProjectAndClearsTheFlags) {
    ASSERT_TRUE(doc.SaveDocument(dir.File("x.chg"), false));
    project.m_State.ConfigModified = true;
    project.m_State.ProjectLoaded = true;
    project.m_State.DataFilterMode = true;
    project.m_State.ExtendedSubnetParams = true;
    project.m_State.BusType = 0;
    bool sawExample = false;
    // Starts true so that only a builder that saw the filter mode already cleared turns it false.
    bool filterDuringBuild = true;
    doc.SetProjectBuilder([&](Project& p, bool example) {
        sawExample = example;
        filterDuringBuild = p.m_State.DataFilterMode;
        p.m_Config[1].m_nNodeCount = 0;
    });

    // A new document passes true to the builder, clears the flags, sets BusType back to 2, which
    // this builder never touches, and forgets the path.
    doc.OnNewDocument(true);

    EXPECT_TRUE(sawExample);
    EXPECT_FALSE(filterDuringBuild);
    EXPECT_EQ(project.m_Config[1].m_nNodeCount, 0);
    EXPECT_FALSE(project.m_State.ConfigModified);
    EXPECT_FALSE(project.m_State.ProjectLoaded);
    EXPECT_FALSE(project.m_State.ExtendedSubnetParams);
    EXPECT_EQ(project.m_State.BusType, 2);
    EXPECT_EQ(doc.GetPathName(), "");
    EXPECT_EQ(doc.GetTitle(), "Untitled");
}

TEST_F(ProjectDocumentTest, OpenResetsBeforeLoadingWithTheBuilder) {
    const std::string file = dir.File("x.chg");
    ASSERT_TRUE(doc.SaveDocument(file, false));
    std::vector<bool> examples;
    // Records each call's example argument and marks slot 0, to show when the builder runs
    // relative to the load.
    doc.SetProjectBuilder([&](Project& p, bool example) {
        examples.push_back(example);
        p.m_Config[0].m_strProtocol = "from reset";
    });
    ASSERT_TRUE(doc.OpenDocumentFile(file));
    // The builder ran once, with false; slot 0 keeps the builder's text while slot 1 holds the
    // protocol from the file, so the reset came before the load.
    EXPECT_EQ(examples, std::vector<bool>{false});
    EXPECT_EQ(project.m_Config[0].m_strProtocol, "from reset");
    EXPECT_EQ(project.m_Config[1].m_strProtocol, "Modbus Master");
}

}  // namespace
