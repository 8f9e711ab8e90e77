// SDL's software renderer takes an upright pair of triangles for a rectangle copy; a picture
// turned by a quarter must still come out turned, not mirrored.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sdl/TriangleSplit.h"

namespace {

// The picture's quarters: red, green over blue, white.
constexpr std::array<std::uint32_t, 4> kQuarters = {0xff0000ffu, 0xff00ff00u, 0xffff0000u, 0xffffffffu};

// 16x16 pixels of four 8x8 quarters.
std::vector<std::uint32_t> QuarteredPixels() {
    std::vector<std::uint32_t> pixels(16 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            pixels[static_cast<std::size_t>(y * 16 + x)] =
                kQuarters[static_cast<std::size_t>((y / 8) * 2 + x / 8)];
    return pixels;
}

std::uint32_t Pixel(SDL_Surface* s, int x, int y) {
    return static_cast<const std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] | 0xff000000u;
}

SDL_Vertex V(float x, float y, float u, float v) {
    return {{x, y}, {255, 255, 255, 255}, {u, v}};
}

TEST(TurnedRectangleTest, AQuarterTurnedPictureDrawsTurnedInEveryQuarter) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_TRUE(target && renderer) << SDL_GetError();
    std::vector<std::uint32_t> pixels = QuarteredPixels();
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), 16, 16, 32, 16 * 4, SDL_PIXELFORMAT_ABGR8888);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
    ASSERT_TRUE(texture) << SDL_GetError();

    // Turned a quarter clockwise: the picture's lower left shows at the top left.
    std::vector<SDL_Vertex> vertices = {V(0, 0, 0, 1), V(8, 0, 0, 0), V(8, 8, 1, 0), V(0, 8, 1, 1)};
    std::vector<int> indices = {0, 1, 2, 0, 2, 3};
    Host::Sdl::KeepTurnedRectanglesApart(vertices, indices);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    SDL_RenderPresent(renderer);

    const struct {
        int x, y;
        std::uint32_t colour;
        const char* where;
    } expected[] = {{2, 2, kQuarters[2], "top left: blue"},
                    {5, 2, kQuarters[0], "top right: red"},
                    {5, 5, kQuarters[1], "bottom right: green"},
                    {2, 5, kQuarters[3], "bottom left: white"}};
    for (const auto& e : expected) EXPECT_EQ(Pixel(target, e.x, e.y), e.colour) << e.where;

    // An upright picture keeps its triangles as they were, for the renderer's fast copy.
    std::vector<SDL_Vertex> upright = {V(0, 0, 0, 0), V(8, 0, 1, 0), V(8, 8, 1, 1), V(0, 8, 0, 1)};
    std::vector<int> uprightIndices = {0, 1, 2, 0, 2, 3};
    Host::Sdl::KeepTurnedRectanglesApart(upright, uprightIndices);
    EXPECT_EQ(upright.size(), 4u);
    EXPECT_EQ(uprightIndices, (std::vector<int>{0, 1, 2, 0, 2, 3}));

    SDL_DestroyTexture(texture);
    SDL_FreeSurface(picture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace
