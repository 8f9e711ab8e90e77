#pragma once
// The small reader our string tables are written for: one flat object of quoted ids to quoted
// texts. Inside the quotes it reads JSON's escapes (\" \\ \/ \b \f \n \r \t and \uXXXX, with
// surrogate pairs), so translators' tools can write the tables; a raw line break inside the
// quotes is still part of the text, as in our older tables.
//
// Broken tables are data errors, not crashes: a table that ends inside a quoted string, repeats
// an id or holds an escape we cannot read gets an error line naming the source, the line and the
// column, and keeps every entry read up to there (the first text of a repeated id wins; an
// unreadable escape stays as it was written).
#include <cstddef>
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
    // Line and column of a byte, kept up to date as the reader moves, so an error costs
    // nothing however far into the text it is.
    struct Position {
        size_t line = 1;
        size_t column = 1;
    };
    Position Here() const { return {m_line, m_pos - m_lineStart + 1}; }
    void ReportError(const std::string& what, Position at) const;
    // Reads up to the closing quote, which is left unread; false when the text ends first.
    bool ReadQuoted(std::string& out);
    // After a backslash: appends what the escape stands for, or the escape as written when it
    // cannot be read (and says so).
    void ReadEscape(std::string& out, Position at);
    // Four hex digits after "\u"; -1 when they are not there (nothing is read then).
    int ReadHex4();

    std::string_view m_text;  // the reader: the text and a cursor into it
    size_t m_pos = 0;
    size_t m_line = 1;
    size_t m_lineStart = 0;
    size_t m_repeats = 0;
    std::string m_source;
};

}  // namespace Velmora::Serialization
