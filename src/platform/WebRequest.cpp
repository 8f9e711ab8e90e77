/*
 * The part of a web request that does not depend on the transport: the address check made before a
 * transfer starts, the one place where a request becomes done, and cancelling. Finish only records
 * the outcome; taking the transfer down is left to Detach.
 */
#include "platform/WebRequest.h"

#include <cctype>

namespace Host {

const char* WebErrorName(WebError error) {
    switch (error) {
        case WebError::None:
            return "no error";
        case WebError::BadAddress:
            return "bad address";
        case WebError::Connection:
            return "connection error";
        case WebError::Timeout:
            return "timeout";
        case WebError::Protocol:
            return "protocol error";
        case WebError::TooLarge:
            return "too large";
        case WebError::Redirect:
            return "redirect refused";
    }
    return "unknown error";
}

bool WebRequest::IsWebAddress(const std::string& url) {
    if (url.size() > 4096) return false;
    for (unsigned char ch : url)
        if (ch <= 0x20 || ch == 0x7f) return false;
    std::string head;
    for (size_t i = 0; i < url.size() && i < 8; ++i)
        head += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
    size_t rest = 0;
    if (head.rfind("http://", 0) == 0)
        rest = 7;
    else if (head.rfind("https://", 0) == 0)
        rest = 8;
    else
        return false;
    return url.size() > rest && url[rest] != '/';
}

void WebRequest::Finish(WebError error, std::string text) {
    m_done = true;
    m_error = error;
    m_errorText = std::move(text);
    // A failed request drops what had already arrived, so Body never shows part of an answer.
    if (error != WebError::None) m_body.clear();
}

void WebRequest::Cancel() {
    if (m_done) return;
    Detach();
    Finish(WebError::Connection, "cancelled");
}

WebRequest::~WebRequest() {
    // The pool holds a plain pointer to this object, so it must let go first.
    if (m_easy) Detach();
}

}  // namespace Host
