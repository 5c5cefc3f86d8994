// The transfertool test tool against the simulated gateway: its commands, output and
// exit status.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/ProjectDocument.h"
#include "sim/GatewaySim.h"
#include "support/CommandRun.h"
#include "support/EthernetProjects.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"
#include "support/UploadMemory.h"

namespace {

// Each test gets a fresh simulated gateway, started in SetUp, and a temporary folder. The tool
// runs as its own process against the gateway's local port.
class TransferToolTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(gateway.Start()); }

    std::string Address() const { return "127.0.0.1:" + std::to_string(gateway.Port()); }

    // The example project, written as a project file.
    std::string ExampleFile() {
        // The example project is saved through ProjectDocument so that the tool reads a real
        // project file from the temporary folder.
        const std::string path = dir.File("example.chg");
        auto project = ethfix::Example();
        ScriptedPrompt prompt;
        ProjectDocument doc(*project, prompt);
        EXPECT_TRUE(doc.SaveDocument(path, false));
        return path;
    }

    // Standard error is dropped, so out holds only the status and message lines the tool prints on
    // standard output.
    static CommandRun Tool(const std::string& arguments) {
        return RunCommand(std::string(TRANSFERTOOL_PATH) + " " + arguments + " 2>/dev/null");
    }

    sim::GatewaySim gateway;
    TempDir dir;
};

TEST_F(TransferToolTest, DownloadThenUploadThroughTheGateway) {
    const CommandRun down = Tool("download " + ExampleFile() + " " + Address() + " --fast");
    EXPECT_EQ(down.status, 0) << down.out;
    EXPECT_NE(down.out.find("status: Download configuration ... \nDo not power off!\n"), std::string::npos);
    EXPECT_NE(down.out.find("status:  Download configuration completed!\n"), std::string::npos);
    // The restart question got its default answer, OK.
    EXPECT_NE(down.out.find("message 374: "), std::string::npos);
    ASSERT_TRUE(gateway.WaitForReceived(1, std::chrono::seconds(1)));
    EXPECT_EQ(gateway.Restarts(), 1);
    // Without the flag the newest firmware's gates hold: the download was batched.
    bool batched = false;
    // This byte pattern marks a batch request. The two firmware 1.0 tests below require it to be
    // absent.
    for (const auto& r : gateway.Received()) batched = batched || (r.size() > 12 && r[3] == 5 && r[11] == 2);
    EXPECT_TRUE(batched);

    const std::string out = dir.File("uploaded.chg");
    const CommandRun up = Tool("upload " + Address() + " " + out + " --fast");
    EXPECT_EQ(up.status, 0) << up.out;
    EXPECT_NE(up.out.find("status: Upload configuration completed successfully!\n"), std::string::npos);
    // The uploaded file is read into a fresh project to check that the commands and module rows
    // came back.
    auto uploaded = ethfix::Fresh();
    ScriptedPrompt prompt;
    ProjectDocument doc(*uploaded, prompt);
    ASSERT_TRUE(doc.OpenDocumentFile(out));
    EXPECT_EQ(uploaded->m_Config[1].m_nCommandCount, 2);
    EXPECT_EQ(uploaded->m_Modules.RowCount, 3);
}

TEST_F(TransferToolTest, FirmwareGatesFromTheDevice) {
    sim::Identity identity;
    identity.firmwareMajor = 1;
    identity.firmwareMinor = 0;
    gateway.SetIdentity(identity);
    // The gateway reports firmware 1.0, and the flag makes the tool gate on the reported version
    // rather than on the newest.
    const CommandRun run =
        Tool("download " + ExampleFile() + " " + Address() + " --firmware-gates-from-device --fast");
    EXPECT_EQ(run.status, 0) << run.out;
    // Firmware 1.0 takes the configuration frame by frame.
    for (const auto& r : gateway.Received()) EXPECT_FALSE(r.size() > 12 && r[3] == 5 && r[11] == 2);
}

TEST_F(TransferToolTest, UploadTakesItsFirmwareGatesFromTheDevice) {
    ASSERT_EQ(Tool("download " + ExampleFile() + " " + Address() + " --fast").status, 0);
    sim::Identity identity;
    identity.firmwareMajor = 1;
    identity.firmwareMinor = 0;
    gateway.SetIdentity(identity);
    // Only requests sent after the first download are checked, so the download's own requests do
    // not count.
    const std::size_t before = gateway.Received().size();
    const CommandRun up = Tool("upload " + Address() + " " + dir.File("uploaded.chg") + " --fast");
    EXPECT_EQ(up.status, 0) << up.out;
    // Firmware 1.0 is read frame by frame and has no demotion parameters to ask for.
    const auto received = gateway.Received();
    // A request longer than 12 bytes with byte 3 equal to 6 counts as a demotion query here.
    for (std::size_t k = before; k < received.size(); ++k) {
        const auto& r = received[k];
        EXPECT_FALSE(r.size() > 12 && r[3] == 5 && r[11] == 2) << "batch request " << k;
        EXPECT_FALSE(r.size() > 12 && r[3] == 6) << "demotion query " << k;
    }
}

TEST_F(TransferToolTest, FailureAndRefusalExitWithOne) {
    // Nobody confirms the parameters (the query's reply is the first).
    for (int reply : {2, 3, 4}) gateway.AddFault(reply, sim::Fault::Drop);
    // The download must exit with 1, show message 63719 and never print a completed status.
    const CommandRun failed = Tool("download " + ExampleFile() + " " + Address() + " --fast");
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.out.find("message 63719: Write failure!\n"), std::string::npos);
    EXPECT_EQ(failed.out.find("completed"), std::string::npos);

    // --no answers the PLC question No.
    sim::Identity identity;
    // With a PLC reported as connected the question is asked, and --no makes the download end with
    // 1 and message 63717.
    identity.plcConnected = 1;
    gateway.SetIdentity(identity);
    const CommandRun refused = Tool("download " + ExampleFile() + " " + Address() + " --no --fast");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.out.find("message 63717: "), std::string::npos);
}

TEST_F(TransferToolTest, UploadOfAnAnswerToAnotherRequestExitsWithOneAndWritesNothing) {
    // Replies: the query 1, the parameters 2, the type 3, subnet 1 4, its count 5, its pages
    // 6-8, subnet 2 9, its count 10, then its general commands (firmware 1.0: 11-26, one
    // each; 1.4: 11 and 12, eight each).
    struct Case {
        const char* name;
        std::uint16_t major, minor;
        int reply;
        sim::Fault fault;
        const char* message;  // none: a page that does not come ends the upload silently
    } cases[] = {
        {"general command 1 answered with command 0", 1, 0, 12, sim::Fault::PreviousRequest,
         "message 63736: Upload failed!\n"},
        {"batch of commands 8-15 answered with 0-7", 1, 4, 12, sim::Fault::PreviousRequest,
         "message 63736: Upload failed!\n"},
        {"page 1 answered with page 0", 2, 0, 7, sim::Fault::PreviousRequest, nullptr},
        {"48 commands counted, page 0 empty", 2, 0, 6, sim::Fault::EmptyPage, nullptr},
    };
    // Each case builds its own gateway with the firmware under test and a full memory to upload,
    // then spoils one reply by its number. The gateway started in SetUp is not used here.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Options options;
        options.identity.firmwareMajor = c.major;
        options.identity.firmwareMinor = c.minor;
        sim::GatewaySim faulty(options);
        ASSERT_TRUE(faulty.Start());
        faulty.SetMemory(ethfix::FullUploadMemory());
        faulty.AddFault(c.reply, c.fault);
        const CommandRun up = Tool("upload 127.0.0.1:" + std::to_string(faulty.Port()) + " " +
                                   dir.File("uploaded.chg") + " --fast");
        EXPECT_EQ(up.status, 1) << up.out;
        // A case without a message must print no message line at all.
        if (c.message) {
            EXPECT_NE(up.out.find(c.message), std::string::npos) << up.out;
        } else {
            EXPECT_EQ(up.out.find("message "), std::string::npos) << up.out;
        }
        EXPECT_NE(up.out.find("status: The upload failed.\n"), std::string::npos) << up.out;
        EXPECT_EQ(up.out.find("completed"), std::string::npos) << up.out;
        // Every failed upload leaves the temporary folder empty, so no partial project file is
        // written.
        EXPECT_TRUE(dir.Names().empty()) << "no project written";
    }
}

TEST_F(TransferToolTest, WrongCommandLineExitsWithTwo) {
    // Each of these command lines lacks an argument or carries a value or option the tool rejects,
    // such as port 99999, which is beyond the 16-bit port range. All must exit with 2.
    for (const char* arguments :
         {"", "download x.chg", "upload 127.0.0.1:99999 out.chg",
          "upload 127.0.0.1 out.chg --firmware-gates-from-device", "download x.chg 1.2.3.4 --bad"})
        EXPECT_EQ(Tool(arguments).status, 2) << arguments;
}

}  // namespace
