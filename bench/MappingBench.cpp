#include <benchmark/benchmark.h>

#include "mapping/Automap.h"
#include "mapping/DownloadChecks.h"
#include "model/NumberText.h"
#include "model/Project.h"
#include "model/SubnetProtocol.h"

// Literals are assigned as std::string: GCC 12 at -O3 warns falsely (-Wrestrict)
// on assigning short C strings in loops.
using namespace std::string_literals;

namespace {

// Three Modbus Master subnets, each with 48 nodes and 48 commands (one per
// node), status words on; reads and writes alternate and everything fits.
Project LargestProject() {
    Project p;
    p.m_State.BusType = kBusTypeProfinet;
    p.m_State.GatewayModel = kModelThreeSubnets;
    for (int s = 1; s <= 3; ++s) {
        CONFIG& c = p.m_Config[s];
        c.m_strProtocol = ValueText::ModbusMaster;
        c.m_master.m_strStatusWord = ValueText::Enable;
        c.m_nNodeCount = kMaxNodes;
        c.m_nCommandCount = kMaxCommands;
        for (int i = 0; i < kMaxCommands; ++i) {
            const std::string address = FormatDecimal(i + 1);
            c.m_node[i].m_strAddress = address;
            INSTRUCTION& cmd = c.m_command[i];
            cmd.m_strSlaveAddress = address;
            cmd.m_strFunctionCode = i % 4 == 0 ? "3"s : i % 4 == 1 ? "16"s : i % 4 == 2 ? "1"s : "15"s;
            cmd.m_strStartAddress = "0"s;
            cmd.m_strDataCount = "2"s;
            cmd.m_strBitOffset = i % 4 >= 2 ? "3"s : ""s;
            cmd.m_strIndexValue = FormatDecimal(i + 1);
        }
    }
    return p;
}

void BM_AutomapAndEthernetChecks(benchmark::State& state) {
    Project project = LargestProject();
    for (auto _ : state) {
        const bool ok = Automap(project, false).Passed() && CheckCommandParams(project).Passed() &&
                        CheckMappingRange(project).Passed() && CheckMappingConflict(project).Passed();
        if (!ok) state.SkipWithError("the largest project should map and pass");
        benchmark::DoNotOptimize(project);
    }
}
BENCHMARK(BM_AutomapAndEthernetChecks)->Unit(benchmark::kMicrosecond);

}  // namespace
