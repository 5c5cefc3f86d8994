// Runs the serial download or upload without a display, against a gateway on a
// serial port (or a pseudo-terminal):
//   serialtool download FILE.chg PORT [options]
//   serialtool upload PORT OUT.chg [options]
// Options set the line: --baud 300|600|1200|2400|4800|9600|19200|115200,
// --parity none|odd|even|mark|space, --data-bits 8|7|6, --stop-bits 1|2. Without
// them the line is what the program would choose: 19200 baud for a project of bus
// type 0, 1 or 3 (115200 for the upload, which starts from a new project), 8 bits,
// no parity, one stop bit. Every message the program would show is printed with its
// string id; questions are answered Yes. Exit 0 when the transfer completed, 1 when
// it did not, 2 for a wrong command line. Project texts are read in the code page the program
// would choose.
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "editor/ProjectDefaults.h"
#include "editor/ProjectOpening.h"
#include "mapping/DownloadChecks.h"
#include "model/ProjectDocument.h"
#include "platform/CodePage.h"
#include "platform/ProfileFile.h"
#include "res/StringTable.h"
#include "res/TransferText.h"
#include "transfer/SerialDownload.h"
#include "transfer/SerialPortSetup.h"
#include "transfer/SerialUpload.h"

namespace {

int Usage() {
    std::fputs(
        "usage: serialtool download FILE.chg PORT [options]\n"
        "       serialtool upload PORT OUT.chg [options]\n"
        "options: --baud RATE --parity none|odd|even|mark|space --data-bits 8|7|6 --stop-bits 1|2\n",
        stderr);
    return 2;
}

class ConsolePrompt : public UserPrompt {
public:
    PromptAnswer Ask(int id, const std::string& text, PromptButtons buttons) override {
        std::printf("message %d: %s\n", id, text.c_str());
        std::fflush(stdout);
        switch (buttons) {
            case PromptButtons::YesNo:
            case PromptButtons::YesNoCancel:
                return PromptAnswer::Yes;
            default:
                return PromptAnswer::Ok;
        }
    }
};

class ConsoleView : public SerialTransferView {
public:
    void SetStatus(int line, const std::string& text) override {
        if (!text.empty()) std::printf("status %d: %s\n", line + 1, text.c_str());
    }
    void SetStepLabel(int step, const std::string& text) override {
        if (!text.empty()) std::printf("step %d: %s\n", step + 1, text.c_str());
    }
    void ShowMarkers(bool) override {}
    void MarkSubnetDone(int slot) override { std::printf("subnet slot %d done\n", slot); }
};

template <std::size_t N>
std::optional<int> IndexOf(const std::array<const char*, N>& table, const std::string& text) {
    for (std::size_t i = 0; i < N; ++i)
        if (text == table[i]) return static_cast<int>(i);
    return std::nullopt;
}

// The line options over the program's own choice; false for an unknown option or value.
bool ApplyOptions(int argc, char** argv, int first, SerialSettings& settings) {
    static const std::array<const char*, kSerialParityCount> kParity{"none", "odd", "even", "mark", "space"};
    static const std::array<const char*, 3> kDataBits{"8", "7", "6"};
    for (int i = first; i < argc; i += 2) {
        if (i + 1 >= argc) return false;
        const std::string option = argv[i];
        const std::string value = argv[i + 1];
        std::optional<int> index;
        if (option == "--baud") {
            index = IndexOf(kSerialBaudTexts, value);
            if (index) settings.BaudRateIndex = *index;
        } else if (option == "--parity") {
            index = IndexOf(kParity, value);
            if (index) settings.ParityIndex = *index;
        } else if (option == "--data-bits") {
            index = IndexOf(kDataBits, value);
            if (index) settings.DataBitsIndex = *index;
        } else if (option == "--stop-bits") {
            index = IndexOf(kSerialStopBitTexts, value);
            if (index) settings.StopBitsIndex = *index;
        }
        if (!index) return false;
    }
    return true;
}

// The settings of a run that starts with a new project and then has `busType` open.
SerialSettings StartSettings(const std::string& port, std::int32_t busType) {
    SerialSettings settings;
    RebuildPortList(settings, {port}, kBusTypeProfinet);
    ApplyBaudDefault(settings, busType);
    return settings;
}

std::unique_ptr<Project> NewProject() {
    auto project = std::make_unique<Project>();
    project->m_State.BusType = kBusTypeProfinet;
    ResetProject(*project);
    return project;
}

int Download(int argc, char** argv) {
    ConsolePrompt prompt;
    auto project = NewProject();
    ProjectDocument doc(*project, prompt);
    doc.SetProjectBuilder([](Project& p, bool) { ResetProject(p); });
    if (!OpenProjectFile(doc, *project, argv[2])) return 1;
    SerialSettings settings = StartSettings(argv[3], project->m_State.BusType);
    if (!ApplyOptions(argc, argv, 4, settings)) return Usage();

    const MappingResult check = CheckConfigComplete(*project);
    if (!check.Passed()) {
        ShowMappingResult(prompt, check);
        return 1;
    }
    std::optional<SerialPort> port = OpenSerialPort(settings, SerialTransferKind::Download, prompt);
    if (!port) return 1;
    SteadyMillisecondClock clock;
    const TransferTiming timing;
    const TransferSettings transferSettings;
    ConsoleView view;
    SerialDownload download(*port, clock, timing, transferSettings, prompt, view);
    return download.Run(*project) ? 0 : 1;
}

int Upload(int argc, char** argv) {
    ConsolePrompt prompt;
    SerialSettings settings = StartSettings(argv[2], kBusTypeProfinet);
    if (!ApplyOptions(argc, argv, 4, settings)) return Usage();
    std::optional<SerialPort> port = OpenSerialPort(settings, SerialTransferKind::Upload, prompt);
    if (!port) return 1;

    auto project = NewProject();
    SteadyMillisecondClock clock;
    const TransferTiming timing;
    ConsoleView view;
    SerialUpload upload(*port, clock, timing, prompt, view);
    const SerialUploadResult result = upload.Run(project->m_State);
    if (!result.completed) return 1;
    *project = BuildUploadedProject(result, *project);
    ProjectDocument doc(*project, prompt);
    if (!doc.SaveDocument(argv[3], false)) return 1;
    std::printf("status 2: %s\n", LoadString(TransferText::UploadFinished).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    SetCurrentCodePage(ProgramCodePage());
    if (argc >= 4 && std::strcmp(argv[1], "download") == 0) return Download(argc, argv);
    if (argc >= 4 && std::strcmp(argv[1], "upload") == 0) return Upload(argc, argv);
    return Usage();
}
