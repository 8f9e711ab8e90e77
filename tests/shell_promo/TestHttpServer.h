#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the download tests: started by the fixture on a
// free port, stopped (and every connection closed) when it goes. Each path answers with a
// fixed reply; some replies misbehave on purpose, as a hostile server would.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

class TestHttpServer {
public:
    struct Reply {
        enum class Kind { Fixed, Endless, Trickle };
        Kind kind = Kind::Fixed;
        int status = 200;
        std::string body;
        std::string location;  // a redirect's target
    };

    TestHttpServer();
    ~TestHttpServer();

    void Route(const std::string& path, Reply reply);
    void Answer(const std::string& path, std::string body) {
        Route(path, Reply{Reply::Kind::Fixed, 200, std::move(body), {}});
    }
    void Redirect(const std::string& path, std::string location) {
        Route(path, Reply{Reply::Kind::Fixed, 302, {}, std::move(location)});
    }
    std::string Url(const std::string& path) const;
    int Hits(const std::string& path) const;
    int TotalHits() const;

private:
    void Serve();
    void Handle(int fd);

    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::map<std::string, Reply> m_routes;
    std::map<std::string, int> m_hits;
    std::thread m_thread;
    std::vector<std::thread> m_connections;
};

}  // namespace TestSupport
