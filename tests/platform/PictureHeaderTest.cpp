/*
 * Builds the opening bytes of PNG and JPEG files by hand and checks which of them
 * Host::CheckPictureHeader accepts. A table pairs such bytes with either the width to be read back
 * or a piece of the refusal text. A second test sends the sprite files found through
 * Host::Resources through the same check, so a limit set below what the game ships fails here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/PictureHeader.h"
#include "platform/Resources.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Most significant byte first, as PNG stores its integers: 1924 is 0x784 and becomes 00 00 07 84.
void Put32(Bytes& b, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<unsigned char>(v >> shift));
}

// The start of a PNG file: signature and IHDR chunk (its checksum is not looked at).
Bytes Png(std::uint32_t width, std::uint32_t height) {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Put32(b, 13);
    b.insert(b.end(), {'I', 'H', 'D', 'R'});
    Put32(b, width);
    Put32(b, height);
    // Five single-byte fields complete the 13 bytes announced above (4 + 4 + 5); the last four
    // zeros stand where the checksum goes.
    b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return b;
}

// The start of a JPEG file: an APP0 segment, then a baseline frame.
Bytes Jpeg(unsigned width, unsigned height) {
    // The segment length 0x0006 counts its own two bytes plus the four letters, so the next marker
    // must follow directly.
    Bytes b = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x06, 'J', 'F', 'I', 'F'};
    b.insert(b.end(), {0xFF, 0xC0, 0x00, 0x11, 0x08});
    // JPEG stores the height before the width, the reverse of PNG.
    b.insert(b.end(), {static_cast<unsigned char>(height >> 8), static_cast<unsigned char>(height),
                       static_cast<unsigned char>(width >> 8), static_cast<unsigned char>(width), 3});
    return b;
}

TEST(PictureHeaderTest, SizesWithinTheLimitsPassAndTheRestAreRefusedBeforeDecoding) {
    struct Case {
        const char* name;
        Bytes bytes;
        int width;  // 0: refused
        const char* why = "";
    };
    Bytes cut = Png(100, 100);
    // 8 signature bytes, 8 of chunk length and type and 4 of width make 20, so the height is
    // missing.
    cut.resize(20);
    Bytes noFrame = Jpeg(100, 100);
    // Ten bytes keep the start marker and the whole APP0 segment; the scan marker added next then
    // comes without a frame before it.
    noFrame.resize(10);
    noFrame.insert(noFrame.end(), {0xFF, 0xDA, 0x00, 0x02});
    const Case cases[] = {
        {"png", Png(1924, 1826), 1924},
        {"png long and thin", Png(8192, 64), 8192},
        {"png 20000 square", Png(20000, 20000), 0, "20000x20000"},
        {"png side over 8192", Png(8193, 16), 0, "8193x16"},
        {"png over the pixel budget", Png(8192, 8192), 0, "8192x8192"},
        {"png width 0", Png(0, 10), 0, "side of 0"},
        {"png cut short", cut, 0, "cut short"},
        {"jpeg", Jpeg(640, 480), 640},
        {"jpeg too large", Jpeg(65535, 65535), 0, "65535x65535"},
        {"jpeg without a frame", noFrame, 0, "no frame"},
        {"jpeg cut short", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0x00}, 0, "cut short"},
        {"not a picture", Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, 0, "not a PNG or JPEG"},
        {"empty", Bytes{}, 0, "not a PNG or JPEG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        const auto size = Host::CheckPictureHeader(c.bytes.data(), c.bytes.size(), &why);
        if (c.width > 0) {
            ASSERT_TRUE(size.has_value()) << why;
            EXPECT_EQ(size->width, c.width);
        } else {
            EXPECT_FALSE(size.has_value());
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
        }
    }
}

TEST(PictureHeaderTest, EveryShippedAtlasPasses) {
    int atlases = 0;
    for (const std::string& file : Host::Resources::ListFolder("sprites", ".png")) {
        const auto text = Host::Files::ReadText(Host::Resources::PathOf(file), Host::kMaxPictureFileBytes);
        ASSERT_TRUE(text.has_value()) << file;
        std::string why;
        EXPECT_TRUE(Host::CheckPictureHeader(reinterpret_cast<const unsigned char*>(text->data()),
                                             text->size(), &why))
            << file << ": " << why;
        ++atlases;
    }
    // An empty listing would let the loop pass without checking anything.
    EXPECT_GT(atlases, 0);
}

}  // namespace
