/*
 * Turns the text of a string table into an id-to-text map in one forward pass. Deserialize resets
 * the cursor and counters, looks for quoted ids, and has ReadQuoted collect each id and text, with
 * backslashes passed on to ReadEscape. Bytes are taken through NextChar so that line numbers stay
 * right; ReadHex4 and ReadEscape also move the cursor directly, which works because the characters
 * they jump over hold no line break. Braces and commas are skipped, not checked.
 */
#include "serialization/CJson.h"

#include "platform/Log.h"

namespace Velmora::Serialization {

namespace {

// A table that repeats ids by the thousand says so a few times and then counts the rest.
constexpr size_t kRepeatsListed = 10;

// Writes one to four UTF-8 bytes: the lead byte holds the top bits, each further byte six more.
// For 0xE9 that is 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9. ReadEscape passes no surrogates and
// nothing above 0x10FFFF.
void AppendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

int HexValue(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Zero can mean "no match" because none of the accepted letters stands for a NUL.
char SimpleEscape(int c) {
    switch (c) {
        case '"':
            return '"';
        case '\\':
            return '\\';
        case '/':
            return '/';
        case 'b':
            return '\b';
        case 'f':
            return '\f';
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        case 't':
            return '\t';
        default:
            return 0;
    }
}

}  // namespace

CJson::CJson() : Quotes('"'), KvSeparator(':') {}

int CJson::NextChar() {
    if (m_pos >= m_text.size()) return -1;
    const char c = m_text[m_pos++];
    if (c == '\n') {
        ++m_line;
        m_lineStart = m_pos;
    }
    // Goes through unsigned char so that byte 0xFF comes back as 255, not as the -1 that marks the
    // end.
    return static_cast<unsigned char>(c);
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

void CJson::ReportError(const std::string& what, Position at) const {
    Host::Log::ContentError(m_source + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) +
                            ": " + what);
}

// Checks all four digits before moving, so after a failure they are still read as ordinary text.
// "00e9" builds up as 0, 0, 14, 233.
int CJson::ReadHex4() {
    if (m_pos + 4 > m_text.size()) return -1;
    int value = 0;
    for (size_t i = 0; i < 4; ++i) {
        const int digit = HexValue(static_cast<unsigned char>(m_text[m_pos + i]));
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    m_pos += 4;
    return value;
}

void CJson::ReadEscape(std::string& out, Position at) {
    const size_t start = m_pos - 1;  // the backslash
    const int c = NextChar();
    if (const char simple = SimpleEscape(c)) {
        out.push_back(simple);
        return;
    }
    if (c == 'u') {
        const int unit = ReadHex4();
        if (unit >= 0 && (unit < 0xD800 || unit > 0xDFFF)) {
            AppendUtf8(out, static_cast<unsigned>(unit));
            return;
        }
        if (unit >= 0xD800 && unit <= 0xDBFF && m_text.substr(m_pos, 2) == "\\u") {
            const size_t lowAt = m_pos;
            m_pos += 2;
            const int low = ReadHex4();
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((static_cast<unsigned>(unit) - 0xD800) << 10) +
                                    (static_cast<unsigned>(low) - 0xDC00));
                return;
            }
            m_pos = lowAt;
        }
    }
    // Kept as written, so the player sees what the translator typed rather than a gap.
    const std::string_view written = m_text.substr(start, m_pos - start);
    out.append(written);
    ReportError("unreadable escape \"" + std::string(written) + "\"", at);
}

// On false, `out` holds a partial text, which Deserialize discards. A backslash as the last
// character also counts as ending early, so ReadEscape can rely on one more character.
bool CJson::ReadQuoted(std::string& out) {
    const int quote = static_cast<unsigned char>(Quotes);
    for (int c = PeekChar(); c != quote; c = PeekChar()) {
        if (c < 0) return false;
        const Position at = Here();
        NextChar();
        if (c != '\\')
            out.push_back(static_cast<char>(c));
        else if (PeekChar() < 0)
            return false;
        else
            ReadEscape(out, at);
    }
    return true;
}

std::map<std::string, std::string> CJson::Deserialize(std::string_view json, const std::string& source) {
    std::map<std::string, std::string> result;
    m_text = json;
    m_pos = 0;
    m_line = 1;
    m_lineStart = 0;
    m_repeats = 0;
    m_source = source;
    const int quote = static_cast<unsigned char>(Quotes);
    for (;;) {
        // Everything outside a quoted key is skipped one character at a time; the first pass
        // drops the opening brace, later ones the closing quote of the value just read.
        if (NextChar() < 0) break;
        // Only looked at, so keyStart is the position of the quote itself. The first id needs at
        // least one character before it, normally the brace.
        if (PeekChar() != quote) continue;

        const Position keyStart = Here();
        NextChar();
        std::string key;
        if (!ReadQuoted(key)) {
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
        const Position valueStart = Here();
        if (NextChar() < 0) {
            ReportError("text ends before the text of \"" + key + "\"", valueStart);
            break;
        }
        std::string value;
        if (!ReadQuoted(value)) {
            ReportError("text ends inside the quoted text of \"" + key + "\"", valueStart);
            break;
        }
        // emplace may have moved from `key` even when it inserts nothing, so the message leaves
        // the id out. Twelve repeats give ten lines here and a total of 12 after the loop; exactly
        // ten give no total.
        if (!result.emplace(std::move(key), std::move(value)).second && ++m_repeats <= kRepeatsListed)
            ReportError("id repeated; the first text is kept", keyStart);
    }
    if (m_repeats > kRepeatsListed)
        Host::Log::ContentError(m_source + ": " + std::to_string(m_repeats) +
                                " repeated ids in all; the first text of each is kept");
    // The view must not outlive the call, since the caller's buffer may be gone afterwards.
    m_text = {};
    return result;
}

}  // namespace Velmora::Serialization
