// Downloads in the browser: emscripten_fetch, with the desktop's caps, timeouts and scheme
// rules. The browser calls back on the game thread between frames; PollAll only enforces the
// time limits. The browser follows redirects itself and only to http and https; a server the
// page fetches from must allow it with CORS headers.
#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "platform/WebRequest.h"

namespace Host {

struct WebRequestPool {
    using Clock = std::chrono::steady_clock;
    struct Running {
        WebRequest* request;
        Clock::time_point started;
    };
    std::vector<Running> running;

    static WebRequestPool& Get() {
        static WebRequestPool pool;
        return pool;
    }
    static emscripten_fetch_t* FetchOf(WebRequest* r) { return static_cast<emscripten_fetch_t*>(r->m_easy); }
    // Closes the transfer without hearing from it again.
    void Remove(WebRequest* r) {
        if (auto* fetch = FetchOf(r)) {
            r->m_easy = nullptr;
            fetch->userData = nullptr;
            emscripten_fetch_close(fetch);
        }
        std::erase_if(running, [r](const Running& x) { return x.request == r; });
    }
    static WebRequest* RequestOf(emscripten_fetch_t* fetch) {
        return static_cast<WebRequest*>(fetch->userData);
    }

    static void OnSuccess(emscripten_fetch_t* fetch) {
        WebRequest* r = RequestOf(fetch);
        if (!r) return;
        r->m_status = fetch->status;
        WebError error = WebError::None;
        std::string text;
        if (fetch->numBytes > r->m_limits.maxBytes) {
            error = WebError::TooLarge;
            text = "the answer is larger than " + std::to_string(r->m_limits.maxBytes) + " bytes";
        } else if (fetch->status < 200 || fetch->status >= 300) {
            error = WebError::Protocol;
            text = "HTTP status " + std::to_string(fetch->status);
        } else {
            r->m_body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        }
        Get().Remove(r);
        r->Finish(error, std::move(text));
    }
    static void OnError(emscripten_fetch_t* fetch) {
        WebRequest* r = RequestOf(fetch);
        if (!r) return;
        r->m_status = fetch->status;
        // The browser says no more than that there was no good answer (a refused or
        // unreachable server, a name not found, or CORS refusing the page the answer).
        const bool status = fetch->status >= 100 && fetch->status < 600;
        Get().Remove(r);
        if (status)
            r->Finish(WebError::Protocol, "HTTP status " + std::to_string(r->m_status));
        else
            r->Finish(WebError::Connection, fetch->statusText[0] ? fetch->statusText : "no answer");
    }
    static void OnProgress(emscripten_fetch_t* fetch) {
        WebRequest* r = RequestOf(fetch);
        if (!r) return;
        // The cap holds while the answer comes in, whatever size it announced.
        const auto bytes = std::max<std::uint64_t>(fetch->dataOffset + fetch->numBytes, fetch->totalBytes);
        if (bytes <= r->m_limits.maxBytes) return;
        Get().Remove(r);
        r->Finish(WebError::TooLarge,
                  "the answer is larger than " + std::to_string(r->m_limits.maxBytes) + " bytes");
    }
};

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, const WebLimits& limits) {
    std::shared_ptr<WebRequest> r(new WebRequest());
    r->m_url = url;
    r->m_limits = limits;
    if (!IsWebAddress(url)) {
        r->Finish(WebError::BadAddress, "only http and https addresses are fetched");
        return r;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned>(std::max(1L, limits.totalTimeoutMs));
    attr.onsuccess = &WebRequestPool::OnSuccess;
    attr.onerror = &WebRequestPool::OnError;
    attr.onprogress = &WebRequestPool::OnProgress;
    attr.userData = r.get();
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
    if (!fetch) {
        r->Finish(WebError::Connection, "the web client could not start");
        return r;
    }
    if (r->m_done) return r;  // answered or refused at once
    r->m_easy = fetch;
    WebRequestPool::Get().running.push_back({r.get(), WebRequestPool::Clock::now()});
    return r;
}

void WebRequest::PollAll() {
    WebRequestPool& pool = WebRequestPool::Get();
    if (pool.running.empty()) return;
    // The browser's own timeout covers the whole request; this one also holds when the
    // browser is slow to tell.
    const auto now = WebRequestPool::Clock::now();
    std::vector<WebRequest*> late;
    for (const auto& x : pool.running)
        if (now - x.started > std::chrono::milliseconds(x.request->m_limits.totalTimeoutMs))
            late.push_back(x.request);
    for (WebRequest* r : late) {
        pool.Remove(r);
        r->Finish(WebError::Timeout, "no answer in " + std::to_string(r->m_limits.totalTimeoutMs) + " ms");
    }
}

std::size_t WebRequest::RunningCount() {
    return WebRequestPool::Get().running.size();
}

void WebRequest::Detach() {
    WebRequestPool::Get().Remove(this);
}

}  // namespace Host
#endif
