// The picture path, measured to decide whether a pre-decoded atlas format made at build time
// would pay: for the shipped atlases, decoding the committed PNG with the game's decoder against
// reading the same pixels stored raw, and stored raw but deflated (zlib at its fastest), each
// into the memory a texture would give; with the bytes each takes on disk. Both stored forms
// are checked to give the very pixels the PNG does.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchMain.h"
#include "platform/PictureHeader.h"
#include "platform/Resources.h"
#include "platform/sdl/PngUpload.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Sorts its own copy, so the caller's samples keep their order. With an even count it takes the
// upper of the two middle values: {1, 2, 3, 4} gives v[2], 3. An empty list gives -1, which no
// real time can be.
double MedianMs(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1.0 : v[v.size() / 2];
}

// Each run is timed on its own and the median returned, so one slow run out of five doesn't shift
// the figure as it would a mean.
template <class Body>
double TimeMs(int repeats, Body body) {
    std::vector<double> ms;
    for (int i = 0; i < repeats; ++i) {
        const auto start = Clock::now();
        body();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return MedianMs(ms);
}

void BM_PicturePath(benchmark::State& state) {
    // /proc/self/exe is Linux's link to the running binary, and its path is what Locate is given.
    Host::Resources::SetRoot(Host::Resources::Locate(fs::read_symlink("/proc/self/exe").string()));
    const fs::path sprites = fs::path(Host::Resources::Root()) / "sprites";
    // The process id keeps two runs at the same time out of each other's folder.
    const fs::path scratch = fs::temp_directory_path() / ("duskmoor-pictures-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    double pngMs = 0, rawMs = 0, deflatedMs = 0, megapixels = 0;
    std::size_t pngBytes = 0, rawBytes = 0, deflatedBytes = 0;
    bool same = true;
    int atlases = 0;
    for (auto _ : state) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(sprites))
            if (entry.path().extension() == ".png") files.push_back(entry.path());
        // directory_iterator gives no fixed order; sorting makes each run take the atlases in the
        // same one.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            const auto png = Host::Files::ReadText(file.string(), Host::kMaxPictureFileBytes);
            if (!png) continue;
            // The header gives the size both buffers need, before anything is decoded.
            const auto size =
                Host::CheckPictureHeader(reinterpret_cast<const unsigned char*>(png->data()), png->size());
            if (!size) continue;
            // Four bytes a pixel, widened before multiplying: 2048 by 2048 gives 16,777,216.
            const std::size_t n =
                static_cast<std::size_t>(size->width) * static_cast<std::size_t>(size->height) * 4;
            // pixels keeps the first decode as the reference; again is what the timed bodies write
            // to, allocated here so that its cost stays out of the times.
            std::vector<unsigned char> pixels(n), again(n);
            // A pitch of width * 4 leaves no padding between rows, so a picture can be written,
            // copied and compared as one block of n bytes.
            const Host::Sdl::PixelRows rows{pixels.data(), size->width * 4, size->width, size->height};
            const Host::Sdl::PixelRows rowsAgain{again.data(), size->width * 4, size->width, size->height};
            if (!Host::Sdl::DecodePngInto(*png, rows)) continue;
            // The stored forms, as a build step would write them.
            const std::string raw = (scratch / (file.stem().string() + ".raw")).string();
            const std::string deflated = (scratch / (file.stem().string() + ".rawz")).string();
            // compressBound is the worst case for n bytes. packedSize goes into compress2 as the
            // room available and comes back as the length used, which is what is written and
            // counted below.
            std::vector<unsigned char> packed(compressBound(static_cast<uLong>(n)));
            uLongf packedSize = static_cast<uLongf>(packed.size());
            compress2(packed.data(), &packedSize, pixels.data(), static_cast<uLong>(n), 1);
            // The unnamed stream is destroyed at the end of the statement, which flushes and
            // closes the file before the timed reads open it.
            std::ofstream(raw, std::ios::binary)
                .write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(n));
            std::ofstream(deflated, std::ios::binary)
                .write(reinterpret_cast<const char*>(packed.data()),
                       static_cast<std::streamsize>(packedSize));
            pngMs += TimeMs(5, [&] {
                const auto bytes = Host::Files::ReadText(file.string(), Host::kMaxPictureFileBytes);
                Host::Sdl::DecodePngInto(*bytes, rowsAgain);
            });
            // 64u << 20 is 67,108,864 bytes, the raw size of a 4096 by 4096 picture.
            rawMs += TimeMs(5, [&] {
                const auto bytes = Host::Files::ReadText(raw, 64u << 20);
                std::memcpy(again.data(), bytes->data(), std::min(n, bytes->size()));
            });
            // Once false, same stays false for the atlases that follow.
            same = same && again == pixels;
            deflatedMs += TimeMs(5, [&] {
                const auto bytes = Host::Files::ReadText(deflated, 64u << 20);
                // uncompress overwrites out with the length it produced, so each repeat sets it to
                // the full room again.
                uLongf out = static_cast<uLongf>(n);
                uncompress(again.data(), &out, reinterpret_cast<const Bytef*>(bytes->data()),
                           static_cast<uLong>(bytes->size()));
            });
            same = same && again == pixels;
            // n counts bytes, four to a pixel, hence 4e6: 16,777,216 bytes add about 4.19
            // megapixels.
            megapixels += static_cast<double>(n) / 4e6;
            pngBytes += png->size();
            rawBytes += n;
            deflatedBytes += packedSize;
            ++atlases;
        }
    }
    std::error_code ec;
    fs::remove_all(scratch, ec);
    std::printf("pictures: %d shipped atlases, %.1f megapixels\n", atlases, megapixels);
    std::printf("pictures: PNG (libpng): %.0f ms for all, %.1f ms a megapixel, %.1f MB on disk\n", pngMs,
                pngMs / megapixels, static_cast<double>(pngBytes) / 1048576.0);
    std::printf("pictures: raw pixels: %.0f ms for all, %.1f ms a megapixel, %.1f MB on disk\n", rawMs,
                rawMs / megapixels, static_cast<double>(rawBytes) / 1048576.0);
    std::printf("pictures: raw pixels deflated: %.0f ms for all, %.1f ms a megapixel, %.1f MB on disk\n",
                deflatedMs, deflatedMs / megapixels, static_cast<double>(deflatedBytes) / 1048576.0);
    BenchSupport::Within(same, "pictures: the stored forms give the PNG's very pixels");
    // Sums of the per-atlas medians. The benchmark's own time also covers the untimed work, such
    // as compressing and writing the stored forms.
    state.counters["png_ms"] = pngMs;
    state.counters["raw_ms"] = rawMs;
    state.counters["deflated_ms"] = deflatedMs;
}
// One iteration already walks the whole folder with its own repeats; more would add the same
// atlases to the totals again.
BENCHMARK(BM_PicturePath)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

DUSKMOOR_BENCHMARK_MAIN();
