#include "engine/backends/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace engine {

void SdlWindow::FitSize(int displayHeight, float aspect, int& width, int& height) {
    height = std::max(200, static_cast<int>(std::lround(displayHeight * 0.9)));
    width = std::max(90, static_cast<int>(std::lround(height * aspect)));
}

bool SdlWindow::ShowsOnScreen(const char* driver, const char* requested) {
    const std::string name = driver ? driver : "";
    if (name != "offscreen" && name != "dummy") return true;
    // Drivers that draw nowhere count only when asked for by name (tests, recordings).
    return requested && name == requested;
}

bool SdlWindow::IsSoftwareGl(const char* glRenderer) {
    const std::string name = glRenderer ? glRenderer : "";
    for (const char* rasteriser : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (name.find(rasteriser) != std::string::npos) return true;
    return false;
}

bool SdlWindow::TriesAccelerated(const char* requested, bool graphicsDevice, const char* alwaysSoftware) {
    if (requested && *requested) return true;
    const std::string software = alwaysSoftware ? alwaysSoftware : "";
    return graphicsDevice && (software.empty() || software == "0");
}

bool SdlWindow::HasGraphicsDevice() {
#ifdef __linux__
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return std::filesystem::exists("/dev/nvidia0", error);
#else
    return true;
#endif
}

namespace {
// The GL renderer's name ("llvmpipe (LLVM ...)"), read from the context SDL made current for
// its renderer; empty when there is none.
std::string GlRendererName() {
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}
}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowSettings& settings, std::string& error) {
    std::unique_ptr<SdlWindow> self(new SdlWindow());
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    if (!requested && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        error = "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
    // Without a Wayland session only X11 can show the window; not probing the others keeps
    // their complaints off the terminal.
    if (!requested && !std::getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        // The game takes keys, never text: the X input method's table of compose sequences
        // (a long file, read and parsed twice while SDL starts its video, a third of the
        // time before the window) is left empty. Set for the start of the video only, so
        // that a program started later (the browser for a link) gets the environment as
        // it was; a table named by the user is read as before.
        const bool noComposeTable = !std::getenv("XCOMPOSEFILE");
#ifdef __unix__
        if (noComposeTable) setenv("XCOMPOSEFILE", "/dev/null", 1);
#endif
        const int started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
#ifdef __unix__
        if (noComposeTable) unsetenv("XCOMPOSEFILE");
#endif
        if (started != 0) {
            error = std::string("Cannot open a window: ") + SDL_GetError();
            return nullptr;
        }
        self->ownsVideo_ = true;
    }
    // Without a usable display SDL falls back to a driver that draws off screen: a window
    // nobody could see or play is no window.
    if (!ShowsOnScreen(SDL_GetCurrentVideoDriver(), requested)) {
        error = std::string("No display found (SDL could only draw off screen)");
        return nullptr;
    }
    // Touches arrive as touches; the mouse events SDL would make from them are not wanted.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // SDL's software renderer shows its frames in the window straight (through X's shared
    // memory) rather than through an OpenGL texture, which on a software GL costs more than
    // drawing the changes did. SDL_FRAMEBUFFER_ACCELERATION in the environment still decides.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    int width = settings.width, height = settings.height;
    if (width <= 0 || height <= 0) {
        SDL_Rect usable{0, 0, 1080, 1920};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
        FitSize(usable.h, settings.aspect, width, height);
        if (width > usable.w && usable.w > 0) {
            width = usable.w;
            height = static_cast<int>(std::lround(width / settings.aspect));
        }
    }
    // Made hidden and shown once its size limits are set: limits set on a window on screen
    // move, resize and raise it again, one more round for the display server.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    self->window_ =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!self->window_) {
        error = std::string("Cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(self->window_, 180, 240);
    SDL_ShowWindow(self->window_);
    const Uint32 vsync = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    const char* requestedRenderer = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    // The renderer is chosen before one is made: making a GL renderer loads the GL driver,
    // and on the CPU rasteriser its libraries and threads stay for the whole run even after
    // the renderer is dropped.
    if (TriesAccelerated(requestedRenderer, HasGraphicsDevice(), std::getenv("LIBGL_ALWAYS_SOFTWARE")))
        self->renderer_ = SDL_CreateRenderer(self->window_, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!self->renderer_) self->renderer_ = SDL_CreateRenderer(self->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!self->renderer_) {
        error = std::string("Cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(self->renderer_, &info) == 0) self->rendererName_ = info.name ? info.name : "";
    // A graphics device whose GL still rasterises on the CPU (a virtual machine's): SDL's own
    // software renderer draws these flat 2D frames several times faster and presents a
    // resting picture for a fraction of the cost. A renderer asked for by name in
    // SDL_RENDER_DRIVER is kept.
    if (!requestedRenderer && self->rendererName_.rfind("opengl", 0) == 0 && IsSoftwareGl(GlRendererName().c_str())) {
        // A window has one renderer at a time: the GL one goes first.
        SDL_DestroyRenderer(self->renderer_);
        self->renderer_ = SDL_CreateRenderer(self->window_, -1, SDL_RENDERER_SOFTWARE);
        if (self->renderer_) self->rendererName_ = "software";
        else self->renderer_ = SDL_CreateRenderer(self->window_, -1, SDL_RENDERER_ACCELERATED | vsync);
        if (!self->renderer_) {
            error = std::string("Cannot draw in the window: ") + SDL_GetError();
            return nullptr;
        }
    }
    return self;
}

SdlWindow::~SdlWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::PixelSize(int& width, int& height) const {
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) SDL_GetWindowSize(window_, &width, &height);
}

void SdlWindow::PixelRatio(float& x, float& y) const {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    PixelSize(pw, ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    x = ww > 0 ? static_cast<float>(pw) / ww : 1.0f;
    y = wh > 0 ? static_cast<float>(ph) / wh : 1.0f;
}

float SdlWindow::Dpi(float fallback) const {
    float diagonal = 0, horizontal = 0, vertical = 0;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    if (SDL_GetDisplayDPI(display, &diagonal, &horizontal, &vertical) != 0 || !(diagonal > 0)) return fallback;
    return diagonal;
}

int SdlWindow::RefreshRate() const {
    SDL_DisplayMode mode{};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    if (SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 60;
    return mode.refresh_rate;
}

}  // namespace engine
