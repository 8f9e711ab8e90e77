#include "platform/LogText.h"

#include <algorithm>
#include <cctype>

namespace Host {

namespace {
constexpr size_t kQuoteLength = 80;

// Cuts at a character boundary so that a cut UTF-8 text stays readable.
size_t CutPoint(std::string_view s, size_t n) {
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    return n;
}

char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Edit distance with case differences counted as half a step (scaled by two).
size_t Distance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = 2 * j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diag = row[0];
        row[0] = 2 * i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t up = row[j];
            const size_t subst = a[i - 1] == b[j - 1] ? 0 : Lower(a[i - 1]) == Lower(b[j - 1]) ? 1 : 2;
            row[j] = std::min({row[j] + 2, row[j - 1] + 2, diag + subst});
            diag = up;
        }
    }
    return row[b.size()];
}
}  // namespace

std::string Quote(std::string_view value) {
    if (value.size() <= kQuoteLength) return "'" + std::string(value) + "'";
    return "'" + std::string(value.substr(0, CutPoint(value, kQuoteLength))) + "…' (" +
           std::to_string(value.size()) + " bytes)";
}

std::string NearestName(std::string_view word, const std::vector<std::string>& candidates) {
    // Long words from a file are not worth comparing against every name.
    if (word.empty() || word.size() > 200) return {};
    const std::string* best = nullptr;
    size_t bestDistance = 0;
    for (const auto& c : candidates) {
        if (c == word) continue;
        const size_t d = Distance(word, c);
        if (!best || d < bestDistance) {
            best = &c;
            bestDistance = d;
        }
    }
    if (!best) return {};
    // A third of the longer name may differ, and two edits always may (a swapped pair).
    const size_t longer = std::max(word.size(), best->size());
    const size_t allowed = std::max<size_t>(4, 2 * longer / 3);
    return bestDistance <= allowed ? *best : std::string();
}

std::string DidYouMean(std::string_view word, const std::vector<std::string>& candidates) {
    const std::string n = NearestName(word, candidates);
    return n.empty() ? std::string() : " (did you mean " + n + "?)";
}

}  // namespace Host
