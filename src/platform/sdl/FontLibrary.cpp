/*
 * Turns UTF-8 text into measured lines of single-font runs, and those into a white bitmap. Load
 * must succeed first: it fills the chains, whose numbers index m_files. LayOut decodes the text,
 * picks a font for each code point, splits the text into ranges and measures them; Render then
 * draws the stored runs and needs the same face and pixel size as the layout. Both get fonts from
 * the cache m_fonts, which either may empty when it begins, so a TTF_Font pointer must not be kept
 * across these calls. FitFontSize and PreferredHeight measure by running LayOut.
 */
#include "platform/sdl/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/sdl/LineBreaks.h"

namespace Host::Sdl {

namespace {
// A font is read in one go, its size taken first; a file far larger than any font we ship
// (a few megabytes) is refused.
constexpr std::streamoff kMaxFontBytes = 64 << 20;

// Opening at the end makes tellg the file's size. A missing, empty, oversized or partly read file
// gives an empty vector, so callers have one failure to test for.
std::vector<unsigned char> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    const std::streamoff size = in.tellg();
    if (size > kMaxFontBytes)
        Log::Error("font " + path + " is larger than " + std::to_string(kMaxFontBytes) + " bytes");
    // tellg gives -1 on failure, which the first test catches before the size is cast to unsigned.
    if (size <= 0 || size > kMaxFontBytes) return {};
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) return {};
    return bytes;
}
}  // namespace
namespace {

// Font and LayOut clamp to the same limits: a request for size 2 works at 4, one for 1000 at 400.
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 400;
// Counts cache entries, failed opens included. It is tested when a layout or raster begins, so the
// cache may grow past it in between.
constexpr size_t kMaxOpenFonts = 48;

// Spaces are trimmed from line ends and do not make a line too wide. Whether a line may break at
// one is up to LineBreakOpportunities.
bool IsSpace(std::uint32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0;
}
bool IsNewline(std::uint32_t c) {
    return c == '\n';
}
// Control characters (tab and newline too), zero-width characters and variation selectors: they do
// not count as missing glyphs and stay in the font of the text before them.
bool IsInvisible(std::uint32_t c) {
    return c < 0x20 || c == 0x7F || c == 0x200B || c == 0x200C || c == 0x200D || c == 0xFEFF ||
           (c >= 0xFE00 && c <= 0xFE0F);
}
// Besides accents this takes in the zero-width joiner, variation selectors and the Japanese
// voicing marks U+3099 and U+309A. A line does not overflow at one of these, so a forced cut does
// not part it from its base.
bool IsCombining(std::uint32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F) || c == 0x200D ||
           (c >= 0xFE00 && c <= 0xFE0F) || c == 0x3099 || c == 0x309A;
}
// Expects a valid code point, as DecodeUtf8 delivers. U+3068 takes the three-byte branch and
// becomes E3 81 A8.
void AppendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A wrapped paragraph whose last line holds one or two characters (and their closing
// punctuation, "と。"): the line before gives it more, from the latest break opportunity that
// leaves the last line longer and still fitting, as a typesetter would.
void AvoidLoneLastCharacters(std::vector<std::pair<size_t, size_t>>& ranges, const std::vector<bool>& wrapped,
                             const std::vector<bool>& opportunities, const std::vector<std::uint32_t>& cps,
                             const std::function<bool(size_t, size_t)>& fits) {
    auto content = [&](size_t from, size_t to) {
        int count = 0;
        for (size_t i = from; i < to; ++i)
            if (!IsSpace(cps[i]) && !IsCombining(cps[i]) && !ClosesPhrase(cps[i])) ++count;
        return count;
    };
    for (size_t k = 1; k < ranges.size(); ++k) {
        // The last line of a wrapped paragraph did not end by a wrap itself, but the line before
        // it did. A paragraph of one line is left alone.
        const bool lastOfParagraph = !wrapped[k] && wrapped[k - 1];
        if (!lastOfParagraph || content(ranges[k].first, ranges[k].second) > 2) continue;
        const size_t before = ranges[k - 1].first, end = ranges[k].second;
        // The decrement in the condition makes `at` run from one below the last line's start down
        // to before + 1: with before = 0 and a start of 10, from 9 to 1. The line before keeps at
        // least one code point.
        for (size_t at = ranges[k].first; at-- > before + 1;) {
            if (!opportunities[at] || content(at, end) <= 2) continue;
            // The first opportunity that leaves more than two characters decides. An earlier one
            // would make the last line longer still and the line before shorter, so when this one
            // fails the ranges stay as they were.
            if (fits(at, end) && content(before, at) > 0) {
                ranges[k - 1].second = at;
                ranges[k].first = at;
            }
            break;
        }
    }
}

// Load fails without a "default" face, so that entry must stay. The "#bold" ending is not part of
// the file name; FileIndex strips it.
const std::map<std::string, std::vector<std::string>>& BuiltInFaces() {
    static const std::map<std::string, std::vector<std::string>> faces = {
        {"default", {"fonts/DejaVuSans.ttf", "fonts/DroidSansFallback.ttf"}},
        {"bold", {"fonts/DejaVuSans-Bold.ttf", "fonts/DroidSansFallback.ttf#bold"}},
    };
    return faces;
}

}  // namespace

namespace {

// The code point that starts at `p` (`left` bytes remain) and its length in bytes; a byte that
// starts no well-formed sequence is U+FFFD, one byte long.
std::pair<std::uint32_t, size_t> DecodeOne(const unsigned char* p, size_t left) {
    constexpr std::pair<std::uint32_t, size_t> kBad{0xFFFD, 1};
    const unsigned char b = p[0];
    // The lead byte's high bits give the length. Continuation bytes and values from 0xF8 up give
    // 0, which is refused below.
    const size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || len > left) return kBad;
    std::uint32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (size_t k = 1; k < len; ++k) {
        // Only one byte is given up, so decoding resumes right after the bad lead: E3 41 42
        // becomes U+FFFD, 'A', 'B'.
        if ((p[k] & 0xC0) != 0x80) return kBad;
        c = (c << 6) | (p[k] & 0x3F);
    }
    // The smallest value each length may carry, indexed by length. It refuses overlong forms: C0
    // 80 decodes to 0, below the 0x80 that two bytes need. Surrogates and values past U+10FFFF are
    // refused as well.
    static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kBad;
    return {c, len};
}

}  // namespace

std::vector<std::uint32_t> FontLibrary::DecodeUtf8(const std::string& s) {
    std::vector<std::uint32_t> out;
    // Each code point takes at least one byte, so the byte count is room enough.
    out.reserve(s.size());
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    for (size_t i = 0; i < s.size();) {
        const auto [c, len] = DecodeOne(p + i, s.size() - i);
        out.push_back(c);
        i += len;
    }
    return out;
}

FontLibrary::FontLibrary() = default;

FontLibrary::~FontLibrary() {
    // Unhooked first, so that no later measurement reaches a destroyed library.
    if (TextMeasure::Installed() == this) TextMeasure::Install(nullptr);
    // Open fonts still read from the bytes in m_files, so they are closed here, before the members
    // are destroyed.
    for (auto& [key, font] : m_fonts)
        if (font) TTF_CloseFont(font);
}

namespace {

// The built-in faces, with those fonts/fonts.json names laid over them.
std::map<std::string, std::vector<std::string>> ReadFaces() {
    std::map<std::string, std::vector<std::string>> faces = BuiltInFaces();
    auto text = Resources::ReadText("fonts/fonts.json", false);
    if (!text) return faces;
    // With exceptions off, a syntax error yields a value that is no object, and it is reported
    // below like a missing "faces".
    auto j = nlohmann::json::parse(*text, nullptr, false);
    auto f = j.is_object() ? j.find("faces") : j.end();
    if (!j.is_object() || f == j.end() || !f->is_object()) {
        Log::ContentError("fonts/fonts.json: $.faces: expected an object of face -> [font files]");
        return faces;
    }
    for (auto it = f->begin(); it != f->end(); ++it) {
        // A face named in the file replaces its whole built-in chain. Elements that are not
        // strings are skipped, and a face left with no files keeps its built-in chain, if it has
        // one.
        std::vector<std::string> files;
        if (it->is_array())
            for (const auto& e : *it)
                if (e.is_string()) files.push_back(e.get<std::string>());
        if (files.empty())
            Log::ContentError("fonts/fonts.json: $.faces." + it.key() + ": expected font files");
        else
            faces[it.key()] = files;
    }
    return faces;
}

}  // namespace

int FontLibrary::FileIndex(const std::string& file) {
    // Matched by the full name, so a file and its "#bold" form are two entries with separate open
    // fonts.
    auto known =
        std::find_if(m_files.begin(), m_files.end(), [&](const FontFile& f) { return f.path == file; });
    if (known != m_files.end()) return static_cast<int>(known - m_files.begin());
    // "file#bold": the file's glyphs drawn bold by the font engine, for scripts whose fallback
    // font has no bold cut of its own (Chinese, Japanese).
    const size_t mark = file.rfind("#bold");
    // The mark counts only at the very end: in "fonts/DroidSansFallback.ttf#bold" it is found at
    // 27, and 27 + 5 is the length, 32.
    const bool bold = mark != std::string::npos && mark + 5 == file.size();
    const std::string path = bold ? file.substr(0, mark) : file;
    // Only entries that own their bytes are matched, so sharing is one step deep and Font has a
    // single link to follow.
    auto sameBytes = std::find_if(m_files.begin(), m_files.end(),
                                  [&](const FontFile& f) { return f.bytesOf < 0 && f.source == path; });
    if (sameBytes != m_files.end()) {
        // Links are indices because push_back may move the entries; entries are not removed, so an
        // index stays good.
        m_files.push_back({file, path, {}, bold, static_cast<int>(sameBytes - m_files.begin())});
    } else {
        // Read when a text first needs it: the Chinese and Japanese fallback (most of the
        // bytes) waits for a text in those scripts.
        std::error_code ec;
        // The error code overload reports a failed lookup as "not a file" instead of throwing.
        if (!std::filesystem::is_regular_file(Resources::PathOf(path), ec)) {
            Log::ContentError("missing font " + path);
            return -1;
        }
        m_files.push_back({file, path, {}, bold, -1});
    }
    return static_cast<int>(m_files.size()) - 1;
}

bool FontLibrary::Load() {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("cannot start the font engine: ") + TTF_GetError());
        return false;
    }
    // Missing files drop out of their chain. A face left with none gets no entry, and Chain later
    // answers with the default face.
    for (const auto& [face, files] : ReadFaces()) {
        std::vector<int> chain;
        for (const auto& file : files)
            if (const int index = FileIndex(file); index >= 0) chain.push_back(index);
        if (!chain.empty()) m_chains[face] = std::move(chain);
    }
    // The default face's first font draws nearly every text: it must open now.
    auto defaultFace = m_chains.find("default");
    // Size 16 is also the size Covers asks for, so this open font can serve it. A default face
    // whose first font fails is removed, which makes Load fail just below, even if later fonts of
    // the chain would open.
    if (defaultFace != m_chains.end() && !Font(defaultFace->second.front(), 16)) m_chains.erase(defaultFace);
    if (!m_chains.count("default")) {
        Log::Error("no usable font for the default face");
        return false;
    }
    return true;
}

const std::vector<int>& FontLibrary::Chain(const std::string& face) {
    auto it = m_chains.find(face);
    if (it != m_chains.end()) return it->second;
    // One warning for the whole library, not one per name: a second unknown face falls back
    // silently.
    if (!m_warnedFace) {
        m_warnedFace = true;
        Log::Warning("unknown font face '" + face + "', drawing with the default face");
    }
    // Static, because a reference to it is returned. It is the answer when even the default face
    // is absent, so callers must cope with an empty chain.
    static const std::vector<int> none;
    it = m_chains.find("default");
    return it == m_chains.end() ? none : it->second;
}

// Unlike Chain this does not fall back: an unknown face has length 0.
size_t FontLibrary::ChainLength(const std::string& face) const {
    auto it = m_chains.find(face);
    return it == m_chains.end() ? 0 : it->second.size();
}

TTF_Font* FontLibrary::Font(int file, int pixelSize) {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    // Keyed by the clamped size, so requests for 400 and 500 share one open font.
    const auto key = std::make_pair(file, pixelSize);
    auto it = m_fonts.find(key);
    // A failed open is cached as null, so callers must expect null from here too.
    if (it != m_fonts.end()) return it->second;
    const auto& f = m_files[static_cast<size_t>(file)];
    // A "#bold" entry has no bytes of its own; reading and failure are recorded on the entry it
    // shares with.
    FontFile& owner =
        f.bytesOf >= 0 ? m_files[static_cast<size_t>(f.bytesOf)] : m_files[static_cast<size_t>(file)];
    if (!owner.read) {
        // Set before the attempt, so an unreadable file is tried and reported once, even after
        // TrimFonts has emptied the cache.
        owner.read = true;
        owner.bytes = ReadWholeFile(Resources::PathOf(owner.source));
        if (owner.bytes.empty()) Log::ContentError("cannot read font " + owner.source);
    }
    const auto& bytes = owner.bytes;
    if (bytes.empty() || owner.broken) {
        m_fonts[key] = nullptr;
        return nullptr;
    }
    // The stream borrows the bytes without copying, and the font goes on reading them while open:
    // owner.bytes must not change until the font is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands the stream to SDL_ttf, which closes it even when opening fails.
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!font) {
        // Once: every other size would fail the same way.
        owner.broken = true;
        Log::Error("cannot read font " + f.path + ": " + TTF_GetError());
    } else {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (f.bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    m_fonts[key] = font;
    return font;
}

void FontLibrary::TrimFonts() {
    // Sizes come and go with scale tweens: keep the open fonts bounded. Called only where a
    // layout or a raster begins, when nothing holds a font.
    if (m_fonts.size() < kMaxOpenFonts) return;
    // All fonts go, not just the oldest, so every pointer obtained earlier is dead after this.
    for (auto& [k, font] : m_fonts)
        if (font) TTF_CloseFont(font);
    m_fonts.clear();
}

// Returns a position in the chain, not an index into m_files; callers go through chain[] to reach
// Font.
int FontLibrary::PickFont(const std::vector<int>& chain, std::uint32_t cp, int previous, int pixelSize) {
    // Marks, spaces and invisible characters keep the current font even if it lacks them, so they
    // do not split a run. At the start of a paragraph there is no current font and the chain is
    // searched.
    if (previous >= 0 && (IsCombining(cp) || IsSpace(cp) || IsInvisible(cp))) return previous;
    for (size_t i = 0; i < chain.size(); ++i) {
        TTF_Font* f = Font(chain[i], pixelSize);
        if (f && TTF_GlyphIsProvided32(f, cp)) return static_cast<int>(i);
    }
    // When no font has the character it stays with the current run, or goes to the chain's first
    // font.
    return previous >= 0 ? previous : 0;
}

bool FontLibrary::Covers(const std::string& face, std::uint32_t codepoint) {
    for (int file : Chain(face)) {
        // One size answers for all, since which characters a font has does not depend on the size.
        TTF_Font* f = Font(file, 16);
        if (f && TTF_GlyphIsProvided32(f, codepoint)) return true;
    }
    return false;
}

// Counts occurrences, not distinct characters: a missing character used twice adds 2.
int FontLibrary::MissingGlyphs(const std::string& face, const std::string& utf8) {
    int missing = 0;
    for (std::uint32_t c : DecodeUtf8(utf8))
        if (!IsInvisible(c) && !IsNewline(c) && !Covers(face, c)) ++missing;
    return missing;
}

// Measures whole runs, not single characters, so kerning and shaping inside a run are counted.
// Fonts 0 0 1 1 0 give three measurements. BuildLine must split runs the same way, or lines would
// come out at other widths than they were wrapped for.
int FontLibrary::MeasureRange(const std::vector<int>& chain, const std::vector<std::uint32_t>& cps,
                              const std::vector<int>& fonts, size_t begin, size_t end, int pixelSize) {
    int width = 0;
    std::string run;
    for (size_t i = begin; i < end;) {
        const int f = fonts[i];
        run.clear();
        size_t j = i;
        for (; j < end && fonts[j] == f; ++j) AppendUtf8(run, cps[j]);
        int w = 0, h = 0;
        if (TTF_Font* font = Font(chain[static_cast<size_t>(f)], pixelSize);
            font && TTF_SizeUTF8(font, run.c_str(), &w, &h) == 0)
            width += w;
        i = j;
    }
    return width;
}

std::vector<int> FontLibrary::PickFonts(const std::vector<int>& chain, const std::string& face,
                                        const std::vector<std::uint32_t>& cps, int pixelSize,
                                        Layout& layout) {
    std::vector<int> fonts(cps.size(), 0);
    int previous = -1;
    for (size_t i = 0; i < cps.size(); ++i) {
        if (IsNewline(cps[i])) {
            // A newline has no font, and -1 also makes the next paragraph choose afresh. No line
            // range contains a newline, so -1 is not used to index the chain.
            fonts[i] = previous = -1;
            continue;
        }
        fonts[i] = previous = PickFont(chain, cps[i], previous, pixelSize);
        if (!IsInvisible(cps[i]) && !Covers(face, cps[i])) ++layout.missingGlyphs;
    }
    return fonts;
}

// Ranges are half open and leave out the newlines. Each pass either moves i on or closes a line
// holding at least one code point, so the loop ends.
void FontLibrary::WrapLines(const Wrap& w, std::vector<std::pair<size_t, size_t>>& ranges,
                            std::vector<bool>& wrapped, Layout& layout) {
    const std::vector<std::uint32_t>& cps = w.cps;
    const size_t n = cps.size();
    size_t lineBegin = 0;
    size_t lastBreak = 0;  // the latest break opportunity on the current line
    size_t i = 0;
    // Measures from the line's start through character i. Trailing spaces may hang over, as they
    // are trimmed later. The first character is accepted at any width; otherwise a very narrow box
    // would yield empty lines for ever.
    auto tooWide = [&] {
        return w.width > 0 && !IsSpace(cps[i]) && !IsCombining(cps[i]) && i > lineBegin &&
               MeasureRange(w.chain, cps, w.fonts, lineBegin, i + 1, w.pixelSize) > w.width;
    };
    while (i <= n) {
        // i == n closes the last line. Empty text thus gives one empty line, and "a\n" gives two:
        // (0,1) and (2,2).
        if (i == n || IsNewline(cps[i])) {
            // Spaces skipped after a wrap do not leave an empty last line.
            const bool afterWrap =
                i == n && lineBegin == n && !ranges.empty() && n > 0 && !IsNewline(cps[n - 1]);
            if (!afterWrap) {
                ranges.emplace_back(lineBegin, i);
                wrapped.push_back(false);
            }
            lineBegin = lastBreak = ++i;
            continue;
        }
        // An opportunity at i means a break before character i, so the line would end just short
        // of it.
        if (w.width > 0 && i > lineBegin && w.opportunities[i]) lastBreak = i;
        if (!tooWide()) {
            ++i;
            continue;
        }
        // Too wide: break at the last opportunity, or inside the word when it has none. The
        // opportunity may be right here, before the first letter of a word: that is an
        // ordinary wrap, not a cut word.
        const bool canBreak = lastBreak > lineBegin;
        // In "ab cd", with an opportunity at 3 and "ab c" too wide, the cut is 3: the range (0,3)
        // keeps its space until LayOut trims it, and the next line starts at 'c'.
        const size_t cut = canBreak ? lastBreak : i;
        // FitFontSize refuses a size at which this happens.
        if (!canBreak) layout.brokeWord = true;
        ranges.emplace_back(lineBegin, cut);
        wrapped.push_back(true);
        lineBegin = cut;
        while (lineBegin < n && IsSpace(cps[lineBegin])) ++lineBegin;
        // Goes back to the new line's start: characters between the cut and the old i are measured
        // again as part of this line.
        lastBreak = i = lineBegin;
    }
}

FontLibrary::Layout::Line FontLibrary::BuildLine(const Wrap& w, size_t b, size_t e, float lineSpacing) {
    TTF_Font* primary = Font(w.chain[0], w.pixelSize);
    Layout::Line line;
    // The chain's first font sets the minimum, so an empty line still has a height. If it cannot
    // be opened, the pixel size stands in.
    int ascent = primary ? TTF_FontAscent(primary) : w.pixelSize;
    int height = primary ? TTF_FontHeight(primary) : w.pixelSize;
    for (size_t at = b; at < e;) {
        const int f = w.fonts[at];
        Layout::Run run;
        run.font = f;
        size_t j = at;
        for (; j < e && w.fonts[j] == f; ++j) AppendUtf8(run.utf8, w.cps[j]);
        TTF_Font* font = Font(w.chain[static_cast<size_t>(f)], w.pixelSize);
        int width = 0, h = 0;
        if (font && TTF_SizeUTF8(font, run.utf8.c_str(), &width, &h) == 0) run.width = width;
        if (font) {
            // The tallest font in the line sets the ascent, which gives Render one baseline for
            // all runs.
            ascent = std::max(ascent, TTF_FontAscent(font));
            height = std::max(height, TTF_FontHeight(font));
        }
        line.width += run.width;
        line.runs.push_back(std::move(run));
        at = j;
    }
    line.ascent = ascent;
    // Spacing scales the line's height but not its ascent: 19 at 1.2 is 22.8, rounded to 23. The
    // floor of 1 keeps lines advancing at a spacing of 0.
    line.height = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * lineSpacing)));
    return line;
}

FontLibrary::Layout FontLibrary::LayOut(const std::string& face, const std::string& text, int pixelSize,
                                        int wrapWidth, float lineSpacing) {
    // Must come before any font is fetched, as it may close them all.
    TrimFonts();
    Layout layout;
    const std::vector<int>& chain = Chain(face);
    if (chain.empty()) return layout;
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    const std::vector<std::uint32_t> cps = DecodeUtf8(text);
    const std::vector<int> fonts = PickFonts(chain, face, cps, pixelSize, layout);
    const std::vector<bool> opportunities = LineBreakOpportunities(cps);
    // Holds references to the locals above, so it must not outlive this call.
    const Wrap w{chain, cps, fonts, opportunities, pixelSize, wrapWidth};
    // Shortens what is measured and drawn; the ranges themselves keep their trailing spaces.
    auto trimEnd = [&](size_t b, size_t e) {
        while (e > b && IsSpace(cps[e - 1])) --e;
        return e;
    };
    std::vector<std::pair<size_t, size_t>> ranges;
    std::vector<bool> wrapped;  // whether the line at the same index ended by a wrap
    WrapLines(w, ranges, wrapped, layout);
    if (wrapWidth > 0)
        AvoidLoneLastCharacters(ranges, wrapped, opportunities, cps, [&](size_t b, size_t e) {
            // Trimmed as in the final line, so a space at the end does not make a moved break seem
            // too wide.
            return MeasureRange(chain, cps, fonts, b, trimEnd(b, e), pixelSize) <= wrapWidth;
        });
    for (const auto& [b, e] : ranges) {
        Layout::Line line = BuildLine(w, b, trimEnd(b, e), lineSpacing);
        layout.width = std::max(layout.width, line.width);
        layout.height += line.height;
        layout.lines.push_back(std::move(line));
    }
    return layout;
}

namespace {

// A run's rendered text (freed here) into `out` at (x, top): white coverage only, keeping the
// stronger alpha where runs overlap.
void BlendCoverage(SDL_Surface& out, SDL_Surface* rendered, int x, int top) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    // Freed before the conversion is checked, so the caller's surface is released on failure too.
    SDL_FreeSurface(rendered);
    if (!argb) return;
    SDL_LockSurface(argb);
    for (int row = 0; row < argb->h; ++row) {
        const int dy = top + row;
        if (dy < 0 || dy >= out.h) continue;
        const auto* src =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + row * argb->pitch);
        auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out.pixels) + dy * out.pitch);
        for (int col = 0; col < argb->w; ++col) {
            const int dx = x + col;
            if (dx < 0 || dx >= out.w) continue;
            // The maximum, not the sum: alpha 0x40 over 0xC0 leaves 0xC0, so overlapping edges do
            // not grow heavier.
            const Uint32 a = std::max(src[col] >> 24, dst[dx] >> 24);
            dst[dx] = (a << 24) | 0x00FFFFFFu;
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
}

}  // namespace

SDL_Surface* FontLibrary::Render(const std::string& face, const Layout& layout, int pixelSize,
                                 int horizontalAlign) {
    if (layout.width <= 0 || layout.height <= 0) return nullptr;
    TrimFonts();
    const std::vector<int>& chain = Chain(face);
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    // Transparent but white, so that colour is the same in every pixel and only alpha varies.
    SDL_FillRect(out, nullptr, 0x00FFFFFF);
    const SDL_Color white{255, 255, 255, 255};
    int y = 0;
    for (const auto& line : layout.lines) {
        // With 30 pixels to spare, alignments 0, 1 and 2 start the line at 0, 15 and 30.
        int x = (layout.width - line.width) * horizontalAlign / 2;
        for (const auto& run : line.runs) {
            TTF_Font* font = Font(chain[static_cast<size_t>(run.font)], pixelSize);
            SDL_Surface* s =
                font && !run.utf8.empty() ? TTF_RenderUTF8_Blended(font, run.utf8.c_str(), white) : nullptr;
            // Puts fonts of different ascent on one baseline: with a line ascent of 20, a font
            // with ascent 15 is drawn 5 pixels lower.
            if (s) BlendCoverage(*out, s, x, y + line.ascent - TTF_FontAscent(font));
            // Advances by the width from the layout, not the bitmap's, so later runs keep their
            // place even if this one could not be drawn.
            x += run.width;
        }
        y += line.height;
    }
    return out;
}

float FontLibrary::FitFontSize(const Text& text, float width, float height) {
    const float nominal = text.fontSize;
    // The negated comparisons also catch NaN. Without a usable width there is nothing to fit into,
    // and the size stays nominal.
    if (!text.bestFit || text.text.empty() || !(nominal > 0.0f) || !(width > 0.0f)) return nominal;
    // At least 1, because LayOut takes 0 as "no wrapping".
    const int wrapWidth = text.wrap ? std::max(1, static_cast<int>(std::floor(width))) : 0;
    auto fits = [&](int px) {
        const Layout l = LayOut(text.font, text.text, px, wrapWidth, text.lineSpacing);
        if (l.brokeWord) return false;
        if (!text.wrap && static_cast<float>(l.width) > width + 0.5f) return false;
        // A height of zero or less sets no limit. Half a pixel of slack allows for boxes with
        // fractional sizes.
        return !(height > 0.0f) || static_cast<float>(l.height) <= height + 0.5f;
    };
    const int top = static_cast<int>(std::lround(nominal));
    if (fits(top)) return nominal;
    // Without a minimum of its own, text may shrink to half: 30 goes down to 15. A minimum above
    // the nominal size is cut to it.
    const float wanted = text.minFontSize > 0.0f ? std::min(text.minFontSize, nominal) : nominal * 0.5f;
    const int bottom = std::max(kMinPixelSize, static_cast<int>(std::lround(wanted)));
    if (bottom >= top || !fits(bottom)) {
        Log::Warning("text " + (text.origin.empty() ? "'" + text.text.substr(0, 40) + "'" : text.origin) +
                     " does not fit its box " + std::to_string(static_cast<int>(width)) + "x" +
                     std::to_string(static_cast<int>(height)) + " even at size " + std::to_string(bottom));
        // The floor of 4 can lie above a tiny nominal size: for 3, bottom is 4 and top is 3, and 3
        // is returned.
        return static_cast<float>(std::min(bottom, top));
    }
    // The largest size that fits: sizes that fit form a run from the bottom up.
    int lo = bottom, hi = top - 1;
    while (lo < hi) {
        // Rounds up: with lo = 15 and hi = 16, mid is 16. Rounded down it would be 15, and lo =
        // mid would repeat for ever.
        const int mid = (lo + hi + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return static_cast<float>(lo);
}

// Uses the nominal size even for bestFit text. Empty text still has the height of one line.
float FontLibrary::PreferredHeight(const Text& text, float width) {
    const int px = static_cast<int>(std::lround(text.fontSize));
    const Layout l = LayOut(text.font, text.text, px, text.wrap ? static_cast<int>(std::floor(width)) : 0,
                            text.lineSpacing);
    return static_cast<float>(l.height);
}

}  // namespace Host::Sdl
