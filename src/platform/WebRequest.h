#pragma once
// Downloads over HTTP: libcurl's multi interface, driven once per frame by the world's tick,
// so no frame waits on the network and no thread is started. Only http and https are
// spoken, on the first request and on every redirect; every answer has a size cap and every
// request a connect and a total timeout. A routine waits for one like this:
//
//   auto request = Host::WebRequest::Get(url, limits);
//   co_await Host::WaitUntil([request] { return request->IsDone(); });
//   if (request->Error() == Host::WebError::None) Use(request->Body());
#include <cstddef>
#include <memory>
#include <string>

namespace Host {

enum class WebError {
    None,
    BadAddress,  // not an http or https address
    Connection,  // no answer: refused, unreachable, name not found, broken off
    Timeout,     // the connect or the total timeout ran out
    Protocol,    // an answer, but not a good one: an HTTP error status or a broken reply
    TooLarge,    // the answer grew past its cap
    Redirect,    // a redirect to another scheme, or too many redirects
};

// "connection error", "timeout", ... for log lines.
const char* WebErrorName(WebError error);

struct WebLimits {
    std::size_t maxBytes = 4u * 1024u * 1024u;
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 20000;
    long maxRedirects = 3;
};

class WebRequest {
public:
    // Starts a GET at once; a bad address gives a request that is already done with its error.
    static std::shared_ptr<WebRequest> Get(const std::string& url, const WebLimits& limits = {});
    // Advances every running request; the world calls it once per frame.
    static void PollAll();
    static std::size_t RunningCount();
    // True for an address the client will fetch: http:// or https:// and a host.
    static bool IsWebAddress(const std::string& url);

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    bool IsDone() const { return m_done; }
    WebError Error() const { return m_error; }
    const std::string& ErrorText() const { return m_errorText; }
    long Status() const { return m_status; }
    const std::string& Body() const { return m_body; }
    const std::string& Url() const { return m_url; }
    // Stops the transfer; the request is done with a connection error.
    void Cancel();

private:
    WebRequest() = default;
    struct Impl;
    void Finish(WebError error, std::string text);
    // Stops the transfer, if one runs, without hearing from it again (each transport's own).
    void Detach();
    static std::size_t OnData(char* data, std::size_t size, std::size_t count, void* self);

    std::string m_url;
    WebLimits m_limits;
    std::string m_body;
    bool m_done = false;
    bool m_overflow = false;
    WebError m_error = WebError::None;
    std::string m_errorText;
    long m_status = 0;
    void* m_easy = nullptr;
    friend struct WebRequestPool;
};

}  // namespace Host
