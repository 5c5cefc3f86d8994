/*
 * Creates two network namespaces joined by a veth link by running ip through std::system, and
 * deletes them again when the pair is destroyed. Names combine the process id with a process-wide
 * counter, so pairs from parallel test processes and repeated pairs within one process get
 * distinct names. Setup stops at the first failing command and keeps its text in m_error, while
 * the destructor deletes both namespaces whatever happened. RunInNamespace enters the namespace on
 * a new thread, so the caller's own thread keeps its namespace.
 */
#include "sim/NetNamespace.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <thread>

namespace {

// Counts pairs made in this process so that each pair gets its own names.
std::atomic<int> g_pairs{0};

}  // namespace

std::string VethPair::Unavailable() {
    if (::geteuid() != 0) return "creating network namespaces needs root (CI runs the tests as root)";
    if (std::system("ip -V >/dev/null 2>&1") != 0) return "the ip command (iproute2) is not installed";
    return {};
}

bool VethPair::Run(const std::string& command) {
    // Output is discarded; only the first failing command is kept in m_error.
    if (std::system((command + " >/dev/null 2>&1").c_str()) == 0) return true;
    if (m_error.empty()) m_error = "failed: " + command;
    return false;
}

VethPair::VethPair() {
    const int n = g_pairs++;
    const std::string id = std::to_string(::getpid()) + "-" + std::to_string(n);
    m_near = "brk-" + id + "-near";
    m_far = "brk-" + id + "-far";
    // Interface names have at most 15 characters.
    const std::string tag = std::to_string(::getpid() % 100000) + "x" + std::to_string(n % 100);
    m_nearIf = "bkn" + tag;
    m_farIf = "bkf" + tag;
    // The && chain stops at the first command that fails, leaving the later steps undone.
    Run("ip netns add " + m_near) && Run("ip netns add " + m_far) &&
        Run("ip link add " + m_nearIf + " netns " + m_near + " type veth peer name " + m_farIf + " netns " +
            m_far) &&
        Run("ip -n " + m_near + " addr add " + NearAddress() + "/24 dev " + m_nearIf) &&
        Run("ip -n " + m_far + " addr add " + FarAddress() + "/24 dev " + m_farIf) &&
        Run("ip -n " + m_near + " link set " + m_nearIf + " up") &&
        Run("ip -n " + m_far + " link set " + m_farIf + " up") &&
        Run("ip -n " + m_near + " link set lo up") && Run("ip -n " + m_far + " link set lo up");
}

VethPair::~VethPair() {
    // Removing a namespace removes its end of the link; the other end goes with it.
    for (const std::string& name : {m_near, m_far})
        if (std::system(("ip netns del " + name + " >/dev/null 2>&1").c_str()) != 0) {
            // Already gone, or never made.
        }
}

bool EnterNamespace(const std::string& name) {
    const std::string path = "/run/netns/" + name;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // setns with CLONE_NEWNET moves only the calling thread.
    const bool entered = ::setns(fd, CLONE_NEWNET) == 0;
    ::close(fd);
    return entered;
}

bool RunInNamespace(const std::string& name, const std::function<void()>& fn) {
    bool entered = false;
    // The namespace change ends with this thread; fn runs only if the thread entered.
    std::thread worker([&] {
        entered = EnterNamespace(name);
        if (entered) fn();
    });
    worker.join();
    return entered;
}
