/*
 * Converts colours between hex text, bytes and floats. Text is stripped of its prefixes, read two
 * digits at a time and scaled to 0..1; the way back goes through ToColor32, so whatever ends up as
 * text has been clamped and rounded to bytes. Bad input is logged and answered with a fallback or
 * left without effect, never thrown.
 */
#include "ui/ColorExt.h"

#include <algorithm>
#include <cstdio>

#include "platform/Log.h"
#include "ui/MathExtensions.h"

namespace Velmora::ColorExt {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The byte at s[i], s[i + 1]; -1 when either is not a hex digit.
int HexByte(const std::string& s, size_t i) {
    // Reads two characters unchecked, so the caller must make sure that i + 1 is inside the
    // string. "7F" gives 7 * 16 + 15 = 127.
    const int hi = HexDigit(s[i]);
    const int lo = HexDigit(s[i + 1]);
    return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

void EraseAll(std::string& s, std::string_view what) {
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at)) s.erase(at, what.size());
}

unsigned char ToByte(float c) {
    // Clamping first keeps the value within what a byte can hold before the cast. 0.5 becomes
    // 127.5 and rounds to 128.
    return static_cast<unsigned char>(MathExtensions::RoundHalfEven(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::string ColorToHex(Host::Color32 color) {
    // Eight digits and the terminating zero.
    char buf[9];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", color.r, color.g, color.b, color.a);
    return buf;
}

Host::Color HexToColor(std::string_view hex) {
    std::string s(hex);
    EraseAll(s, "0x");
    EraseAll(s, "#");
    const Host::Color fallback{1.0f, 1.0f, 1.0f, 1.0f};
    // Measured after the prefixes are gone; it guarantees the three byte reads at 0, 2 and 4.
    if (s.size() < 6) {
        Host::Log::Error("HexToColor: '" + std::string(hex) + "' is too short for a colour");
        return fallback;
    }
    const int r = HexByte(s, 0), g = HexByte(s, 2), b = HexByte(s, 4);
    // Any length other than eight means opaque, and digits after the sixth are then not looked at.
    const int a = s.size() == 8 ? HexByte(s, 6) : 255;
    if (r < 0 || g < 0 || b < 0 || a < 0) {
        Host::Log::Error("HexToColor: '" + std::string(hex) + "' is not a hex colour");
        return fallback;
    }
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

std::string ColorWithNewAlpha(std::string_view hex, float alpha) {
    Host::Color c = HexToColor(hex);
    c.a = alpha;
    // An unreadable hex has become white by now, so with alpha 0.5 it yields "FFFFFF80".
    return ColorToHex(ToColor32(c));
}

std::array<float, 4> ToFloats(const Host::Color& color) {
    return {color.r, color.g, color.b, color.a};
}

Host::Color32 ToColor32(const Host::Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

Host::Color FromColor32(Host::Color32 color) {
    return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
}

void SetComponents(Host::Color& color, std::span<const float> rgba) {
    if (rgba.size() > 4) {
        Host::Log::Error("SetColor: " + std::to_string(rgba.size()) + " values for a colour of four");
        return;
    }
    for (size_t i = 0; i < rgba.size(); ++i) color[static_cast<int>(i)] = rgba[i];
}

}  // namespace Velmora::ColorExt
