#include "platform/http.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// A server on 127.0.0.1 for one request: it keeps what was asked and sends
// the reply it was given, or nothing when the reply is empty. Every wait is
// bounded, so a failing test ends.
class OneRequestServer {
public:
    explicit OneRequestServer(std::string reply) : m_reply(std::move(reply)) {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_listener, 1) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            ADD_FAILURE() << "no loopback server";
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~OneRequestServer() {
        m_thread.join();
        ::close(m_listener);
    }

    std::string Url(const char* path = "/") const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    // Read only after the request returned.
    const std::string& Request() const { return m_request; }

private:
    static bool Ready(int fd, int ms) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, ms) == 1;
    }

    void Serve() {
        if (!Ready(m_listener, 10000))
            return;
        const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            return;
        char chunk[1024];
        while (m_request.find("\r\n\r\n") == std::string::npos && Ready(client, 10000)) {
            const ssize_t n = ::read(client, chunk, sizeof chunk);
            if (n <= 0)
                break;
            m_request.append(chunk, static_cast<size_t>(n));
        }
        if (m_reply.empty()) {
            Ready(client, 10000); // silent until the client gives up
        } else {
            [[maybe_unused]] ssize_t sent =
                ::send(client, m_reply.data(), m_reply.size(), MSG_NOSIGNAL);
        }
        ::close(client);
    }

    std::string m_reply;
    std::string m_request;
    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
};

std::string Reply(const char* status, const std::string& body) {
    return std::string("HTTP/1.1 ") + status +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
           body;
}

} // namespace

TEST(HttpTest, AnswerWithStatusAndBody) {
    OneRequestServer server(Reply("200 OK", "10.1.2.3"));
    const HttpResponse response = HttpGet(server.Url("/echo").c_str());
    EXPECT_TRUE(response.completed) << response.error;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "10.1.2.3");
    EXPECT_FALSE(response.truncated);
    EXPECT_EQ(server.Request().rfind("GET /echo HTTP/1.1\r\n", 0), 0u) << server.Request();
    EXPECT_NE(server.Request().find("Cache-Control: no-cache\r\n"), std::string::npos);
    EXPECT_EQ(server.Request().find("User-Agent"), std::string::npos);
}

TEST(HttpTest, ErrorStatusIsAnAnswer) {
    OneRequestServer server(Reply("404 Not Found", "<html>missing</html>"));
    const HttpResponse response = HttpGet(server.Url().c_str());
    EXPECT_TRUE(response.completed);
    EXPECT_EQ(response.status, 404);
}

TEST(HttpTest, BodyIsCutAtTheLimit) {
    OneRequestServer server(Reply("200 OK", std::string(100000, 'a')));
    HttpGetOptions options;
    options.maxBytes = 32;
    const HttpResponse response = HttpGet(server.Url().c_str(), options);
    EXPECT_TRUE(response.completed) << response.error;
    EXPECT_EQ(response.body, std::string(32, 'a'));
    EXPECT_TRUE(response.truncated);
}

TEST(HttpTest, SilentServerTimesOut) {
    OneRequestServer server("");
    HttpGetOptions options;
    options.timeoutMs = 300;
    const auto start = std::chrono::steady_clock::now();
    const HttpResponse response = HttpGet(server.Url().c_str(), options);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_FALSE(response.completed);
    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.error.IsEmpty());
}

TEST(HttpTest, OnlyWebAddressesAreFetched) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "not a url", ""}) {
        const HttpResponse response = HttpGet(url);
        EXPECT_FALSE(response.completed) << url;
        EXPECT_TRUE(response.body.empty()) << url;
    }
}

TEST(HttpTest, ClosedPortGivesNoAnswer) {
    // A port that was just free and has nobody listening.
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
    ::close(probe);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
    const HttpResponse response = HttpGet(url.c_str());
    EXPECT_FALSE(response.completed);
    EXPECT_FALSE(response.error.IsEmpty());
}
