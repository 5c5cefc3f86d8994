#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "export/WorkbookExport.h"
#include "model/ProjectLoader.h"
#include "model/UserFrameRecord.h"
#include "model/ValueText.h"
#include "support/LargestProject.h"

namespace {

// The largest project an export meets: two Modbus Master subnets with 48 commands each,
// a User Config subnet with 30 general commands whose frames fill every field, 32 modules.
Project LargestExportProject() {
    const ProjectFileReadResult file = ReadProjectFile(WriteProjectFile(LargestProjectImage()));
    Project project;
    LoadProject(project, file.project, {});
    for (int slot : {1, 2}) {
        CONFIG& master = project.m_Config[slot];
        master.m_strProtocol = ValueText::ModbusMaster;
        for (int i = 0; i < kMaxCommands; ++i) master.m_command[i].m_strFunctionCode = i % 2 ? "3" : "16";
    }
    CONFIG& user = project.m_Config[3];
    user.m_nCommandCount = 30;
    for (int i = 0; i < user.m_nCommandCount; ++i) {
        FrameBytes& frame = user.m_command[i].m_byFrame;
        for (int side : {UserFrame::Request, UserFrame::Response}) {
            frame[side + UserFrame::HeaderLength] = UserFrame::kMaxHeader;
            frame[side + UserFrame::DataUnit] = UserFrame::Bits;
            frame[side + UserFrame::ConstantLength] = UserFrame::kMaxConstant;
            frame[side + UserFrame::Check] = UserFrame::Crc;
            frame[side + UserFrame::TailLength] = UserFrame::kMaxTail;
        }
    }
    return project;
}

const Project& Largest() {
    static const Project project = LargestExportProject();
    return project;
}

// Template, fill and cell texts, in memory.
void BuildLargestWorkbook(benchmark::State& state) {
    const WorkbookExport exporter(BESIDE_DIR);
    for (auto _ : state) {
        SheetGrid book;
        if (exporter.Build(Largest(), book).outcome != WorkbookExport::Outcome::Written)
            state.SkipWithError("the workbook was not built");
        benchmark::DoNotOptimize(book);
    }
}
BENCHMARK(BuildLargestWorkbook)->Unit(benchmark::kMillisecond);

// The whole export: built, written as .xlsx and renamed over the target (with its flush to disk).
void ExportLargest(benchmark::State& state) {
    const std::string target =
        (std::filesystem::temp_directory_path() / ("brackwell-bench-" + std::to_string(::getpid()) + ".xlsx"))
            .string();
    const WorkbookExport exporter(BESIDE_DIR);
    for (auto _ : state) {
        const auto result = exporter.Export(Largest(), target);
        if (result.outcome != WorkbookExport::Outcome::Written) state.SkipWithError(result.message.c_str());
    }
    std::filesystem::remove(target);
}
BENCHMARK(ExportLargest)->Unit(benchmark::kMillisecond);

}  // namespace
