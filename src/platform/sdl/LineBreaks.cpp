/*
 * Marks the characters a line may start with, using libunibreak's verdicts when it is built in and
 * otherwise a small rule set over each pair of neighbours. Either way entry i speaks of the gap
 * before text[i], and entry 0 stays false. Both paths consult the same list of closing marks,
 * which ClosesPhrase widens with closing quotes.
 */
#include "platform/sdl/LineBreaks.h"

#include <algorithm>
#include <iterator>

#ifdef DUSKMOOR_HAVE_UNIBREAK
#include <linebreak.h>
#endif

namespace Host::Sdl {
namespace {

bool IsSpace(std::uint32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

#ifndef DUSKMOOR_HAVE_UNIBREAK
bool IsCjk(std::uint32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}
bool IsNoBreakSpace(std::uint32_t c) {
    return c == 0xA0 || c == 0x202F || c == 0x2007 || c == 0x2060;
}
bool NoBreakAfter(std::uint32_t c) {
    return c == 0xFF08 || c == 0x300C || c == 0x300E || c == 0x3010 || c == 0x3014 || c == '(' || c == 0xAB;
}
#endif

// Closing punctuation and small kana never start a line.
bool NoBreakBefore(std::uint32_t c) {
    static constexpr std::uint32_t kList[] = {0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF01, 0xFF1F, 0xFF09, 0x300D,
                                              0x300F, 0x3011, 0x3015, 0x30FC, 0x3041, 0x3043, 0x3045, 0x3047,
                                              0x3049, 0x3063, 0x3083, 0x3085, 0x3087, 0x30A1, 0x30A3, 0x30A5,
                                              0x30A7, 0x30A9, 0x30C3, 0x30E3, 0x30E5, 0x30E7, 0xFF1A, 0xFF1B,
                                              '.',    ',',    '!',    '?',    ')',    ':',    ';',    0xBB};
    return std::find(std::begin(kList), std::end(kList), c) != std::end(kList);
}

}  // namespace

bool ClosesPhrase(std::uint32_t c) {
    return NoBreakBefore(c) || c == 0x201D || c == 0x2019 || c == '"';
}

std::vector<bool> LineBreakOpportunities(const std::vector<std::uint32_t>& text) {
    std::vector<bool> allowed(text.size(), false);
    if (text.empty()) return allowed;
#ifdef DUSKMOOR_HAVE_UNIBREAK
    static_assert(sizeof(utf32_t) == sizeof(std::uint32_t));
    // The static local runs the library's table setup once, on the first non-empty text.
    static const bool ready = (init_linebreak(), true);
    (void)ready;
    // The rules for Japanese and Chinese where the text has their characters; the tailoring
    // only matters to them.
    const bool kana =
        std::any_of(text.begin(), text.end(), [](std::uint32_t c) { return c >= 0x3040 && c <= 0x30FF; });
    // Kana outranks han because Japanese text mixes the two; han alone selects Chinese.
    const bool han =
        std::any_of(text.begin(), text.end(), [](std::uint32_t c) { return c >= 0x4E00 && c <= 0x9FFF; });
    std::vector<char> brks(text.size());
    set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(text.data()), text.size(),
                         kana  ? "ja"
                         : han ? "zh"
                               : "",
                         brks.data());
    // The library reports the break after a character, hence the shift by one: in "a b" the
    // verdict on the space, brks[1], sets allowed[2]. A forced break is not LINEBREAK_ALLOWBREAK,
    // so the character after a newline stays false.
    for (size_t i = 1; i < text.size(); ++i)
        allowed[i] = brks[i - 1] == LINEBREAK_ALLOWBREAK && !IsSpace(text[i]) && !NoBreakBefore(text[i]);
#else
    for (size_t i = 1; i < text.size(); ++i) {
        const std::uint32_t p = text[i - 1], c = text[i];
        if (IsSpace(c) || IsNoBreakSpace(c) || IsNoBreakSpace(p) || c == '\n') continue;
        // Spaces were skipped above, so in a run of them only the character after the last gets
        // the break: "a  b" sets entry 3 alone.
        if (IsSpace(p)) {
            allowed[i] = true;
            continue;
        }
        if (NoBreakBefore(c) || NoBreakAfter(p)) continue;
        // One CJK side is enough, so a Latin word may part from a kanji beside it, but two Latin
        // letters never split.
        allowed[i] = IsCjk(c) || IsCjk(p);
    }
#endif
    return allowed;
}

}  // namespace Host::Sdl
