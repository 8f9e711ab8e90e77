/*
 * Listens on loopback and answers HTTP requests from a table of canned replies, counting how often
 * each path is asked for. One thread accepts connections and hands each to a thread of its own,
 * which reads the request head, looks up the path and sends the reply. The test's thread and the
 * connection threads share the routes and hit counts under one mutex. A stop flag, polled in the
 * waiting and long-sending loops, lets the destructor join them all.
 */
#include "shell_promo/TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace TestSupport {
namespace {

// One send may take only part of the data, so this loops until all of it is gone. MSG_NOSIGNAL
// turns a client that hung up into a false return; otherwise SIGPIPE would by default end the test
// process.
bool SendAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

TestHttpServer::TestHttpServer() {
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port; getsockname then reads back which one, for Url.
    addr.sin_port = 0;
    ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(m_listen, 16);
    socklen_t len = sizeof addr;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    m_thread = std::thread([this] { Serve(); });
}

TestHttpServer::~TestHttpServer() {
    m_stop = true;
    // The accepting thread is joined first because it appends to m_connections; after that the
    // list can be walked without it growing.
    if (m_thread.joinable()) m_thread.join();
    for (auto& t : m_connections)
        if (t.joinable()) t.join();
    ::close(m_listen);
}

void TestHttpServer::Route(const std::string& path, Reply reply) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_routes[path] = std::move(reply);
}

std::string TestHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

int TestHttpServer::Hits(const std::string& path) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_hits.find(path);
    return it == m_hits.end() ? 0 : it->second;
}

int TestHttpServer::TotalHits() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    int n = 0;
    for (const auto& [path, hits] : m_hits) n += hits;
    return n;
}

void TestHttpServer::Serve() {
    while (!m_stop) {
        pollfd p{m_listen, POLLIN, 0};
        // The 20 ms timeout bounds how long a quiet listener takes to notice m_stop.
        if (::poll(&p, 1, 20) <= 0) continue;
        const int fd = ::accept(m_listen, nullptr, nullptr);
        if (fd < 0) continue;
        m_connections.emplace_back([this, fd] {
            Handle(fd);
            ::close(fd);
        });
    }
}

void TestHttpServer::Handle(int fd) {
    std::string request;
    char buf[4096];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536 && !m_stop) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return;
        request.append(buf, static_cast<size_t>(n));
    }
    const size_t sp1 = request.find(' ');
    const size_t sp2 = request.find(' ', sp1 + 1);
    if (sp1 == std::string::npos || sp2 == std::string::npos) return;
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the two characters from 4:
    // "/a".
    const std::string path = request.substr(sp1 + 1, sp2 - sp1 - 1);
    Reply reply;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Counted before the lookup, so paths without a route show up in the hits too. The reply
        // is copied out so that slow sending happens without the lock.
        ++m_hits[path];
        auto it = m_routes.find(path);
        if (it == m_routes.end())
            reply = Reply{Reply::Kind::Fixed, 404, "not here", {}};
        else
            reply = it->second;
    }
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nConnection: close\r\n";
    if (!reply.location.empty()) head += "Location: " + reply.location + "\r\n";
    // Endless and trickling answers give no length: they end when the client has had enough.
    if (reply.kind == Reply::Kind::Fixed)
        head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    head += "\r\n";
    if (!SendAll(fd, head.data(), head.size())) return;
    switch (reply.kind) {
        case Reply::Kind::Fixed:
            SendAll(fd, reply.body.data(), reply.body.size());
            break;
        case Reply::Kind::Endless: {
            const std::string chunk(64 * 1024, 'x');
            size_t sent = 0;
            // Stops after 800 chunks (50 MiB) if the client never hangs up.
            while (!m_stop && sent < 50u * 1024u * 1024u && SendAll(fd, chunk.data(), chunk.size()))
                sent += chunk.size();
            break;
        }
        case Reply::Kind::Trickle: {
            // One byte every tenth of a second, for a minute.
            for (int i = 0; i < 600 && !m_stop; ++i) {
                if (!SendAll(fd, "{", 1)) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            break;
        }
    }
}

}  // namespace TestSupport
