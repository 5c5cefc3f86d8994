// The nettool test tool: its commands, output and exit status. Its search, rename and
// restore run in the namespace tests only.
#include <gtest/gtest.h>

#include <string>

#include "sim/GatewaySim.h"
#include "support/CommandRun.h"
#include "support/TempDir.h"

namespace {

// Runs the built tool with standard error dropped. out then holds only what the tool prints on
// standard output, and status holds its exit code.
CommandRun NetTool(const std::string& arguments) {
    return RunCommand(std::string(NETTOOL_PATH) + " " + arguments + " 2>/dev/null");
}

TEST(NetTool, FrameCommandsWriteTheFrameBytes) {
    struct Case {
        const char* arguments;
        const char* bytes;
    } cases[] = {
        {"frame identify --from 02-00-00-00-00-01",
         "01 0E CF 00 00 00 02 00 00 00 00 01 81 00 00 00 88 92 FE FE 05 00 01 00 00 01 01 00 00 04 FF FF 00 "
         "00"},
        {"frame get --to 02:00:00:00:00:0a --from 02-00-00-00-00-01",
         "02 00 00 00 00 0A 02 00 00 00 00 01 81 00 00 00 88 92 FE FD 03 00 01 00 00 01 00 00 00 04 01 02 03 "
         "3D"},
        {"frame setip --to 02-00-00-00-00-0A 10.0.0.5 255.0.0.0 10.0.0.1",
         "02 00 00 00 00 0A 00 00 00 00 00 00 81 00 00 00 88 92 FE FD 04 00 01 00 00 01 00 00 00 12 01 02 00 "
         "0E "
         "00 01 0A 00 00 05 FF 00 00 00 0A 00 00 01"},
        {"frame setname --to 02-00-00-00-00-0A gw-1",
         "02 00 00 00 00 0A 00 00 00 00 00 00 81 00 00 00 88 92 FE FD 04 00 01 00 00 01 00 00 00 10 02 02 00 "
         "06 "
         "00 01 67 77 2D 31 05 02 00 02 00 00"},
    };
    // Each frame command prints the whole frame as upper-case hex pairs separated by spaces, then
    // one newline, and exits with 0.
    for (const auto& c : cases) {
        const CommandRun run = NetTool(c.arguments);
        EXPECT_EQ(run.status, 0) << c.arguments;
        EXPECT_EQ(run.out, std::string(c.bytes) + "\n") << c.arguments;
    }
}

TEST(NetTool, FrameCanGoIntoAPcapFile) {
    TempDir dir;
    const std::string file = dir.File("frame.pcap");
    // The 34 bytes in the size match the identify frame printed in the first frame case above, so
    // the file holds that one frame.
    EXPECT_EQ(NetTool("frame identify --pcap " + file).status, 0);
    // Savefile header (24 bytes), record header (16), the 34-byte frame.
    EXPECT_EQ(TempDir::Read(file).size(), 24u + 16u + 34u);
}

// Each of these command lines is incomplete, or carries an unknown command, a bad address, a bad
// MAC or a bad port. Every one must exit with 2 and print nothing on standard output.
TEST(NetTool, BadArgumentsExitWithTwo) {
    for (const char* arguments : {"", "bogus", "query", "query 10.0.0.300", "query 10.0.0.1 --port 0",
                                  "search --seconds x", "search extra", "frame", "frame get",
                                  "frame identify --to 02-00", "frame setip --to 02-00-00-00-00-0A 1.2.3.4",
                                  "frame setip --to 02-00-00-00-00-0A 1.2.3.4 255.255.255.0 300.1.1.1",
                                  "rename", "rename 02-00-00-00-00", "restore 02-00-00-00-00-0A --port 1"}) {
        const CommandRun run = NetTool(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(run.out, "") << arguments;
    }
    // A 241-character station name is refused the same way.
    const std::string longName(241, 'a');
    EXPECT_EQ(NetTool("frame setname --to 02-00-00-00-00-0A " + longName).status, 2);
}

// The simulated gateway answers on a local port. Its identity settings drive the printed device
// type, firmware and PLC line.
TEST(NetTool, QueryPrintsTheReplyOrNoReply) {
    sim::Options options;
    options.identity.deviceType = sim::kTypeTwoSubnets;
    options.identity.firmwareMajor = 1;
    options.identity.firmwareMinor = 5;
    options.identity.plcConnected = 1;
    sim::GatewaySim gateway(options);
    ASSERT_TRUE(gateway.Start());
    const std::string port = std::to_string(gateway.Port());
    const CommandRun run = NetTool("query 127.0.0.1 --port " + port);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "device type: 18101\n"
              "firmware: 1.5\n"
              "MAC address: 02-42-52-4B-00-01\n"
              "IP address: 127.0.0.1\n"
              "PLC connected: yes\n"
              "remote configuration: allowed\n");

    // Every one of the five tries gets a reply of the wrong size.
    for (int i = 1; i <= 5; ++i) gateway.AddFault(i + 1, sim::Fault::ShortByOne);
    // Faults are keyed by reply number. Reply 1 went to the first query above, so replies 2 to 6
    // are spoiled, one for each try of this second query. With every try spoiled, the query prints
    // no reply and exits with 1.
    const CommandRun silent = NetTool("query 127.0.0.1 --port " + port);
    EXPECT_EQ(silent.status, 1);
    EXPECT_EQ(silent.out, "no reply\n");
}

}  // namespace
