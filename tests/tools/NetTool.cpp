// Test tool for the device network services, without a display: the UDP device query,
// the DCP search, the DCP request frames, and the temporary station rename.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "netservices/DcpFrames.h"
#include "netservices/DcpSearch.h"
#include "netservices/DeviceQuery.h"
#include "netservices/DeviceSelection.h"
#include "netservices/NetTiming.h"
#include "netservices/StationRename.h"
#include "platform/AdapterList.h"
#include "platform/PcapEthernet.h"
#include "platform/PcapSavefile.h"

namespace {

// Exit statuses: 0 when the command did what was asked, 1 when it ran but got no reply, found
// nothing or a step failed, and 2 for a command line the tool cannot take, which every path
// through Usage returns.
constexpr int kOk = 0;
constexpr int kRefused = 1;
constexpr int kBadArguments = 2;

// Prints to stderr and returns kBadArguments, so each argument check can end with a plain return
// of Usage().
int Usage() {
    std::fputs(
        "usage: nettool query IP [--port N]\n"
        "       nettool search [--seconds N] [--interface NAME]\n"
        "       nettool frame identify [--to MAC] [--from MAC] [--pcap FILE]\n"
        "       nettool frame get --to MAC [--from MAC] [--pcap FILE]\n"
        "       nettool frame setip --to MAC IP MASK GATEWAY [--from MAC] [--pcap FILE]\n"
        "       nettool frame setname --to MAC NAME [--from MAC] [--pcap FILE]\n"
        "       nettool rename MAC [--interface NAME]\n"
        "       nettool restore MAC [--interface NAME]\n"
        "rename gives the station a temporary name, as before an exchange with a device a PLC holds;\n"
        "restore does the same and then gives it its name and IP parameters back.\n",
        stderr);
    return kBadArguments;
}

// Words and --options of the command line.
struct Arguments {
    // Positional arguments in order, the command name first.
    std::vector<std::string> words;
    // Each option name at most once, mapped to the argument that followed it.
    std::map<std::string, std::string> options;
};

// argv[0] is skipped. Anything not starting with "--" is a word. An option must be in `allowed`,
// must have a following argument and may appear only once, or the whole line is refused. The next
// argument is taken as the value even when it starts with "--", so "--port --seconds" gives --port
// the value "--seconds".
std::optional<Arguments> Parse(int argc, char** argv, const std::vector<std::string>& allowed) {
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        // rfind at position 0 is a prefix test; a single "-x" counts as a word.
        if (word.rfind("--", 0) != 0) {
            args.words.push_back(word);
            continue;
        }
        bool known = false;
        for (const std::string& a : allowed) known = known || a == word;
        if (!known || i + 1 >= argc || args.options.count(word)) return std::nullopt;
        args.options[word] = argv[++i];
    }
    return args;
}

// Takes only 1 to 6 decimal digits, so atoi cannot overflow an int and signs or spaces are
// refused. Leading zeros pass: "0080" gives 80, while "70000" fails the range 1..65535.
std::optional<int> Number(const std::string& text, int low, int high) {
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int value = std::atoi(text.c_str());
    if (value < low || value > high) return std::nullopt;
    return value;
}

// Messages go to the error stream; questions are answered yes.
class StderrPrompt : public UserPrompt {
public:
    // The id is ignored. YesNo and YesNoCancel get Yes; every other button set, OkCancel included,
    // gets Ok.
    PromptAnswer Ask(int, const std::string& text, PromptButtons buttons) override {
        std::fprintf(stderr, "%s\n", text.c_str());
        return buttons == PromptButtons::YesNo || buttons == PromptButtons::YesNoCancel ? PromptAnswer::Yes
                                                                                        : PromptAnswer::Ok;
    }
};

int Query(const Arguments& args) {
    // Exactly "query IP", and the IP must parse before anything is sent.
    if (args.words.size() != 2 || !ParseIpv4Address(args.words[1])) return Usage();
    NetTiming timing;
    if (args.options.count("--port")) {
        const auto port = Number(args.options.at("--port"), 1, 65535);
        if (!port) return Usage();
        timing.devicePort = static_cast<std::uint16_t>(*port);
    }
    // Without --port the default devicePort of NetTiming is used; the query is tried kQueryTries
    // times.
    const auto reply = DeviceQuery(timing).Ask(args.words[1], kQueryTries);
    if (!reply) {
        std::puts("no reply");
        return kRefused;
    }
    std::printf("device type: %u\n", static_cast<unsigned>(reply->deviceType));
    std::printf("firmware: %u.%u\n", reply->firmwareMajor, reply->firmwareMinor);
    std::printf("MAC address: %s\n", FormatMac(reply->mac).c_str());
    std::printf("IP address: %s\n", FormatIpv4(reply->ip).c_str());
    // Any value other than 1 prints "no".
    std::printf("PLC connected: %s\n", reply->plcConnection == 1 ? "yes" : "no");
    std::printf("remote configuration: %s\n", reply->remoteConfigAllowed ? "allowed" : "not allowed");
    return kOk;
}

// Runs a search for `seconds`, or until `wanted` is listed.
std::vector<DcpDevice> Search(int seconds, const std::string& adapter,
                              const std::optional<MacAddress>& wanted, bool& searched) {
    // Start reports how many captures opened. With none, the search cannot run: its message and
    // each adapter failure go to stderr, and `searched` stays false, so callers can tell "could
    // not search" from "found nothing".
    PcapEthernet raw;
    SystemAdapterList adapters;
    DcpSearch search(raw, adapters);
    search.LimitToAdapter(adapter);
    const SearchStart started = search.Start({});
    searched = started.captures > 0;
    if (!searched) {
        std::fprintf(stderr, "%s\n", SearchMessageText(started.messageId).c_str());
        for (const auto& failure : search.Failures())
            std::fprintf(stderr, "%s: %s\n", failure.adapter.c_str(), failure.message.c_str());
        return {};
    }
    // The deadline is on the steady clock, so wall-clock changes do not shorten or extend the
    // search.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        // With `wanted`, the table is polled every 10 ms and only the matching row is returned as
        // soon as it appears; without it, the search runs the full time.
        if (wanted) {
            const auto rows = search.Table().Snapshot();
            for (const DcpDevice& d : rows)
                if (d.mac == *wanted) {
                    search.Stop();
                    return {d};
                }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    search.Stop();
    // A wanted MAC not seen in time gives an empty list, even if other devices answered.
    if (wanted) return {};
    return search.Table().Snapshot();
}

// Prints one line per device as IP, MAC, station name, gateway and mask. An empty result,
// including a search that could not start, exits 1.
int SearchCommand(const Arguments& args) {
    if (args.words.size() != 1) return Usage();
    int seconds = kSearchTicks;
    if (args.options.count("--seconds")) {
        const auto n = Number(args.options.at("--seconds"), 1, 3600);
        if (!n) return Usage();
        seconds = *n;
    }
    // Search gets an empty name when --interface is not given.
    const std::string adapter = args.options.count("--interface") ? args.options.at("--interface") : "";
    bool searched = false;
    const auto devices = Search(seconds, adapter, std::nullopt, searched);
    for (const DcpDevice& d : devices)
        std::printf("%s %s %s %s %s\n", d.ip.c_str(), d.MacText().c_str(), d.stationName.c_str(),
                    d.gateway.c_str(), d.mask.c_str());
    return devices.empty() ? kRefused : kOk;
}

// --to is required for get, setip and setname. Identify sends to DCP_MULTICAST_MAC when --to is
// absent. Each kind also checks its exact word count, and any mismatch leaves `frame` empty and
// ends in Usage.
int Frame(const Arguments& args) {
    if (args.words.size() < 2) return Usage();
    const std::string& kind = args.words[1];
    MacAddress from{};
    if (args.options.count("--from")) {
        const auto mac = ParseMac(args.options.at("--from"));
        if (!mac) return Usage();
        from = *mac;
    }
    std::optional<MacAddress> to;
    if (args.options.count("--to")) {
        to = ParseMac(args.options.at("--to"));
        if (!to) return Usage();
    }
    std::optional<ByteVector> frame;
    if (kind == "identify" && args.words.size() == 2) {
        frame = BuildDcpIdentifyAllRequest(to.value_or(DCP_MULTICAST_MAC), from);
    } else if (kind == "get" && args.words.size() == 2 && to) {
        frame = BuildDcpGetRequest(*to, from);
    } else if (kind == "setip" && args.words.size() == 5 && to) {
        const auto ip = ParseIpv4Address(args.words[2]);
        const auto mask = ParseIpv4Address(args.words[3]);
        const auto gateway = ParseIpv4Address(args.words[4]);
        if (!ip || !mask || !gateway) return Usage();
        frame = BuildDcpSetIpRequest(*to, from, *ip, *mask, *gateway);
    } else if (kind == "setname" && args.words.size() == 3 && to) {
        frame = BuildDcpSetNameRequest(*to, from, args.words[2]);
    }
    if (!frame) return Usage();
    // Each byte is printed as two uppercase hex digits separated by single spaces, e.g. "0A 1B
    // 2C".
    for (std::size_t i = 0; i < frame->size(); ++i) std::printf(i ? " %02X" : "%02X", (*frame)[i]);
    std::printf("\n");
    // The file is written after the dump, so a write failure still leaves the bytes on stdout and
    // exits 1.
    if (args.options.count("--pcap") && !WritePcapFile(args.options.at("--pcap"), {*frame})) {
        std::fprintf(stderr, "cannot write %s\n", args.options.at("--pcap").c_str());
        return kRefused;
    }
    return kOk;
}

// The device is first found by a search limited to its MAC. The steps then run in order: rename,
// and for restore also the station name and then the IP parameters. The first failing step ends
// the run with 1, and later steps are not tried.
int Rename(const Arguments& args, bool restore) {
    if (args.words.size() != 2) return Usage();
    const auto mac = ParseMac(args.words[1]);
    if (!mac) return Usage();
    const std::string adapter = args.options.count("--interface") ? args.options.at("--interface") : "";
    bool searched = false;
    const auto found = Search(kSearchTicks, adapter, mac, searched);
    if (found.empty()) {
        // When the search could not start, Search has already printed why.
        if (searched) std::puts("no reply");
        return kRefused;
    }
    DeviceState device;
    // The found row fills the DeviceState that the rename steps work on.
    SelectDevice(device, 0, found.front());

    PcapEthernet raw;
    // A new, empty table, not the search result.
    DcpDeviceTable others;
    StderrPrompt prompt;
    StationRename rename(raw, others, prompt, NetTiming{});
    if (!rename.RenameForExchange(device)) return kRefused;
    std::printf("renamed %s\n", rename.SavedStationName().c_str());
    if (!restore) return kOk;
    if (!rename.RestoreStationName(device)) return kRefused;
    std::printf("restored %s\n", rename.SavedStationName().c_str());
    if (!rename.RestoreIpParameters(device)) return kRefused;
    std::printf("restored %s %s %s\n", device.DeviceIpAddress.c_str(), device.SelectedDeviceMask.c_str(),
                device.SelectedDeviceGateway.c_str());
    return kOk;
}

}  // namespace

int main(int argc, char** argv) {
    const auto args = Parse(argc, argv, {"--port", "--seconds", "--interface", "--to", "--from", "--pcap"});
    if (!args || args->words.empty()) return Usage();
    const std::string& command = args->words.front();
    // Each command takes only its own options.
    const std::map<std::string, std::vector<std::string>> options = {
        {"query", {"--port"}},
        {"search", {"--seconds", "--interface"}},
        {"frame", {"--to", "--from", "--pcap"}},
        {"rename", {"--interface"}},
        {"restore", {"--interface"}},
    };
    const auto own = options.find(command);
    if (own == options.end()) return Usage();
    for (const auto& [name, value] : args->options) {
        bool allowed = false;
        for (const std::string& o : own->second) allowed = allowed || o == name;
        if (!allowed) return Usage();
    }
    if (command == "query") return Query(*args);
    if (command == "search") return SearchCommand(*args);
    if (command == "frame") return Frame(*args);
    // Only "rename" and "restore" are left here, since any other name was refused by the table
    // lookup.
    return Rename(*args, command == "restore");
}
