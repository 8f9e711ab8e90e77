/*
 * Sends each log line to every live capture and, if echo allows, to stderr. The capture list, echo
 * switch, echo level and content error count are shared by the whole process. A LogCapture adds
 * itself to the list when built and leaves it when destroyed, and Write fills its lines directly.
 */
#include "platform/Log.h"

#include <algorithm>
#include <cstdio>

namespace Host {
namespace {
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}
LogLevel g_echoLevel = LogLevel::Info;
size_t g_contentErrors = 0;
bool g_echo = true;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}
}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}
void Log::ContentError(std::string_view text) {
    // Counted whether or not the line is echoed, so a silencing capture does not hide it from the
    // total.
    ++g_contentErrors;
    Write(LogLevel::Error, text);
}
size_t Log::ContentErrorCount() {
    return g_contentErrors;
}
void Log::ResetContentErrorCount() {
    g_contentErrors = 0;
}
void Log::SetEchoLevel(LogLevel level) {
    g_echoLevel = level;
}

void Log::Write(LogLevel level, std::string_view text) {
    for (LogCapture* c : Captures()) c->m_lines.push_back({level, std::string(text)});
    // Relies on LogLevel being declared in rising severity.
    if (g_echo && level >= g_echoLevel) {
        // A string_view need not end in a null byte, so the length is passed as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
}

LogCapture::LogCapture(bool echo) : m_previousEcho(g_echo) {
    // The list holds a raw pointer, which the destructor must remove before the object goes away.
    Captures().push_back(this);
    g_echo = echo;
}

LogCapture::~LogCapture() {
    auto& c = Captures();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
    // Restores the switch saved at construction, so nested captures must end in reverse order for
    // the outer setting to return.
    g_echo = m_previousEcho;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& l : m_lines)
        if (l.level == level) out.push_back(l.text);
    return out;
}

bool LogCapture::Contains(std::string_view fragment) const {
    // An empty fragment matches any line, so the result is then false only when nothing was
    // captured.
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(m_lines.begin(), m_lines.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

size_t LogCapture::Count(LogLevel level) const {
    return static_cast<size_t>(
        std::count_if(m_lines.begin(), m_lines.end(), [&](const LogLine& l) { return l.level == level; }));
}

}  // namespace Host
