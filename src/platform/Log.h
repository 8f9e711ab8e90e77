#pragma once
// The host's debug log: info, warning and error lines. Tests capture it with LogCapture.
#include <string>
#include <string_view>
#include <vector>

namespace Host {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // An error in the game's content (anything under the resources root): logged as an
    // error line and counted, so that a headless or walkthrough run can fail on a typo. A
    // recovered save file is not content and goes through Error.
    static void ContentError(std::string_view text);
    static size_t ContentErrorCount();
    static void ResetContentErrorCount();

    // Lines below this level are not echoed to stderr (captures still see every line).
    static void SetEchoLevel(LogLevel level);
};

// Records every line written while it is alive. Captures nest; the innermost one and all
// outer ones see each line. Echo to stderr can be silenced for the capture's lifetime.
class LogCapture {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return m_lines; }
    std::vector<std::string> Texts(LogLevel level) const;
    std::vector<std::string> Errors() const { return Texts(LogLevel::Error); }
    std::vector<std::string> Warnings() const { return Texts(LogLevel::Warning); }
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    size_t Count(LogLevel level) const;
    void Clear() { m_lines.clear(); }

private:
    friend class Log;
    std::vector<LogLine> m_lines;
    bool m_previousEcho;
};

}  // namespace Host
