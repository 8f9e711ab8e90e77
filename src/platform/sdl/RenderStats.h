#pragma once
// What the renderer did, for the benchmarks and the tests; every part of it counts into one.
#include <cstddef>
#include <cstdint>

namespace Host::Sdl {

struct RenderStats {
    int images = 0;
    int texts = 0;
    int particles = 0;
    std::uint64_t textRasterisations = 0;  // since construction
    std::uint64_t textureUploads = 0;      // atlas textures, since construction
    std::uint64_t texturesPrefetched = 0;  // of those, decoded while the game started
    std::uint64_t framesSkipped = 0;       // equal to the last, since construction
    std::uint64_t framesDeferred = 0;      // not drawn until their pictures are decoded, since construction
    std::uint64_t layerBuilds = 0;         // the layer drawn from scratch, since construction
    std::uint64_t framesPartial = 0;       // only the changed part drawn again, since construction
    std::uint64_t atlasesLetGo = 0;        // textures let go while drawn, since construction
    std::uint64_t decodesWaited = 0;       // atlases a draw decoded or waited for on the game thread
    int atlases = 0;                       // atlas textures held now
    int prepared = 0;                      // prepared pictures held now
    std::size_t preparedPixels = 0;        // the pixels they hold
    int layerDraws = 0;                    // draws of this frame taken from the layer
    int draws = 0;                         // draws of this frame
};

// Textures are told apart by id, never by address: a freed texture's address may come back
// for another. One counter serves atlases, texts and prepared pictures alike.
class TextureIds {
public:
    std::uint64_t Next() { return ++m_last; }

private:
    std::uint64_t m_last = 0;
};

}  // namespace Host::Sdl
