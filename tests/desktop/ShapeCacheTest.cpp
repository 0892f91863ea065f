// Shapes copied from cached textures look as they do drawn as geometry every frame, and texts
// copied from textures in their colour as they do tinted from white ones: a 15x15
// board, at rest and with all of its words but one found (so with the found words' lines,
// turned and see-through), drawn both ways by the software renderer, within a small per-pixel
// tolerance (their soft rims are drawn once without blending instead of triangle by triangle,
// and the long panels come from shorter copies of themselves).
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
#include "engine/core/Object.h"
#include "game/puzzle/SoupGenerator.h"
#include "scenes/GameScenes.h"
#include "scenes/Style.h"
#include "tests/desktop/BoardDrags.h"

namespace {

struct Target {
    Target(engine::FontLibrary& fonts, int width, int height)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)),
          sdl(renderer, fonts) {}
    ~Target() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    Uint32 Pixel(int x, int y) const {
        return static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
    }
    void Draw(const engine::DrawList& list, const SDL_Rect* clip = nullptr) {
        sdl.Render(list, scenes::style::kBackground, clip);
        SDL_RenderFlush(renderer);
    }

    SDL_Surface* surface;
    SDL_Renderer* renderer;
    engine::SdlRenderer sdl;
};

constexpr int kTolerance = 6;  // levels of a colour channel

struct Difference {
    int largest = 0;  // of a colour channel
    int beyond = 0;   // pixels that differ by more than kTolerance
};

// How the two pictures differ inside `area`.
Difference Compare(const Target& a, const Target& b, const SDL_Rect& area) {
    Difference d;
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x) {
            const Uint32 p = a.Pixel(x, y), q = b.Pixel(x, y);
            int most = 0;
            for (int shift = 0; shift < 24; shift += 8)
                most = std::max(
                    most, std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)));
            d.largest = std::max(d.largest, most);
            if (most > kTolerance) ++d.beyond;
        }
    return d;
}

// Drawn as geometry, each triangle is blended on its own; at the rounded end of a turned
// see-through line a few rim pixels come out a little lighter that way than drawn once into
// a texture. A handful of such pixels is allowed, no more.
void ExpectAlike(const Target& geometry, const Target& cached, const SDL_Rect& area, const char* where) {
    const Difference d = Compare(geometry, cached, area);
    EXPECT_LE(d.beyond, 16) << where << ": pixels beyond the tolerance (the largest difference is " << d.largest << ")";
    EXPECT_LE(d.largest, 40) << where;
}

struct BoardPicture {
    const char* name;
    int width, height;
    bool found;  // all the words but one found
};

void PrintTo(const BoardPicture& c, std::ostream* out) { *out << c.name; }

class ShapeCacheTest : public ::testing::TestWithParam<BoardPicture> {};

TEST_P(ShapeCacheTest, ACachedBoardLooksAsTheBoardDrawnAsGeometry) {
    const BoardPicture& c = GetParam();
    engine::AppOptions options;
    options.seed = 7;
    options.assetsDir = SOPA_SOURCE_ASSETS_DIR;
    options.device.systemLanguage = "English";
    options.device.screenWidth = c.width;
    options.device.screenHeight = c.height;
    engine::App app(options, std::make_unique<engine::HeadlessPlatform>());
    scenes::RegisterAll(app, {});
    SoupGenerator::displaySplash = false;
    SoupGenerator::levelDifficulty = SoupGenerator::LevelDifficulty::_15x15;
    app.Scenes().LoadNow("Word_Search");
    for (int i = 0; i < 240; ++i) app.Step();  // the letters come in and settle
    if (c.found) { ASSERT_GT(desktoptest::FindAllButOne(app), 0); }

    engine::FontLibrary fonts(engine::FontFinder::Find("", options.assetsDir));
    Target geometry(fonts, c.width, c.height), cached(fonts, c.width, c.height);
    geometry.sdl.CacheShapes(false);
    geometry.sdl.ColourTexts(false);
    engine::DrawListBuilder builder;
    const engine::DrawList list = builder.Build(app);
    geometry.Draw(list);
    for (int frame = 0; frame < 3; ++frame) cached.Draw(list);
    ASSERT_GT(cached.sdl.Shapes().Size(), 0u) << "the cells' shapes are cached";
    ASSERT_GT(cached.sdl.Texts().InColours(), 0u) << "the labels are copied from textures in their colour";
    EXPECT_EQ(geometry.sdl.Texts().InColours(), 0u);
    EXPECT_EQ(geometry.sdl.Shapes().Size(), 0u);
    const SDL_Rect all{0, 0, c.width, c.height};
    ExpectAlike(geometry, cached, all, "the whole board");
    if (!c.found) {
        EXPECT_LE(Compare(geometry, cached, all).largest, kTolerance) << "a board of unturned shapes only";
    }

    // A frame redrawn only in a band across the board, its panel and the found words' lines
    // gives the pixels of the whole frame there.
    const SDL_Rect band{c.width / 7, c.height / 5, c.width / 2, c.height / 4};
    SDL_SetRenderDrawColor(cached.renderer, 255, 0, 255, 255);
    SDL_RenderClear(cached.renderer);
    cached.Draw(list, &band);
    ExpectAlike(geometry, cached, band, "inside the band");
    EXPECT_EQ(cached.Pixel(band.x - 1, band.y - 1), 0xFFFF00FFu) << "outside the band nothing is drawn";
    EXPECT_EQ(cached.Pixel(band.x + band.w, band.y + band.h), 0xFFFF00FFu);
}

INSTANTIATE_TEST_SUITE_P(Boards, ShapeCacheTest,
                         ::testing::Values(BoardPicture{"AtRestInAWindow", 450, 1000, false},
                                           BoardPicture{"FoundInAWindow", 450, 1000, true},
                                           BoardPicture{"FoundAtFullSize", 1080, 2400, true}),
                         [](const ::testing::TestParamInfo<BoardPicture>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
