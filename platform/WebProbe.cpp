/*
 * Blocking TCP checks and a minimal HTTP/1.0 GET, built on non-blocking sockets. One steady-clock
 * deadline is computed up front and shared by the connect attempts, the send loop and the receive
 * loop. Every wait is a poll for the milliseconds still left, so the later steps get whatever time
 * the earlier ones left unused. Each connected socket is held in a UniqueFd.
 */
#include "platform/WebProbe.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/UniqueFd.h"

namespace {

using Clock = std::chrono::steady_clock;

struct AddrInfoFree {
    void operator()(addrinfo* p) const { ::freeaddrinfo(p); }
};

int MillisLeft(Clock::time_point deadline) {
    // Rounded up, so a deadline 0.3 ms away gives 1 ms, not 0, which would make poll return at
    // once; a deadline already passed gives 0.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

bool WaitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, MillisLeft(deadline));
        // A signal that interrupts poll restarts the wait with the time then left. A time-out (0)
        // or any other error gives false.
        if (n < 0 && errno == EINTR) continue;
        return n > 0;
    }
}

// A connected non-blocking socket, or -1.
int Connect(const std::string& host, int port, Clock::time_point deadline) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* raw = nullptr;
    // getaddrinfo takes the port as a service string. AF_UNSPEC lets every returned address, IPv4
    // or IPv6, be tried in the resolver's order.
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &raw) != 0) return -1;
    std::unique_ptr<addrinfo, AddrInfoFree> list(raw);
    for (addrinfo* a = list.get(); a; a = a->ai_next) {
        int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) return fd;
        // A non-blocking connect normally reports EINPROGRESS. Writability then means the attempt
        // finished, and SO_ERROR tells success from refusal.
        if (errno == EINPROGRESS && WaitFor(fd, POLLOUT, deadline)) {
            int error = 0;
            socklen_t len = sizeof error;
            if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) == 0 && error == 0) return fd;
        }
        ::close(fd);
        // Once the deadline has passed, the remaining addresses are not tried, since their waits
        // would end at once.
        if (MillisLeft(deadline) == 0) break;
    }
    return -1;
}

}  // namespace

bool CanConnect(const std::string& host, int port, std::chrono::milliseconds timeout) {
    UniqueFd s(Connect(host, port, Clock::now() + timeout));
    return s.get() >= 0;
}

std::optional<std::string> HttpGet(const std::string& host, int port, const std::string& path,
                                   std::chrono::milliseconds timeout, std::size_t maxBytes) {
    const auto deadline = Clock::now() + timeout;
    UniqueFd s(Connect(host, port, deadline));
    if (s.get() < 0) return std::nullopt;

    // HTTP/1.0 with Connection: close lets the end of the stream mark the end of the body, so no
    // Content-Length or chunked decoding is needed.
    const std::string request =
        "GET " + path + " HTTP/1.0\r\nHost: " + host + "\r\nConnection: close\r\n\r\n";
    std::size_t sent = 0;
    while (sent < request.size()) {
        if (!WaitFor(s.get(), POLLOUT, deadline)) return std::nullopt;
        const ssize_t n = ::send(s.get(), request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        // EAGAIN after a positive poll is retried. A zero-byte send or any other error abandons
        // the fetch.
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return std::nullopt;
        sent += static_cast<std::size_t>(n);
    }

    std::string answer;
    char buffer[8192];
    for (;;) {
        if (!WaitFor(s.get(), POLLIN, deadline)) return std::nullopt;
        const ssize_t n = ::recv(s.get(), buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        answer.append(buffer, static_cast<std::size_t>(n));
        // The limit counts headers as well as body. It is checked after each append, so at most
        // one 8192-byte buffer beyond maxBytes is ever held.
        if (answer.size() > maxBytes) return std::nullopt;
    }

    const auto headerEnd = answer.find("\r\n\r\n");
    if (headerEnd == std::string::npos) return std::nullopt;
    const auto lineEnd = answer.find("\r\n");
    const std::string status = answer.substr(0, lineEnd);
    // "HTTP/1.1 200 OK" passes, because characters 8..11 are " 200". Any other code, a redirect
    // included, gives nothing.
    if (status.rfind("HTTP/1.", 0) != 0 || status.size() < 12 || status.compare(8, 4, " 200") != 0)
        return std::nullopt;
    return answer.substr(headerEnd + 4);
}

std::optional<std::string> FetchSitePage(const SiteAddress& site, const std::string& url) {
    if (site.scheme != "http" || url.rfind(site.base, 0) != 0) return std::nullopt;
    return HttpGet(site.host, site.port, url.substr(site.base.size()), kWebTimeout, kMaxSitePageBytes);
}
