#include <gtest/gtest.h>

#include "model/ProjectDocument.h"
#include "model/ProjectFile.h"
#include "support/ProjectCompare.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"

// A file that breaks only near its end: its header (layout marker, bus type) and
// its first records have been read, and would set the model, the layout and the
// flags. None of that may reach the open project.

namespace {

Project MarkedProject() {
    Project p;
    p.m_State.BusType = 2;
    p.m_State.GatewayModel = 1;
    p.m_State.PortLayout = 2;
    p.m_State.DataFilterMode = true;
    p.m_State.ExtendedSubnetParams = true;
    p.m_FieldBus.m_strIpAddress = "10.0.0.7";
    p.m_Modules.Add(ModuleInput, 16);
    for (int k = 1; k < kSlotCount; ++k) {
        p.m_Config[k].m_strProtocol = "Modbus Slave";
        p.m_Config[k].m_nNodeCount = 1;
        p.m_Config[k].m_node[0] = {"7", "Node-7"};
    }
    return p;
}

TEST(LateRefusal, FileBrokenNearItsEndChangesNothing) {
    TempDir dir;
    ScriptedPrompt prompt;
    Project project = MarkedProject();
    ProjectDocument doc{project, prompt};
    const std::string good = dir.File("marked.chg");
    ASSERT_TRUE(doc.SaveDocument(good, false));
    const std::string bytes = TempDir::Read(good);
    ASSERT_EQ(bytes.substr(0, 4), std::string("\xC8\x00\x00\x00", 4));

    // The open project differs from the file in everything the file would set.
    project = Project{};
    project.m_State.BusType = 2;
    project.m_State.PortLayout = 1;
    project.m_Config[2].m_strProtocol = "Custom Protocol";
    project.m_State.ConfigModified = true;
    const Project before = project;

    const std::size_t cuts[] = {bytes.size() - 1, bytes.size() - 7, bytes.size() / 2 + 5000};
    for (std::size_t cut : cuts) {
        SCOPED_TRACE(cut);
        const std::string bad = dir.File("broken.chg");
        TempDir::Write(bad, bytes.substr(0, cut));
        prompt.asked.clear();
        EXPECT_FALSE(doc.OpenDocumentFile(bad));
        ASSERT_EQ(prompt.asked.size(), 1u);
        EXPECT_EQ(prompt.asked[0].text, kUnexpectedFileFormat);
        EXPECT_EQ(project.m_State, before.m_State);
        for (int k = 0; k < kSlotCount; ++k) EXPECT_TRUE(SameConfig(project.m_Config[k], before.m_Config[k]));
        EXPECT_EQ(project.m_FieldBus, before.m_FieldBus);
        EXPECT_EQ(project.m_Modules, before.m_Modules);
        EXPECT_EQ(doc.GetPathName(), good);
    }
}

}  // namespace
