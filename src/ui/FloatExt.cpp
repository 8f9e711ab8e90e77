/*
 * Turns float arrays into vectors and colours, logging a short array but still returning a usable
 * value.
 */
#include "ui/FloatExt.h"

#include <string>

#include "platform/Log.h"

namespace Velmora::FloatExt {
namespace {
void ReportShort(const char* what, size_t want, size_t got) {
    Host::Log::Error(std::string(what) + ": expected " + std::to_string(want) + " values, got " +
                     std::to_string(got));
}
}  // namespace

Host::Vector2 ToVector2(std::span<const float> a) {
    if (a.size() < 2) ReportShort("ToVector2", 2, a.size());
    return {a.size() > 0 ? a[0] : 0.0f, a.size() > 1 ? a[1] : 0.0f};
}

Host::Color ToColor(std::span<const float> a) {
    if (a.size() < 4) ReportShort("ToColor", 4, a.size());
    Host::Color c;
    // Both bounds matter: a short array leaves the remaining defaults in place, and values past
    // the fourth are ignored.
    for (size_t i = 0; i < a.size() && i < 4; ++i) c[static_cast<int>(i)] = a[i];
    return c;
}

}  // namespace Velmora::FloatExt
