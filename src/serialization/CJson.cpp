/*
 * Reads flat pairs of quoted id and quoted text into a map in one forward pass, without checking
 * the braces and commas between them. Deserialize sets the text, position and source name that the
 * character helpers and ReportError share, so one object handles one text at a time. If the text
 * breaks off inside a pair, that is logged and the pairs read before it are still returned.
 */
#include "serialization/CJson.h"

#include "platform/Log.h"

namespace Velmora::Serialization {

CJson::CJson() : Quotes('"'), KvSeparator(':') {}

// Bytes pass through unsigned char so that one of 0x80 or above cannot be mistaken for the -1 that
// marks the end.
int CJson::NextChar() {
    if (m_pos >= m_text.size()) return -1;
    return static_cast<unsigned char>(m_text[m_pos++]);
}

int CJson::PeekChar() const {
    if (m_pos >= m_text.size()) return -1;
    return static_cast<unsigned char>(m_text[m_pos]);
}

void CJson::EatWhitespace() {
    for (int c = PeekChar(); c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
         c = PeekChar())
        NextChar();
}

// Turns an offset into a line and column, both counted from 1 and the column in bytes: in "a",
// newline, "bc", offset 3 gives 2:2.
void CJson::ReportError(const std::string& what, size_t at) const {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < at && i < m_text.size(); ++i) {
        if (m_text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    Host::Log::ContentError(m_source + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
                            what);
}

std::map<std::string, std::string> CJson::Deserialize(std::string_view json, const std::string& source) {
    std::map<std::string, std::string> result;
    m_text = json;
    m_pos = 0;
    m_source = source;
    const int quote = static_cast<unsigned char>(Quotes);
    for (;;) {
        // Everything outside a quoted key is skipped one character at a time; the first pass
        // drops the opening brace, later ones the closing quote of the value just read.
        if (NextChar() < 0) break;
        if (PeekChar() != quote) continue;

        const size_t keyStart = m_pos;
        NextChar();
        std::string key;
        while (PeekChar() != quote && PeekChar() >= 0) key.push_back(static_cast<char>(NextChar()));
        if (PeekChar() < 0) {
            ReportError("text ends inside a quoted id", keyStart);
            break;
        }
        NextChar();

        EatWhitespace();
        const int sep = NextChar();
        if (sep < 0) {
            ReportError("text ends after the id \"" + key + "\"", keyStart);
            break;
        }
        if (sep != static_cast<unsigned char>(KvSeparator)) continue;
        EatWhitespace();

        // The value's opening quote, whatever character stands there.
        const size_t valueStart = m_pos;
        if (NextChar() < 0) {
            ReportError("text ends before the text of \"" + key + "\"", valueStart);
            break;
        }
        std::string value;
        while (PeekChar() != quote && PeekChar() >= 0) value.push_back(static_cast<char>(NextChar()));
        if (PeekChar() < 0) {
            ReportError("text ends inside the quoted text of \"" + key + "\"", valueStart);
            break;
        }
        // emplace leaves an existing entry alone, so the first text wins. The key may have been
        // moved from by now, so the report gives only its position.
        if (!result.emplace(std::move(key), std::move(value)).second)
            ReportError("id repeated; the first text is kept", keyStart);
    }
    // The view refers to the caller's characters, so it is cleared rather than kept past this
    // call.
    m_text = {};
    return result;
}

}  // namespace Velmora::Serialization
