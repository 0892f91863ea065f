/*
 * Draws a test's scene into memory and reads the pixels back, so tests can check real colours.
 * Load builds the objects through a callback, Draw renders the app's present state over white, and
 * At reads a pixel by canvas point for Near or IsBackground to judge. The surface keeps what the
 * last Draw left, so a change to the scene shows in At only after another Draw.
 */
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/backends/draw/DrawListBuilder.h"
#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/backends/sdl/FontFinder.h"
#include "engine/backends/sdl/FontLibrary.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace desktoptest {

// An app whose 1080x2400 canvas is drawn at half size into a 540x1200 memory surface by
// SDL's software renderer: no window and no display needed.
class SurfaceTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 1200;
    static constexpr engine::Color kBackground = engine::Color::Rgb255(255, 255, 255);

    static engine::AppOptions Options() {
        engine::AppOptions options;
        options.seed = 1;
        options.device.screenWidth = kWidth;
        options.device.screenHeight = kHeight;
        return options;
    }

    SurfaceTest()
        : app(Options(), std::make_unique<engine::HeadlessPlatform>()),
          surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)),
          fonts(engine::FontFinder::Find("", "")),
          sdl(renderer, fonts) {}

    ~SurfaceTest() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    // Builds the test's objects in a fresh scene.
    engine::Scene& Load(const std::function<void(engine::Scene&)>& setUp) {
        // The callback is captured by value, because the registered scene builder outlives this
        // call and the caller's temporary.
        app.Scenes().Register("Demo", [setUp](engine::Scene& scene) { setUp(scene); });
        app.Scenes().LoadNow("Demo");
        return *app.Scenes().Active();
    }

    // A root object covering `rect` (canvas units) with an image of `color`.
    static engine::Object* Box(engine::Scene& scene, const std::string& name, engine::Rect rect, engine::Color color,
                               engine::Image::Shape shape = engine::Image::Shape::RoundedRect) {
        engine::Object* object = scene.CreateRoot(name);
        object->rect.Place({0, 0}, rect.Size(), rect.Center());
        auto* image = object->AddComponent<engine::Image>();
        image->color = color;
        image->shape = shape;
        return object;
    }

    engine::DrawList Draw() {
        engine::DrawList list = builder.Build(app);
        sdl.Render(list, kBackground);
        // SDL queues render commands; without the flush, At could read pixels that are not drawn
        // yet.
        SDL_RenderFlush(renderer);
        return list;
    }

    // The drawn colour at a canvas point (y up).
    SDL_Color At(engine::Vec2 canvas) const {
        // At half scale with y flipped, canvas (270, 600) becomes pixel (135, 900), as (2400 -
        // 600) / 2 = 900.
        const engine::Vec2 pixel = app.CanvasToScreen(canvas);
        const int x = static_cast<int>(pixel.x), y = static_cast<int>(pixel.y);
        SDL_Color c{0, 0, 0, 0};
        // A point off the surface gives transparent black, which also fails IsBackground.
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return c;
        // The pitch is in bytes and a pixel takes four, so pitch / 4 is the row length in pixels,
        // padding included.
        const Uint32 value = static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
        SDL_GetRGBA(value, surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

    static bool Near(SDL_Color c, int r, int g, int b, int tolerance = 6) {
        return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
    }
    static bool IsBackground(SDL_Color c) { return Near(c, 255, 255, 255, 2); }

    engine::App app;
    // Members are initialised in this order: the renderer needs the surface, and sdl needs both
    // the renderer and the fonts.
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    engine::FontLibrary fonts;
    engine::SdlRenderer sdl;
    engine::DrawListBuilder builder;
};

}  // namespace desktoptest

// Readable failures for colours.
inline std::ostream& operator<<(std::ostream& out, const SDL_Color& c) {
    // The channels are 8-bit and would be streamed as characters without the casts.
    return out << "rgb(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}
