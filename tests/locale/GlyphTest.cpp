#include <gtest/gtest.h>

#include "locale/LocaleCode.h"
#include "platform/Resources.h"
#include "platform/sdl/FontLibrary.h"
#include "serialization/CJson.h"

namespace {

// Every shipped text, in every language, has a glyph in the fonts the game draws with: no
// language shows boxes where its letters should be.
TEST(Glyphs, EveryShippedTextIsCoveredByTheFonts) {
    Host::Sdl::FontLibrary fonts;
    ASSERT_TRUE(fonts.Load());
    for (const char* lang : {"en", "es", "it", "nl", "de", "ch", "jp", "fr", "ru"}) {
        const std::string file = std::string("locale/locale_") + lang + ".json";
        auto text = Host::Resources::ReadText(file);
        ASSERT_TRUE(text) << file;
        Velmora::Serialization::CJson json;
        for (const auto& [id, value] : json.Deserialize(*text, file))
            for (const char* face : {"default", "bold"})
                EXPECT_EQ(fonts.MissingGlyphs(face, value), 0) << lang << " " << id << " (" << face << ")";
    }
    for (const auto& [code, name] : Velmora::Locale::LocaleConstant::LocaleStrings())
        EXPECT_EQ(fonts.MissingGlyphs("default", name), 0) << name;
}

}  // namespace
