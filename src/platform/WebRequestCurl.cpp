// Downloads on the desktop: libcurl.
#ifndef __EMSCRIPTEN__
#include "platform/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace Host {

// Every running request, and the one multi handle that drives them.
struct WebRequestPool {
    CURLM* multi = nullptr;
    // Not owners: a request leaves the list through Remove, when its transfer ends, when it is
    // cancelled or when it is destroyed, so a pointer in here is to a live object.
    std::vector<WebRequest*> running;

    static WebRequestPool& Get() {
        static WebRequestPool pool;
        return pool;
    }
    CURLM* Multi() {
        // Made on the first valid request. If curl_multi_init fails, the pointer stays null and
        // the next request tries again.
        if (!multi) {
            curl_global_init(CURL_GLOBAL_DEFAULT);
            multi = curl_multi_init();
        }
        return multi;
    }
    // The easy handle has to leave the multi handle before it is cleaned up. With m_easy cleared,
    // a second call finds nothing left to free.
    void Remove(WebRequest* r) {
        if (r->m_easy) {
            curl_multi_remove_handle(multi, static_cast<CURL*>(r->m_easy));
            curl_easy_cleanup(static_cast<CURL*>(r->m_easy));
            r->m_easy = nullptr;
        }
        std::erase(running, r);
    }
};

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, const WebLimits& limits) {
    // The constructor is private, so std::make_shared cannot reach it.
    std::shared_ptr<WebRequest> r(new WebRequest());
    r->m_url = url;
    r->m_limits = limits;
    if (!IsWebAddress(url)) {
        r->Finish(WebError::BadAddress, "only http and https addresses are fetched");
        return r;
    }
    WebRequestPool& pool = WebRequestPool::Get();
    CURL* easy = curl_easy_init();
    // Multi() has to run before pool.multi is used below, as it is what creates the handle.
    if (!easy || !pool.Multi()) {
        if (easy) curl_easy_cleanup(easy);
        r->Finish(WebError::Connection, "the web client could not start");
        return r;
    }
    // libcurl keeps its own copy of the string, so `url` need not outlive this call.
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // The scheme rule holds for redirects too: a server cannot send us to file: or elsewhere.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, limits.maxRedirects);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    // Refuses an answer whose announced length is already over the cap; OnData catches those that
    // announce none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    // Keeps libcurl from using signals for its timeouts, as a signal would reach the whole
    // process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Duskmoor");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::OnData);
    // OnData gets the request through this pointer, and PollAll gets it back through
    // CURLOPT_PRIVATE. Neither keeps the request alive, so dropping the last shared_ptr ends the
    // transfer.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, r.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, r.get());
    // On failure m_easy is still null, so the destructor will not try to detach a transfer that
    // never joined the pool.
    if (curl_multi_add_handle(pool.multi, easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        r->Finish(WebError::Connection, "the web client could not start");
        return r;
    }
    r->m_easy = easy;
    pool.running.push_back(r.get());
    return r;
}

std::size_t WebRequest::OnData(char* data, std::size_t size, std::size_t count, void* self) {
    auto* r = static_cast<WebRequest*>(self);
    const std::size_t n = size * count;
    // An answer exactly at the cap passes: with the default 4194304 bytes, the byte after that is
    // the one that stops it.
    if (r->m_body.size() + n > r->m_limits.maxBytes) {
        // Returning short stops the transfer; the cap is checked while reading, so a huge
        // answer never sits in memory.
        r->m_overflow = true;
        return 0;
    }
    r->m_body.append(data, n);
    return n;
}

void WebRequest::PollAll() {
    WebRequestPool& pool = WebRequestPool::Get();
    if (pool.running.empty()) return;
    int still = 0;
    // Does what can be done without waiting; OnData is called from inside here.
    curl_multi_perform(pool.multi, &still);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(pool.multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // The message belongs to libcurl and is no longer valid once its handle is removed, so
        // what is needed from it is copied out before Remove.
        CURL* easy = msg->easy_handle;
        const CURLcode code = msg->data.result;
        WebRequest* r = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&r));
        if (!r) continue;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        r->m_status = status;
        WebError error = WebError::None;
        std::string text;
        if (code != CURLE_OK) {
            text = curl_easy_strerror(code);
            switch (code) {
                case CURLE_OPERATION_TIMEDOUT:
                    error = WebError::Timeout;
                    break;
                case CURLE_FILESIZE_EXCEEDED:
                    error = WebError::TooLarge;
                    break;
                case CURLE_WRITE_ERROR:
                    // The short return from OnData comes back as a write error, and m_overflow
                    // tells that case from a real one.
                    error = r->m_overflow ? WebError::TooLarge : WebError::Connection;
                    break;
                case CURLE_TOO_MANY_REDIRECTS:
                case CURLE_UNSUPPORTED_PROTOCOL:
                    error = WebError::Redirect;
                    break;
                case CURLE_COULDNT_RESOLVE_HOST:
                case CURLE_COULDNT_CONNECT:
                case CURLE_RECV_ERROR:
                case CURLE_SEND_ERROR:
                case CURLE_GOT_NOTHING:
                case CURLE_PARTIAL_FILE:
                    error = WebError::Connection;
                    break;
                default:
                    // What is not listed lands here, a failed TLS handshake for example.
                    error = WebError::Protocol;
                    break;
            }
        } else if (status < 200 || status >= 300) {
            // To libcurl a 404 is a completed transfer with CURLE_OK, so the status has to be
            // checked separately.
            error = WebError::Protocol;
            text = "HTTP status " + std::to_string(status);
        }
        // Removed before it is marked done, so a finished request is out of RunningCount and holds
        // no handle.
        pool.Remove(r);
        r->Finish(error, std::move(text));
    }
}

std::size_t WebRequest::RunningCount() {
    return WebRequestPool::Get().running.size();
}

// Serves Cancel and the destructor. Unlike PollAll it sets no outcome, which is why Cancel calls
// Finish itself.
void WebRequest::Detach() {
    WebRequestPool::Get().Remove(this);
}

}  // namespace Host
#endif
