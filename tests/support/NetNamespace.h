#pragma once

#include <fcntl.h>
#include <linux/capability.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

// Runs `body` on a thread of its own inside a new network namespace that holds only
// its loopback adapter, up. The namespace goes away with the thread, also when the
// body fails. Returns an empty text, or why the namespace could not be made (the
// caller skips then).
inline std::string RunInNetworkNamespace(const std::function<void()>& body) {
    std::string failure;
    std::thread thread([&] {
        if (::unshare(CLONE_NEWNET) != 0) {
            failure = std::string("cannot make a network namespace (needs root): ") + std::strerror(errno);
            return;
        }
        const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        ifreq request{};
        std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
        const bool up = fd >= 0 && ::ioctl(fd, SIOCGIFFLAGS, &request) == 0 &&
                        (request.ifr_flags |= IFF_UP, ::ioctl(fd, SIOCSIFFLAGS, &request) == 0);
        if (fd >= 0) ::close(fd);
        if (!up) {
            failure = std::string("cannot bring up the namespace's loopback: ") + std::strerror(errno);
            return;
        }
        body();
    });
    thread.join();
    return failure;
}

// Sets an IPv4 sysctl (such as "ping_group_range") of the calling thread's network
// namespace; false when it cannot be written.
inline bool SetIpv4Sysctl(const std::string& name, const std::string& value) {
    std::ofstream file("/proc/sys/net/ipv4/" + name);
    file << value;
    file.flush();
    return static_cast<bool>(file);
}

// Takes CAP_NET_RAW out of the calling thread's effective capabilities.
inline bool DropNetRawCapability() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0) return false;
    data[CAP_NET_RAW / 32].effective &= ~(1u << (CAP_NET_RAW % 32));
    return ::syscall(SYS_capset, &header, data) == 0;
}

// Moves the calling thread into a named namespace; false when it cannot.
inline bool EnterNamespace(const std::string& name) {
    const std::string path = "/run/netns/" + name;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool entered = ::setns(fd, CLONE_NEWNET) == 0;
    ::close(fd);
    return entered;
}

// Runs fn on a thread inside the named namespace and waits for it; false when the thread
// could not enter (fn did not run).
inline bool RunInNamespace(const std::string& name, const std::function<void()>& fn) {
    bool entered = false;
    std::thread worker([&] {
        entered = EnterNamespace(name);
        if (entered) fn();
    });
    worker.join();
    return entered;
}

// Keeps the calling thread in a named namespace while it lives, then takes it home: the
// sockets it opens meanwhile stay in that namespace. For a test's own thread (a window's
// socket opened on the user-interface thread); a worker better uses RunInNamespace.
class NamespaceVisit {
public:
    explicit NamespaceVisit(const std::string& name)
        : m_home(::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC)) {
        m_entered = m_home >= 0 && EnterNamespace(name);
    }
    ~NamespaceVisit() {
        if (m_home < 0) return;
        if (m_entered && ::setns(m_home, CLONE_NEWNET) != 0)
            std::abort();  // the test would go on in the wrong place
        ::close(m_home);
    }
    NamespaceVisit(const NamespaceVisit&) = delete;
    NamespaceVisit& operator=(const NamespaceVisit&) = delete;

    bool Entered() const { return m_entered; }

private:
    int m_home;
    bool m_entered = false;
};

// Two named network namespaces joined by a veth pair, made for one test and removed with
// it (also when the test fails). Raw frames and broadcasts of a test stay inside them.
class VethPair {
public:
    // Empty when this process may create namespaces; otherwise the reason it may not.
    static std::string Unavailable() {
        if (::geteuid() != 0) return "creating network namespaces needs root (CI runs the tests as root)";
        if (std::system("ip -V >/dev/null 2>&1") != 0) return "the ip command (iproute2) is not installed";
        return {};
    }

    VethPair() {
        static std::atomic<int> pairs{0};
        const int n = pairs++;
        const std::string id = std::to_string(::getpid()) + "-" + std::to_string(n);
        m_near = "brk-" + id + "-near";
        m_far = "brk-" + id + "-far";
        // Interface names have at most 15 characters.
        const std::string tag = std::to_string(::getpid() % 100000) + "x" + std::to_string(n % 100);
        m_nearIf = "bkn" + tag;
        m_farIf = "bkf" + tag;
        Run("ip netns add " + m_near) && Run("ip netns add " + m_far) &&
            Run("ip link add " + m_nearIf + " netns " + m_near + " type veth peer name " + m_farIf +
                " netns " + m_far) &&
            Run("ip -n " + m_near + " addr add " + NearAddress() + "/24 dev " + m_nearIf) &&
            Run("ip -n " + m_far + " addr add " + FarAddress() + "/24 dev " + m_farIf) &&
            Run("ip -n " + m_near + " link set " + m_nearIf + " up") &&
            Run("ip -n " + m_far + " link set " + m_farIf + " up") &&
            Run("ip -n " + m_near + " link set lo up") && Run("ip -n " + m_far + " link set lo up");
    }
    ~VethPair() {
        // Removing a namespace removes its end of the link; the other end goes with it.
        for (const std::string& name : {m_near, m_far})
            if (std::system(("ip netns del " + name + " >/dev/null 2>&1").c_str()) != 0) {
                // Already gone, or never made.
            }
    }
    VethPair(const VethPair&) = delete;
    VethPair& operator=(const VethPair&) = delete;

    // Empty when both namespaces and the link are up; otherwise what failed.
    const std::string& Error() const { return m_error; }

    const std::string& NearNamespace() const { return m_near; }
    const std::string& FarNamespace() const { return m_far; }
    const std::string& NearInterface() const { return m_nearIf; }
    const std::string& FarInterface() const { return m_farIf; }
    // A default route out of the near side through the link, so that a broadcast to
    // 255.255.255.255 sent there has a way out (to the far side only).
    bool RouteNearThroughLink() { return Run("ip -n " + m_near + " route add default dev " + m_nearIf); }

    std::string NearAddress() const { return "10.77.0.1"; }
    std::string FarAddress() const { return "10.77.0.2"; }

private:
    bool Run(const std::string& command) {
        if (std::system((command + " >/dev/null 2>&1").c_str()) == 0) return true;
        if (m_error.empty()) m_error = "failed: " + command;
        return false;
    }

    std::string m_near, m_far, m_nearIf, m_farIf;
    std::string m_error;
};
