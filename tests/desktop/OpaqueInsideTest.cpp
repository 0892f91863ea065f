// The inside of an opaque shape is written without blending, which the software renderer does
// far sooner than a blended copy of each triangle's box: the pictures come out exactly as
// with every inside blended, for the splash as it first shows and for a board with found
// words (opaque cells and panels under turned, see-through lines), drawn as geometry and
// from the shape cache alike.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/backends/draw/DrawListBuilder.h"
#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/backends/sdl/FontFinder.h"
#include "engine/backends/sdl/FontLibrary.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/core/Object.h"
#include "game/puzzle/SoupGenerator.h"
#include "scenes/GameScenes.h"
#include "scenes/Style.h"
#include "tests/desktop/BoardDrags.h"

namespace {

constexpr int kPictureWidth = 450;
constexpr int kPictureHeight = 1000;

// A window-sized surface drawn by SDL's software renderer.
struct Picture {
    explicit Picture(engine::FontLibrary& fonts)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, kPictureWidth, kPictureHeight, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)),
          sdl(renderer, fonts) {}
    ~Picture() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void Draw(const engine::DrawList& list) {
        sdl.Render(list, scenes::style::kBackground);
        SDL_RenderFlush(renderer);
    }
    // The first pixel (x, y) whose colour differs from `other`'s, or none.
    std::string FirstDifference(const Picture& other) const {
        for (int y = 0; y < kPictureHeight; ++y)
            for (int x = 0; x < kPictureWidth; ++x) {
                const Uint32 a = Pixel(x, y) & 0xFFFFFF, b = other.Pixel(x, y) & 0xFFFFFF;
                if (a != b) return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        return "";
    }
    Uint32 Pixel(int x, int y) const {
        return static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
    }

    SDL_Surface* surface;
    SDL_Renderer* renderer;
    engine::SdlRenderer sdl;
};

engine::AppOptions PictureOptions() {
    engine::AppOptions options;
    options.seed = 11;
    options.assetsDir = SOPA_SOURCE_ASSETS_DIR;
    options.device.systemLanguage = "English";
    options.device.screenWidth = kPictureWidth;
    options.device.screenHeight = kPictureHeight;
    return options;
}

// Draws `list` with the insides of opaque shapes written and blended, as geometry (the first
// frame) and then from the shape cache (the frames after), and expects the same pixels.
void ExpectTheSamePicture(const engine::DrawList& list, engine::FontLibrary& fonts) {
    for (const bool cached : {false, true}) {
        SCOPED_TRACE(cached ? "from the shape cache" : "as geometry");
        Picture written(fonts), blended(fonts);
        blended.sdl.OpaqueInsides(false);
        written.sdl.CacheShapes(cached);
        blended.sdl.CacheShapes(cached);
        for (int frame = 0; frame < (cached ? 3 : 1); ++frame) {
            written.Draw(list);
            blended.Draw(list);
        }
        if (cached) { EXPECT_GT(written.sdl.Shapes().Size(), 0u); }
        EXPECT_EQ(written.FirstDifference(blended), "") << "the first pixel that differs";
    }
}

TEST(OpaqueInsideTest, TheSplashAsItFirstShowsLooksTheSame) {
    engine::App app(PictureOptions(), std::make_unique<engine::HeadlessPlatform>());
    scenes::RegisterAll(app, {});
    app.Scenes().LoadNow(scenes::FirstScene());
    app.Step();
    engine::FontLibrary fonts(engine::FontFinder::Find("", SOPA_SOURCE_ASSETS_DIR));
    engine::DrawListBuilder builder;
    const engine::DrawList list = builder.Build(app);
    ASSERT_GT(list.items.size(), 2u);
    ExpectTheSamePicture(list, fonts);
}

TEST(OpaqueInsideTest, ABoardWithFoundWordsLooksTheSame) {
    engine::App app(PictureOptions(), std::make_unique<engine::HeadlessPlatform>());
    scenes::RegisterAll(app, {});
    SoupGenerator::displaySplash = false;
    SoupGenerator::levelDifficulty = SoupGenerator::LevelDifficulty::_15x15;
    app.Scenes().LoadNow("Word_Search");
    for (int i = 0; i < 240; ++i) app.Step();
    ASSERT_GT(desktoptest::FindAllButOne(app), 0);
    engine::FontLibrary fonts(engine::FontFinder::Find("", SOPA_SOURCE_ASSETS_DIR));
    engine::DrawListBuilder builder;
    ExpectTheSamePicture(builder.Build(app), fonts);
}

}  // namespace
