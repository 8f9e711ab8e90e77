#pragma once
// Fonts and text layout for the device layer.
//
// A face name ("default", "bold") maps to a chain of font files (resources/fonts/fonts.json);
// each character is drawn with the first font of the chain that has it, so Latin, Cyrillic,
// Chinese and Japanese mix in one string. Combining marks stay with their base letter's font
// so that the shaper can place them. Lines wrap at spaces and between CJK characters.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Widgets.h"

struct _TTF_Font;
struct SDL_Surface;

namespace Host::Sdl {

class FontLibrary : public TextMeasure {
public:
    FontLibrary();
    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Reads fonts/fonts.json (or the built-in chain) from the resources. False when no font
    // of the default chain could be read.
    bool Load();

    struct Layout {
        struct Run {
            int font = 0;  // index in the face's chain
            std::string utf8;
            int width = 0;
        };
        struct Line {
            std::vector<Run> runs;
            int width = 0;
            int ascent = 0;
            int height = 0;
        };
        std::vector<Line> lines;
        int width = 0;
        int height = 0;
        int missingGlyphs = 0;   // characters no font of the chain provides
        bool brokeWord = false;  // a word too wide for the line was cut inside
    };

    // Lays `text` out at `pixelSize`; wrapWidth <= 0 means no wrapping.
    Layout LayOut(const std::string& face, const std::string& text, int pixelSize, int wrapWidth,
                  float lineSpacing = 1.0f);
    // Rasterises a layout in white (the renderer tints it); lines aligned 0 left, 1 centre,
    // 2 right inside the layout's width. Caller frees the surface. Null for empty text.
    SDL_Surface* Render(const std::string& face, const Layout& layout, int pixelSize, int horizontalAlign);

    // Whether some font in the face's chain has a glyph for the code point.
    bool Covers(const std::string& face, std::uint32_t codepoint);
    // How many code points of a UTF-8 string the chain cannot draw (spaces and controls ignored).
    int MissingGlyphs(const std::string& face, const std::string& utf8);
    size_t ChainLength(const std::string& face) const;
    size_t OpenFonts() const { return m_fonts.size(); }

    float PreferredHeight(const Text& text, float width) override;
    float FitFontSize(const Text& text, float width, float height) override;

    static std::vector<std::uint32_t> DecodeUtf8(const std::string& s);

private:
    struct FontFile {
        std::string path;                  // as the chain names it, "#bold" included
        std::string source;                // the file it is read from
        std::vector<unsigned char> bytes;  // read when a text first needs the font
        bool bold = false;                 // drawn bold by the font engine
        int bytesOf = -1;                  // another entry whose bytes this one shares, -1: its own
        bool read = false;                 // bytes read (or found unreadable)
        bool broken = false;               // the font engine refused it: asked no more
    };
    // The entry of a chain's font file, added when it is new; -1 when the file is missing.
    int FileIndex(const std::string& file);
    const std::vector<int>& Chain(const std::string& face);
    _TTF_Font* Font(int file, int pixelSize);
    void TrimFonts();
    int PickFont(const std::vector<int>& chain, std::uint32_t cp, int previous, int pixelSize);
    // The steps of LayOut: a font for every character, the lines' ranges (breaking where the
    // text is too wide), and one line's runs and measures.
    struct Wrap {
        const std::vector<int>& chain;
        const std::vector<std::uint32_t>& cps;
        const std::vector<int>& fonts;
        const std::vector<bool>& opportunities;
        int pixelSize;
        int width;  // <= 0: no wrapping
    };
    std::vector<int> PickFonts(const std::vector<int>& chain, const std::string& face,
                               const std::vector<std::uint32_t>& cps, int pixelSize, Layout& layout);
    void WrapLines(const Wrap& w, std::vector<std::pair<size_t, size_t>>& ranges, std::vector<bool>& wrapped,
                   Layout& layout);
    Layout::Line BuildLine(const Wrap& w, size_t b, size_t e, float lineSpacing);
    int MeasureRange(const std::vector<int>& chain, const std::vector<std::uint32_t>& cps,
                     const std::vector<int>& fonts, size_t begin, size_t end, int pixelSize);

    std::vector<FontFile> m_files;
    std::map<std::string, std::vector<int>> m_chains;
    std::map<std::pair<int, int>, _TTF_Font*> m_fonts;
    bool m_warnedFace = false;
};

}  // namespace Host::Sdl
