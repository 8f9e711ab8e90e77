#pragma once
// Where a line of text may break, by the Unicode line breaking rules: between words, between
// Chinese and Japanese characters but never before closing punctuation or small kana, never
// after an opening bracket, and never at a no-break space (French keeps "?" with its word).
#include <cstdint>
#include <vector>

namespace Host::Sdl {

// One entry per character: whether a line may begin there (never at the first one, never at
// a newline, which is a break of its own).
std::vector<bool> LineBreakOpportunities(const std::vector<std::uint32_t>& text);

// Punctuation that closes what goes before it (。、」 ! ?): it does not count as the content of
// a line, so a last line of "と。" holds one character.
bool ClosesPhrase(std::uint32_t c);

}  // namespace Host::Sdl
