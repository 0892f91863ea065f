// The cost of one desktop frame of a 15x15 board on which every word but one has been found,
// so the board carries its lines and the word list its strike bars: turning the world into a
// draw list; drawing that list with SDL's software renderer into a memory surface of the
// canvas's full 1080x2400 pixels and of a 450x1000 window (the slowest path the game can take:
// no graphics card and no OpenGL); and drawing and presenting it in a real 450x1000 window with
// the renderer the game would choose, when there is a display (skipped otherwise).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/App.h"
#include "engine/backends/draw/DrawListBuilder.h"
#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/backends/sdl/FontFinder.h"
#include "engine/backends/sdl/FontLibrary.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/core/Object.h"
#include "engine/services/Resources.h"
#include "game/puzzle/SoupGenerator.h"
#include "game/puzzle/WordController.h"
#include "scenes/GameScenes.h"
#include "scenes/Style.h"

namespace {

engine::Vec2 ScreenOf(engine::App& app, const engine::Object& cell) {
    const engine::Vec3 at = cell.WorldPosition();
    return app.CanvasToScreen({at.x, at.y});
}

// A 15x15 board at rest with all of its words but the last found by drags.
class Board {
public:
    Board(int width, int height) : app_(Options(width, height), std::make_unique<engine::HeadlessPlatform>()) {
        scenes::RegisterAll(app_, {});
        SoupGenerator::displaySplash = false;
        SoupGenerator::levelDifficulty = SoupGenerator::LevelDifficulty::_15x15;
        app_.Scenes().LoadNow("Word_Search");
        for (int i = 0; i < 240; ++i) app_.Step();  // the letters come in and settle
        engine::Object* root = app_.Scenes().FindActive("WordSearch");
        auto* words = root ? root->GetComponent<WordController>() : nullptr;
        if (!words) return;
        for (std::size_t w = 0; w + 1 < words->words.size(); ++w) {
            const auto& letters = words->words[w].Letters;
            if (letters.empty() || !letters.front().Get()) continue;
            app_.Input().PointerDown(ScreenOf(app_, *letters.front().Get()));
            app_.Step();
            for (const auto& letter : letters)
                if (engine::Object* cell = letter.Get()) {
                    app_.Input().PointerMove(ScreenOf(app_, *cell));
                    app_.Step();
                }
            app_.Input().PointerUp(ScreenOf(app_, *letters.back().Get()));
            app_.Step();
            ++found_;
        }
        for (int i = 0; i < 120; ++i) app_.Step();  // the cells' "pop" ends
    }
    engine::App& App() { return app_; }
    int Found() const { return found_; }

private:
    static engine::AppOptions Options(int width, int height) {
        engine::AppOptions options;
        options.seed = 7;
        options.assetsDir = engine::Resources::Find("", "");
        options.device.systemLanguage = "English";
        options.device.screenWidth = width;
        options.device.screenHeight = height;
        return options;
    }
    engine::App app_;
    int found_ = 0;
};

void BM_BuildDrawList15x15(benchmark::State& state) {
    Board board(1080, 2400);
    engine::DrawListBuilder builder;
    std::size_t items = 0;
    for (auto _ : state) {
        const engine::DrawList list = builder.Build(board.App());
        items = list.items.size();
        benchmark::DoNotOptimize(list.hash);
    }
    state.counters["items"] = static_cast<double>(items);
    state.counters["found"] = board.Found();
}
BENCHMARK(BM_BuildDrawList15x15)->Unit(benchmark::kMicrosecond);

// Build and draw, as the frame loop does when the picture changed.
void BM_DrawFrame15x15(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    Board board(width, height);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    engine::FontLibrary fonts(engine::FontFinder::Find("", board.App().Options().assetsDir));
    engine::SdlRenderer sdl(renderer, fonts);
    engine::DrawListBuilder builder;
    for (auto _ : state) {
        sdl.Render(builder.Build(board.App()), scenes::style::kBackground);
        SDL_RenderFlush(renderer);
    }
    state.counters["texts_rendered"] = static_cast<double>(sdl.Texts().Renders());
    state.counters["found"] = board.Found();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_DrawFrame15x15)->Args({1080, 2400})->Args({450, 1000})->Unit(benchmark::kMicrosecond);

// Build, draw and present in a window, and read one pixel back so that the time includes the
// drawing itself, not only the queueing of it.
void BM_DrawFrameInWindow15x15(benchmark::State& state) {
    engine::WindowSettings settings;
    settings.title = "Sopa bench";
    settings.width = 450;
    settings.height = 1000;
    settings.vsync = false;
    std::string error;
    auto window = engine::SdlWindow::Open(settings, error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    int width = 0, height = 0;
    window->PixelSize(width, height);
    Board board(width, height);
    engine::FontLibrary fonts(engine::FontFinder::Find("", board.App().Options().assetsDir));
    engine::SdlRenderer sdl(window->Renderer(), fonts);
    engine::DrawListBuilder builder;
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    for (auto _ : state) {
        SDL_PumpEvents();
        sdl.Render(builder.Build(board.App()), scenes::style::kBackground);
        SDL_RenderReadPixels(window->Renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        SDL_RenderPresent(window->Renderer());
    }
    state.SetLabel(window->RendererName());
    state.counters["found"] = board.Found();
}
BENCHMARK(BM_DrawFrameInWindow15x15)->Unit(benchmark::kMicrosecond);

}  // namespace
