// Shapes copied from cached textures look as they do drawn as geometry every frame: a whole
// 15x15 board at rest, drawn both ways by the software renderer, within a small per-pixel
// tolerance (their soft rims are drawn once without blending instead of triangle by triangle).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/app/App.h"
#include "engine/backends/draw/DrawListBuilder.h"
#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/backends/sdl/FontFinder.h"
#include "engine/backends/sdl/FontLibrary.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "game/puzzle/SoupGenerator.h"
#include "scenes/GameScenes.h"
#include "scenes/Style.h"

namespace {

constexpr int kWidth = 450;
constexpr int kHeight = 1000;

struct Target {
    Target(engine::FontLibrary& fonts)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)),
          sdl(renderer, fonts) {}
    ~Target() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    Uint32 Pixel(int x, int y) const {
        return static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
    }

    SDL_Surface* surface;
    SDL_Renderer* renderer;
    engine::SdlRenderer sdl;
};

TEST(ShapeCacheTest, ACachedBoardLooksAsTheBoardDrawnAsGeometry) {
    engine::AppOptions options;
    options.seed = 7;
    options.assetsDir = SOPA_SOURCE_ASSETS_DIR;
    options.device.systemLanguage = "English";
    options.device.screenWidth = kWidth;
    options.device.screenHeight = kHeight;
    engine::App app(options, std::make_unique<engine::HeadlessPlatform>());
    scenes::RegisterAll(app, {});
    SoupGenerator::displaySplash = false;
    SoupGenerator::levelDifficulty = SoupGenerator::LevelDifficulty::_15x15;
    app.Scenes().LoadNow("Word_Search");
    for (int i = 0; i < 240; ++i) app.Step();  // the letters come in and settle

    engine::FontLibrary fonts(engine::FontFinder::Find("", options.assetsDir));
    Target geometry(fonts), cached(fonts);
    geometry.sdl.CacheShapes(false);
    engine::DrawListBuilder builder;
    const engine::DrawList list = builder.Build(app);
    geometry.sdl.Render(list, scenes::style::kBackground);
    SDL_RenderFlush(geometry.renderer);
    for (int frame = 0; frame < 3; ++frame) {
        cached.sdl.Render(list, scenes::style::kBackground);
        SDL_RenderFlush(cached.renderer);
    }
    ASSERT_GT(cached.sdl.Shapes().Size(), 0u) << "the cells' shapes are cached";
    EXPECT_EQ(geometry.sdl.Shapes().Size(), 0u);

    int largest = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Uint32 a = geometry.Pixel(x, y), b = cached.Pixel(x, y);
            for (int shift = 0; shift < 24; shift += 8)
                largest = std::max(
                    largest, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
        }
    EXPECT_LE(largest, 6) << "the largest difference of a colour channel anywhere on the board";
}

}  // namespace
