#pragma once
// The small reader our string tables are written for: one flat object of quoted ids to quoted
// texts, taken verbatim between the quotes (no escapes; a backslash stays a backslash).
//
// Broken tables are data errors, not crashes: a table that ends inside a quoted string or
// repeats an id gets one error line naming the source and the position, and keeps every
// entry read up to there (the first text of a repeated id wins).
#include <map>
#include <string>
#include <string_view>

namespace Velmora::Serialization {

class CJson {
public:
    CJson();

    // `source` names the text in error lines ("locale/locale_en.json").
    std::map<std::string, std::string> Deserialize(std::string_view json, const std::string& source = "json");

    void EatWhitespace();
    // The next character, read or only looked at; -1 once the text has ended.
    int NextChar();
    int PeekChar() const;

    const char Quotes;
    const char KvSeparator;

private:
    void ReportError(const std::string& what, size_t at) const;

    std::string_view m_text;  // the reader: the text and a cursor into it
    size_t m_pos = 0;
    std::string m_source;
};

}  // namespace Velmora::Serialization
