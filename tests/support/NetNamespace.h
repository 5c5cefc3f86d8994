#pragma once

#include <linux/capability.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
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
