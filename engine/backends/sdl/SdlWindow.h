#pragma once

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

struct WindowSettings {
    std::string title = "Window";
    int width = 0;  // window points; 0 fits `aspect` into 90% of the display's height
    int height = 0;
    float aspect = 1080.0f / 2400.0f;  // width over height of the default window
    bool fullscreen = false;
    bool vsync = true;
};

// A resizable, high-DPI aware window with its renderer (accelerated when a graphics device
// draws it, else software). Owns SDL's video subsystem while it lives.
class SdlWindow {
public:
    // None, with `error` set, when there is no display or no renderer.
    static std::unique_ptr<SdlWindow> Open(const WindowSettings& settings, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    // The drawable size in pixels (larger than the window's points on high-DPI screens).
    void PixelSize(int& width, int& height) const;
    // Pixels per window point, across and down.
    void PixelRatio(float& x, float& y) const;
    // The display's dots per inch, or `fallback` when the system does not say.
    float Dpi(float fallback) const;
    // The display's refresh rate in Hz (60 when unknown).
    int RefreshRate() const;
    // The SDL renderer in use ("opengl", "software", ...).
    const std::string& RendererName() const { return rendererName_; }

    // Whether SDL's video driver `driver` puts windows on a screen; the off-screen and dummy
    // drivers do not, and count only when `requested` (SDL_VIDEODRIVER) names them.
    static bool ShowsOnScreen(const char* driver, const char* requested);
    // Whether a GL renderer of this name (GL_RENDERER) rasterises on the CPU.
    static bool IsSoftwareGl(const char* glRenderer);
    // Whether the window may try an accelerated (GL) renderer first: when SDL_RENDER_DRIVER
    // (`requested`) names one, SDL decides; else only with a graphics device to draw on and
    // no LIBGL_ALWAYS_SOFTWARE (`alwaysSoftware`) set. Without one GL would rasterise on the
    // CPU, slower than SDL's own software renderer, and its libraries and threads would stay.
    static bool TriesAccelerated(const char* requested, bool graphicsDevice, const char* alwaysSoftware);
    // Whether this machine has a device a GL driver draws with (a DRM render node, or the
    // proprietary driver's device node); true where that cannot be told.
    static bool HasGraphicsDevice();
    // The default window size for a display of `displayHeight` usable points.
    static void FitSize(int displayHeight, float aspect, int& width, int& height);

private:
    SdlWindow() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool ownsVideo_ = false;
    std::string rendererName_;
};

}  // namespace engine
