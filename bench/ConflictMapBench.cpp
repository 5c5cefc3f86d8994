// Conflict maps of the largest projects: the shared largest project file (three
// subnets of 48 User Config commands), and one whose commands fill and overlap both
// data areas.
#include <benchmark/benchmark.h>

#include "mapping/ConflictDetection.h"
#include "model/GeneralCommand.h"
#include "model/NumberText.h"
#include "model/UserFrameRecord.h"
#include "model/ValueText.h"
#include "platform/UserPrompt.h"
#include "support/LargestProject.h"

namespace {

class SilentPrompt : public UserPrompt {
public:
    PromptAnswer Ask(int, const std::string&, PromptButtons) override { return PromptAnswer::Ok; }
};

Project LargestFileProject() {
    const ProjectFileImage image = LargestProjectImage();
    Project p;
    p.m_Config = image.config;
    p.m_State.BusType = image.BusType;
    p.m_State.GatewayModel = image.GatewayModel;
    p.m_State.DataFilterMode = image.DataFilterMode;
    return p;
}

Project LargestProject() {
    Project p;
    p.m_Config[1].m_strProtocol = ValueText::ModbusMaster;
    p.m_Config[2].m_strProtocol = ValueText::ModbusMaster;
    p.m_Config[3].m_strProtocol = ValueText::UserConfig;
    p.m_Config[3].m_user.m_strCommMode = ValueText::PollMode;
    p.m_Config[1].m_master.m_strStatusWord = ValueText::Enable;  // 48 commands: 6 bytes each
    p.m_Config[2].m_master.m_strStatusWord = ValueText::Enable;
    p.m_Config[3].m_user.m_strStatusWord = ValueText::Enable;
    for (int slot = 1; slot <= 3; ++slot) p.m_Config[slot].m_nCommandCount = kMaxCommands;
    for (int c = 0; c < kMaxCommands; ++c) {
        // Subnet 1: register reads and writes of 125 registers (250 bytes), overlapping.
        INSTRUCTION& r = p.m_Config[1].m_command[c];
        r.m_strFunctionCode = c % 2 ? "16" : "3";
        r.m_strMappingAddress = FormatHex((c % 2 ? 0x4000 : 0) + 20 * c);
        r.m_strDataCount = "125";
        // Subnet 2: coil runs of 2000 bits from odd bit offsets.
        INSTRUCTION& b = p.m_Config[2].m_command[c];
        b.m_strFunctionCode = c % 2 ? "15" : "1";
        b.m_strMappingAddress = FormatHex((c % 2 ? 0x4000 : 0) + 16 * c);
        b.m_strDataCount = "2000";
        b.m_strBitOffset = std::to_string(c % 8);
        // Subnet 3: general commands with byte requests and bit responses.
        INSTRUCTION& g = p.m_Config[3].m_command[c];
        g.m_strFunctionCode = std::to_string(kGeneralCommandOffset + 1 + c);
        UserFrameRecord frame(g.m_byFrame);
        frame.SetMapAddress(UserFrame::Request, static_cast<std::uint16_t>(0x4000 + 20 * c));
        g.m_byFrame[UserFrame::Request + UserFrame::DataUnit] = UserFrame::Bytes;
        frame.SetWord(UserFrame::Request + UserFrame::DataCount, 255);
        frame.SetMapAddress(UserFrame::Response, static_cast<std::uint16_t>(20 * c));
        g.m_byFrame[UserFrame::Response + UserFrame::DataUnit] = UserFrame::Bits;
        frame.SetWord(UserFrame::Response + UserFrame::DataCount, 2040);
        g.m_byFrame[UserFrame::Response + UserFrame::BitOffset] = static_cast<std::uint8_t>(c % 8);
    }
    return p;
}

// Opening the dialog: item list, both maps cleared and filled, conflict scan.
void BM_OpenConflictMaps(benchmark::State& state) {
    Project project = LargestProject();
    for (auto _ : state) {
        ConflictDetection d(project);
        benchmark::DoNotOptimize(d.ConflictFound());
    }
}
BENCHMARK(BM_OpenConflictMaps)->Unit(benchmark::kMillisecond);

void BM_OpenConflictMapsLargestFile(benchmark::State& state) {
    Project project = LargestFileProject();
    for (auto _ : state) {
        ConflictDetection d(project);
        benchmark::DoNotOptimize(d.ConflictFound());
    }
}
BENCHMARK(BM_OpenConflictMapsLargestFile)->Unit(benchmark::kMillisecond);

// Colouring every cell of both grids once, as a full repaint does.
void BM_PaintAllCells(benchmark::State& state) {
    Project project = LargestProject();
    ConflictDetection d(project);
    for (auto _ : state) {
        int red = 0;
        for (int row = 0; row < kConflictGridRows; ++row)
            for (int col = 1; col <= kConflictGridByteColumns; ++col)
                red +=
                    (d.InputCell(row, col) == CellColour::Red) + (d.OutputCell(row, col) == CellColour::Red);
        benchmark::DoNotOptimize(red);
    }
}
BENCHMARK(BM_PaintAllCells)->Unit(benchmark::kMillisecond);

// Unticking and ticking the largest item.
void BM_ToggleItem(benchmark::State& state) {
    Project project = LargestProject();
    ConflictDetection d(project);
    SilentPrompt prompt;
    const std::size_t coils = 3 + kMaxCommands;  // first coil run of subnet 2
    for (auto _ : state) {
        benchmark::DoNotOptimize(d.SetChecked(coils, false, prompt));
        benchmark::DoNotOptimize(d.SetChecked(coils, true, prompt));
    }
}
BENCHMARK(BM_ToggleItem)->Unit(benchmark::kMicrosecond);

}  // namespace
