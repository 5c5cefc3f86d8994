// Runs the simulated gateway on 127.0.0.1 and prints every datagram in hex.
//   gateway_sim_main [--port N] [--two-subnet] [--type N] [--firmware MAJOR.MINOR]
//                    [--mac AA:BB:CC:DD:EE:FF] [--plc] [--seconds N]
//                    [--serial] [--gateway-type N] [--long-subnet-replies]
// --serial also answers on a pseudo-terminal (its path is printed) for serialtool;
// --gateway-type is the type byte of the type reply (3 for the PROFINET gateway).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "sim/GatewaySim.h"

namespace {

// Written only by OnSignal and read by the polling loop in main; a volatile std::sig_atomic_t is
// the type a signal handler may write.
volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) {
    g_stop = 1;
}

void Usage() {
    std::fprintf(stderr,
                 "usage: gateway_sim_main [--port N] [--two-subnet] [--type N] [--firmware MAJOR.MINOR]\n"
                 "                        [--mac AA:BB:CC:DD:EE:FF] [--plc] [--seconds N]\n"
                 "                        [--serial] [--gateway-type N] [--long-subnet-replies]\n");
}

// Needs six colon-separated hex fields; %x reads into unsigned, so a field such as "1FF" still
// parses and is refused here rather than cut to a byte. On failure, the fields before the bad one
// have already been written into mac.
bool ParseMac(const char* text, std::array<std::uint8_t, 6>& mac) {
    unsigned b[6];
    if (std::sscanf(text, "%x:%x:%x:%x:%x:%x", &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]) != 6) return false;
    for (int i = 0; i < 6; ++i) {
        if (b[i] > 0xFF) return false;
        mac[i] = static_cast<std::uint8_t>(b[i]);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    sim::Options options;
    // Unlike the Options default of 0, the tool listens on 12200 unless --port is given; with
    // --port 0 the "listening" line shows the port actually bound.
    options.port = 12200;
    long seconds = 0;
    bool serial = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // For the last argument value is null, so an option that needs a value and comes last
        // fails its test and falls through to the usage branch, which returns 2.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--port" && value) {
            // There is no check of the end pointer: text that is not a number gives 0, and values
            // above 65535 wrap in the cast (70000 becomes 4464).
            options.port = static_cast<std::uint16_t>(std::strtoul(value, nullptr, 10));
            ++i;
        } else if (arg == "--two-subnet") {
            options.identity.deviceType = sim::kTypeTwoSubnets;
        } else if (arg == "--type" && value) {
            options.identity.deviceType = static_cast<std::uint32_t>(std::strtoul(value, nullptr, 10));
            ++i;
        } else if (arg == "--firmware" && value) {
            unsigned major = 0, minor = 0;
            // The comma expression prints the usage text and then returns 2.
            if (std::sscanf(value, "%u.%u", &major, &minor) != 2) return Usage(), 2;
            options.identity.firmwareMajor = static_cast<std::uint16_t>(major);
            options.identity.firmwareMinor = static_cast<std::uint16_t>(minor);
            ++i;
        } else if (arg == "--mac" && value) {
            if (!ParseMac(value, options.identity.mac)) return Usage(), 2;
            ++i;
        } else if (arg == "--plc") {
            options.identity.plcConnected = 1;
        } else if (arg == "--serial") {
            serial = true;
        } else if (arg == "--gateway-type" && value) {
            // Only the first byte of typeInfo is replaced; the other seven keep their Options
            // values.
            options.typeInfo[0] = static_cast<std::uint8_t>(std::strtoul(value, nullptr, 10));
            ++i;
        } else if (arg == "--long-subnet-replies") {
            options.extendedSubnetReplies = true;
        } else if (arg == "--seconds" && value) {
            // Zero or a negative count means running until SIGINT or SIGTERM.
            seconds = std::strtol(value, nullptr, 10);
            ++i;
        } else {
            Usage();
            return 2;
        }
    }

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    sim::GatewaySim gateway(options);
    if (!gateway.Start()) {
        // This reports the port that was asked for, because the bind failed and Port() has nothing
        // better to show.
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%u\n", options.port);
        return 1;
    }
    std::printf("listening on 127.0.0.1:%u\n", gateway.Port());
    if (serial) {
        if (!gateway.StartSerial()) {
            std::fprintf(stderr, "cannot open a pseudo-terminal\n");
            return 1;
        }
        std::printf("serial line on %s\n", gateway.SerialPath().c_str());
    }
    std::fflush(stdout);

    // When seconds is 0 or less, end is never consulted because the loop condition short-circuits
    // on seconds <= 0.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::size_t shown = 0;
    // Every 50 ms the whole record is fetched again; shown counts the entries already printed, so
    // each datagram is printed exactly once and in order.
    while (!g_stop && (seconds <= 0 || std::chrono::steady_clock::now() < end)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const auto datagrams = gateway.Datagrams();
        for (; shown < datagrams.size(); ++shown) {
            const sim::Datagram& d = datagrams[shown];
            // A zero peer port is taken to mean the serial front end, which records its datagrams
            // with an empty peer.
            const std::string peer = d.peer.port ? d.peer.ToString() : "serial";
            // "<-" marks a datagram that came in to the gateway, "->" one it sent.
            std::printf("%s %s %s\n", d.direction == sim::Datagram::Direction::In ? "<-" : "->", peer.c_str(),
                        sim::ToHex(d.bytes).c_str());
        }
        std::fflush(stdout);
    }
    // The totals are printed once the loop has ended, by signal or by time limit.
    gateway.Stop();
    std::printf("restarts %d, rejected %d\n", gateway.Restarts(), gateway.Rejected());
    return 0;
}
