/*
 * Runs the serialtool executable as a child process against a simulated gateway on a
 * pseudo-terminal. It checks the tool's exit code, the status and message lines it prints, and the
 * files it leaves behind. Each run goes through SerialTool, which captures stdout and stderr in
 * output.txt inside the test's TempDir; Gateway starts a simulator that reports the given gateway
 * type. An uploaded file is read back through ProjectDocument and compared slot by slot with the
 * expected configuration, while a download is judged by the simulator's memory.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <memory>

#include "model/ProjectDocument.h"
#include "sim/GatewaySim.h"
#include "support/ProjectCompare.h"
#include "support/ScriptedPrompt.h"
#include "support/SerialGateway.h"
#include "support/TempDir.h"

// serialtool against the simulated gateway on a pseudo-terminal, with the waits
// of the program.

namespace {

// exitCode stays -1 when the child did not exit normally, for example when it was ended by a
// signal.
struct ToolRun {
    int exitCode = -1;
    std::string output;
};

ToolRun SerialTool(const std::string& arguments, const TempDir& dir) {
    const std::string out = dir.File("output.txt");
    // Both output streams go to one file, so messages and status lines can be searched together.
    const int status =
        std::system((std::string(SERIALTOOL) + " " + arguments + " > " + out + " 2>&1").c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TempDir::Read(out)};
}

// ASSERT_TRUE cannot be used in a function that returns a value, so a failed start is only
// recorded and the gateway is returned anyway.
std::unique_ptr<sim::GatewaySim> Gateway(std::uint8_t type) {
    sim::Options options;
    options.typeInfo[0] = type;
    auto gateway = std::make_unique<sim::GatewaySim>(options);
    EXPECT_TRUE(gateway->StartSerial());
    return gateway;
}

TEST(SerialTool, UploadWritesTheGatewaysConfiguration) {
    TempDir dir;
    auto gateway = Gateway(3);
    gateway->SetMemory(serialfix::GatewayConfiguration(false));
    const ToolRun run = SerialTool("upload " + gateway->SerialPath() + " " + dir.File("up.chg"), dir);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("status 2: Upload finished!"), std::string::npos) << run.output;

    const auto fresh = serialfix::FreshProject();
    auto loaded = std::make_unique<Project>(*fresh);
    ScriptedPrompt prompt;
    ProjectDocument doc(*loaded, prompt);
    // The builder gives the project the document builds the fresh project's configuration, which
    // is the base the expected upload is derived from.
    doc.SetProjectBuilder([&fresh](Project& p, bool) { p.m_Config = fresh->m_Config; });
    ASSERT_TRUE(doc.OpenDocumentFile(dir.File("up.chg")));
    const auto expected = serialfix::ExpectedUpload(*fresh, false);
    // A type 3 gateway gives bus type 2. Throughout these tests the bus type is one less than the
    // gateway type.
    EXPECT_EQ(loaded->m_State.BusType, 2);
    // A PROFINET project's file does not keep slot 0.
    for (int slot = 1; slot < kSlotCount; ++slot)
        EXPECT_TRUE(SameConfig(loaded->m_Config[slot], expected->m_Config[slot])) << "slot " << slot;
}

TEST(SerialTool, DownloadWritesTheProject) {
    TempDir dir;
    const auto fresh = serialfix::FreshProject();
    // Bus type 0 matches the type 1 gateway started below, so the tool's type check passes.
    auto project = serialfix::RoundTripProject(*fresh, 0);
    ScriptedPrompt prompt;
    ProjectDocument doc(*project, prompt);
    ASSERT_TRUE(doc.SaveDocument(dir.File("bus0.chg"), false));

    auto gateway = Gateway(1);
    const ToolRun run = SerialTool("download " + dir.File("bus0.chg") + " " + gateway->SerialPath(), dir);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("status 2: The download is complete!"), std::string::npos) << run.output;
    // Slot 0's three commands, slot 1's two user frames and the first record byte of slots 2 and 3
    // show that each slot's part of the file reached gateway memory.
    const sim::Memory memory = gateway->GetMemory();
    EXPECT_EQ(memory.subnets[0].commands.size(), 3u);
    EXPECT_EQ(memory.subnets[1].userFrames.size(), 2u);
    EXPECT_EQ(memory.subnets[2].record[0], 1);  // Modbus Slave
    EXPECT_EQ(memory.subnets[3].record[0], 2);  // Custom Protocol
}

TEST(SerialTool, UploadOfAnAnswerToAnotherRequestExitsWithOneAndWritesNothing) {
    // Replies: the type 1, subnet 0 2, its count (45) 3, its pages 4-6, subnets 1-3 7-9,
    // the general-command count of subnet 1 10, its commands 11 and 12.
    struct Case {
        int reply;
        sim::Fault fault;
        const char* message;
    } cases[] = {
        {4, sim::Fault::EmptyPage, "message 354: Reading subnet1List of Modbus commands0Failed\n"},
        {5, sim::Fault::PreviousRequest, "message 354: Reading subnet1List of Modbus commands1Failed\n"},
        {12, sim::Fault::PreviousRequest, "message 355: Subnet 1 upload command failed\n"},
    };
    // Each case gets its own directory and gateway, so only that case's one fault is armed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TempDir dir;
        auto gateway = Gateway(3);
        gateway->SetMemory(serialfix::GatewayConfiguration(false));
        gateway->AddFault(c.reply, c.fault);
        const ToolRun run = SerialTool("upload " + gateway->SerialPath() + " " + dir.File("up.chg"), dir);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("Upload finished!"), std::string::npos) << run.output;
        // Only the captured output is in the directory, so a failed upload writes no partial
        // project.
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"output.txt"}) << "no project written";
    }
}

TEST(SerialTool, FailuresAndWrongCommandLines) {
    TempDir dir;
    auto gateway = Gateway(3);
    // Dropping reply 1, the gateway-type reply, makes the tool wait out its time-out and report
    // message 341.
    gateway->AddFault(1, sim::Fault::Drop);
    ToolRun run = SerialTool("upload " + gateway->SerialPath() + " " + dir.File("none.chg"), dir);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(
        run.output.find("message 341: Read type gateway timeout, please check the serial port settings etc."),
        std::string::npos)
        << run.output;
    EXPECT_TRUE(dir.Names().size() == 1) << "only the output file";

    // An unsupported baud value is a command-line error with exit code 2, kept apart from transfer
    // failures with code 1.
    run = SerialTool("upload " + gateway->SerialPath() + " " + dir.File("x.chg") + " --baud 14400", dir);
    EXPECT_EQ(run.exitCode, 2);
    // Too few arguments also gives exit code 2.
    run = SerialTool("upload", dir);
    EXPECT_EQ(run.exitCode, 2);
    // A download whose project file does not exist ends as a failure with code 1, not as a usage
    // error.
    run = SerialTool("download " + dir.File("missing.chg") + " " + gateway->SerialPath(), dir);
    EXPECT_EQ(run.exitCode, 1);
}

}  // namespace
