// Runs the Ethernet download or upload without a display, against a gateway at an
// address and (optionally) a port other than the device port:
//   transfertool download FILE.chg IP[:PORT] [--firmware-gates-from-device] [--no] [--fast]
//   transfertool upload IP[:PORT] OUT.chg [--no] [--fast]
// The download runs the checks of Download Config first. Without
// --firmware-gates-from-device the firmware gates (transfer mode, option nibbles,
// demotion parameters, data bits 7, port layout) are those of the newest firmware, 2.0,
// whatever the device reports; with it they come from the device, as in the program.
// The upload always takes them from the device: what it reads depends on them.
// Every message the program would show is printed with its string id, every status
// text as "status: ...". Questions get their default answer: Yes (or OK), and No (or
// Cancel) with --no. After a completed download the restart question is asked too. The
// pauses are the program's, none with --fast. Exit 0 only when the transfer was
// confirmed end to end (and a restart asked for went out), 1 otherwise, 2 for a wrong
// command line. There is no device search here: a station that a PLC holds cannot be
// renamed, which is reported as the program reports a rename it cannot send. Project texts are
// read in the code page the program would choose.
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/ProjectDefaults.h"
#include "editor/ProjectOpening.h"
#include "model/ProjectDocument.h"
#include "netservices/DeviceServices.h"
#include "netservices/TransferDeviceServices.h"
#include "platform/CodePage.h"
#include "platform/MillisecondClock.h"
#include "platform/ProfileFile.h"
#include "transfer/EthernetDownload.h"
#include "transfer/EthernetUpload.h"
#include "transfer/UdpTransferLink.h"

namespace {

int Usage() {
    std::fputs(
        "usage: transfertool download FILE.chg IP[:PORT] [--firmware-gates-from-device] [--no] [--fast]\n"
        "       transfertool upload IP[:PORT] OUT.chg [--no] [--fast]\n",
        stderr);
    return 2;
}

class ConsolePrompt : public UserPrompt {
public:
    explicit ConsolePrompt(bool no) : m_no(no) {}
    PromptAnswer Ask(int id, const std::string& text, PromptButtons buttons) override {
        std::printf("message %d: %s\n", id, text.c_str());
        std::fflush(stdout);
        switch (buttons) {
            case PromptButtons::YesNo:
            case PromptButtons::YesNoCancel:
                return m_no ? PromptAnswer::No : PromptAnswer::Yes;
            case PromptButtons::OkCancel:
                return m_no ? PromptAnswer::Cancel : PromptAnswer::Ok;
            case PromptButtons::Ok:
                break;
        }
        return PromptAnswer::Ok;
    }

private:
    bool m_no;
};

class ConsoleView : public EthernetTransferView {
public:
    void SetStatus(const std::string& text) override {
        std::printf("status: %s\n", text.c_str());
        std::fflush(stdout);
    }
    void SetProgress(int, int) override {}
};

struct Options {
    std::string ip;
    std::uint16_t port = TransferTiming::DEVICE_UDP_PORT;
    bool gatesFromDevice = false;
    bool no = false;
    bool fast = false;
};

// IP[:PORT] and the flags after the positional arguments; nullopt for anything else.
std::optional<Options> ParseOptions(const std::string& address, const std::vector<std::string>& flags,
                                    bool download) {
    Options options;
    const auto colon = address.find(':');
    options.ip = address.substr(0, colon);
    if (colon != std::string::npos) {
        const std::string port = address.substr(colon + 1);
        if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        const unsigned long value = std::stoul(port);
        if (value == 0 || value > 65535) return std::nullopt;
        options.port = static_cast<std::uint16_t>(value);
    }
    if (options.ip.empty()) return std::nullopt;
    for (const std::string& flag : flags) {
        if (download && flag == "--firmware-gates-from-device")
            options.gatesFromDevice = true;
        else if (flag == "--no")
            options.no = true;
        else if (flag == "--fast")
            options.fast = true;
        else
            return std::nullopt;
    }
    return options;
}

// The program's services on this host, at the gateway's address and port.
class Tool {
public:
    explicit Tool(const Options& options)
        : m_prompt(options.no),
          m_timing(Timing(options)),
          m_net(NetTimingOf(options)),
          m_devices{m_system.Services().search, m_system.Services().raw, m_net},
          m_transport(m_timing),
          m_query(m_net),
          m_rename(m_devices, m_prompt),
          m_services{m_transport, m_query, m_rename, m_clock, m_timing, TransferSettings{}, std::nullopt} {
        if (!options.gatesFromDevice) m_services.assumedFirmware = FirmwareVersion{2, 0};
    }

    EthernetTransferServices& Services() { return m_services; }
    ConsolePrompt& Prompt() { return m_prompt; }
    ConsoleView& View() { return m_view; }

private:
    static TransferTiming Timing(const Options& options) {
        TransferTiming timing;
        timing.devicePort = options.port;
        if (options.fast) {
            using ms = std::chrono::milliseconds;
            timing.requestPause = timing.endSettle = timing.queryPause = ms{0};
            timing.renameSettle = timing.restoreSettle = ms{0};
        }
        return timing;
    }
    static NetTiming NetTimingOf(const Options& options) {
        NetTiming net;
        net.devicePort = options.port;
        if (options.fast) net.dcpSetPause = std::chrono::milliseconds{0};
        return net;
    }

    ConsolePrompt m_prompt;
    ConsoleView m_view;
    TransferTiming m_timing;
    NetTiming m_net;
    SystemDeviceServices m_system;
    DeviceServices m_devices;
    UdpTransferTransport m_transport;
    TransferDeviceQuery m_query;
    TransferStationRename m_rename;
    SteadyMillisecondClock m_clock;
    EthernetTransferServices m_services;
};

std::unique_ptr<Project> NewProject() {
    auto project = std::make_unique<Project>();
    project->m_State.BusType = kBusTypeProfinet;
    ResetProject(*project);
    return project;
}

std::vector<std::string> Flags(int argc, char** argv, int first) {
    return std::vector<std::string>(argv + first, argv + argc);
}

int Download(int argc, char** argv) {
    const auto options = ParseOptions(argv[3], Flags(argc, argv, 4), true);
    if (!options) return Usage();
    Tool tool(*options);
    auto project = NewProject();
    ProjectDocument doc(*project, tool.Prompt());
    doc.SetProjectBuilder([](Project& p, bool) { ResetProject(p); });
    if (!OpenProjectFile(doc, *project, argv[2])) return 1;
    if (!CheckBeforeEthernetDownload(*project, tool.Prompt())) return 1;

    project->m_Device.DeviceIpAddress = options->ip;
    EthernetDownload download(tool.Services(), tool.Prompt(), tool.View());
    if (download.Download(*project) != EthernetDownload::Outcome::Completed) return 1;
    return download.OfferRestart(project->m_Device) ? 0 : 1;
}

int Upload(int argc, char** argv) {
    auto options = ParseOptions(argv[2], Flags(argc, argv, 4), false);
    if (!options) return Usage();
    options->gatesFromDevice = true;
    Tool tool(*options);
    auto open = NewProject();
    // Without a device search the gateway's own addresses are kept, but for the one given here.
    open->m_Device.DeviceIpAddress = options->ip;
    open->m_Device.ClickedDeviceIp = options->ip;
    EthernetUpload upload(tool.Services(), tool.Prompt(), tool.View());
    const EthernetUploadResult result = upload.Upload(*open);
    if (!result.completed) return 1;
    auto uploaded = std::make_unique<Project>(BuildEthernetUploadedProject(result, *NewProject()));
    ProjectDocument doc(*uploaded, tool.Prompt());
    return doc.SaveDocument(argv[3], false) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    SetCurrentCodePage(ProgramCodePage());
    if (argc >= 4 && std::strcmp(argv[1], "download") == 0) return Download(argc, argv);
    if (argc >= 4 && std::strcmp(argv[1], "upload") == 0) return Upload(argc, argv);
    return Usage();
}
