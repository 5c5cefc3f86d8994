/*
 * Tests the web helpers. ParseSiteAddress splits an http or https address into scheme, host, port
 * and a base without a path, and the page URL builders append fixed paths to that base. CanConnect
 * and HttpGet run against LoopbackServer, a one-shot local server that keeps the request it
 * received so the test can check what was sent. FetchSitePage combines the two and fetches only
 * http pages on the parsed site.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "platform/SiteAddress.h"
#include "platform/WebProbe.h"

namespace {

using namespace std::chrono_literals;

// The default port follows the scheme (80 or 443), and an explicit port is kept. The base drops
// any path or trailing slash. Refused inputs: no scheme, a scheme other than http or https, an
// empty host, port 0, a port above 65535, a port with non-digits, a host with a space, and a user
// part.
TEST(SiteAddress, ParsesSchemeHostAndPort) {
    struct Case {
        const char* text;
        bool ok;
        const char* scheme;
        const char* host;
        int port;
        const char* base;
    } cases[] = {
        {"http://example.com", true, "http", "example.com", 80, "http://example.com"},
        {"https://example.com/", true, "https", "example.com", 443, "https://example.com"},
        {"http://127.0.0.1:8080/any/path", true, "http", "127.0.0.1", 8080, "http://127.0.0.1:8080"},
        {"", false, "", "", 0, ""},
        {"example.com", false, "", "", 0, ""},
        {"ftp://example.com", false, "", "", 0, ""},
        {"http://", false, "", "", 0, ""},
        {"http://host:0", false, "", "", 0, ""},
        {"http://host:65536", false, "", "", 0, ""},
        {"http://host:8x", false, "", "", 0, ""},
        {"http://ho st", false, "", "", 0, ""},
        {"http://user@host", false, "", "", 0, ""},
    };
    for (const Case& c : cases) {
        const auto site = ParseSiteAddress(c.text);
        ASSERT_EQ(site.has_value(), c.ok) << c.text;
        if (!site) continue;
        EXPECT_EQ(site->scheme, c.scheme);
        EXPECT_EQ(site->host, c.host);
        EXPECT_EQ(site->port, c.port);
        EXPECT_EQ(site->base, c.base);
    }
}

// Each URL is the base plus a fixed path. The base never ends in a slash, so every path starts
// with one.
TEST(SiteAddress, PagesOnTheSite) {
    const SiteAddress site = *ParseSiteAddress("https://www.example.com");
    EXPECT_EQ(NewsPageUrl(site), "https://www.example.com/advertising_bottom/Corvalis.html");
    EXPECT_EQ(ProductsUrl(site), "https://www.example.com/Products/PROFINET/");
    EXPECT_EQ(ProductPageUrl(site, 0),
              "https://www.example.com/Products/PROFINET/Modbus_to_PROFINET/QR850-XT-3SP.html");
    EXPECT_EQ(ProductPageUrl(site, 1),
              "https://www.example.com/Products/PROFINET/Modbus_to_PROFINET/QR850-XT-SP.html");
    EXPECT_EQ(SplashPageUrl(site), "https://www.example.com/advertising_img/Pendralis.html");
}

// A one-shot TCP server on 127.0.0.1 that answers the first connection with `reply`.
class LoopbackServer {
public:
    // Binding port 0 lets the system choose a free port, which getsockname reads back for port().
    // listen runs before the constructor returns, so a client connecting afterwards is queued even
    // before the thread reaches accept.
    explicit LoopbackServer(std::string reply) : m_reply(std::move(reply)) {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        ::listen(m_fd, 1);
        // The thread serves a single connection. It reads once (up to 2048 bytes), stores that in
        // request before sending the reply, then closes. So request is filled by the time the
        // client has the answer, and the client sees end of stream after the reply.
        m_thread = std::thread([this] {
            const int client = ::accept(m_fd, nullptr, nullptr);
            // accept fails when the destructor shuts the socket down with no client having come;
            // the thread then just ends.
            if (client < 0) return;
            char buffer[2048];
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n > 0) request.assign(buffer, static_cast<size_t>(n));
            ::send(client, m_reply.data(), m_reply.size(), MSG_NOSIGNAL);
            ::close(client);
        });
    }
    // Shutting the socket down wakes an accept still blocked when no client connected, so join
    // does not hang.
    ~LoopbackServer() {
        ::shutdown(m_fd, SHUT_RDWR);
        ::close(m_fd);
        m_thread.join();
    }
    int port() const { return m_port; }
    std::string request;

private:
    std::string m_reply;
    int m_fd = -1;
    int m_port = 0;
    std::thread m_thread;
};

// A port on 127.0.0.1 where nothing listens.
int ClosedPort() {
    // Binding port 0 and closing at once yields a port that has just become free, so a connect to
    // it is refused unless something else takes it meanwhile.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// A listening server counts as reachable even though it sends nothing back.
TEST(WebProbe, ConnectsOnlyWhereSomethingListens) {
    LoopbackServer server("");
    EXPECT_TRUE(CanConnect("127.0.0.1", server.port(), 2s));
    EXPECT_FALSE(CanConnect("127.0.0.1", ClosedPort(), 2s));
}

// HttpGet returns only the text after the blank line that ends the headers, and it must send an
// HTTP/1.0 request line followed by a Host header naming the host given. The final 1000 is the
// size limit that the next test exceeds.
TEST(WebProbe, GetReturnsTheBodyOfAnOkAnswer) {
    LoopbackServer server("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n<html>online</html>");
    const auto body = HttpGet("127.0.0.1", server.port(), "/advertising_bottom/Corvalis.html", 2s, 1000);
    ASSERT_TRUE(body.has_value());
    EXPECT_EQ(*body, "<html>online</html>");
    EXPECT_EQ(
        server.request.rfind("GET /advertising_bottom/Corvalis.html HTTP/1.0\r\nHost: 127.0.0.1\r\n", 0), 0u);
}

// No value comes back for a non-200 status, a 2000-byte body over the 1000 limit, a reply with no
// status line, or a port with no listener.
TEST(WebProbe, GetRefusesErrorsAndOversizedAnswers) {
    {
        LoopbackServer server("HTTP/1.1 404 Not Found\r\n\r\nmissing");
        EXPECT_FALSE(HttpGet("127.0.0.1", server.port(), "/", 2s, 1000));
    }
    {
        LoopbackServer server("HTTP/1.1 200 OK\r\n\r\n" + std::string(2000, 'x'));
        EXPECT_FALSE(HttpGet("127.0.0.1", server.port(), "/", 2s, 1000));
    }
    {
        LoopbackServer server("garbage");
        EXPECT_FALSE(HttpGet("127.0.0.1", server.port(), "/", 2s, 1000));
    }
    EXPECT_FALSE(HttpGet("127.0.0.1", ClosedPort(), "/", 2s, 1000));
}

// The request line shows that the path sent is the page URL with the site's base removed.
TEST(WebProbe, SitePagesComeOnlyFromAnHttpSite) {
    LoopbackServer server("HTTP/1.0 200 OK\r\n\r\n<html>splash</html>");
    const SiteAddress http = *ParseSiteAddress("http://127.0.0.1:" + std::to_string(server.port()));
    EXPECT_EQ(FetchSitePage(http, SplashPageUrl(http)), "<html>splash</html>");
    EXPECT_EQ(server.request.rfind("GET /advertising_img/Pendralis.html HTTP/1.0\r\n", 0), 0u);

    // Our browser has no secure transport, and an address off the site is not fetched.
    const SiteAddress https = *ParseSiteAddress("https://127.0.0.1:" + std::to_string(server.port()));
    EXPECT_FALSE(FetchSitePage(https, SplashPageUrl(https)));
    EXPECT_FALSE(FetchSitePage(http, "http://127.0.0.2/advertising_img/Pendralis.html"));
}

}  // namespace
