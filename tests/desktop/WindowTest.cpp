/*
 * Checks the choices made around opening a window as tables of inputs and expected answers:
 * whether a driver reaches a screen, whether a GL renderer is software, whether GL is tried, and
 * what size fits a display. These need no window, since the driver names and settings are passed
 * in as arguments. The last test does open windows, and reads the process environment after each
 * one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>

#include "engine/backends/sdl/SdlWindow.h"

namespace {

TEST(Window, OnlyDriversThatReachAScreenCountAsADisplay) {
    struct Case {
        const char* driver;
        const char* requested;  // SDL_VIDEODRIVER
        bool shows;
    };
    // Offscreen and dummy count as a display only when that same driver was asked for by name:
    // offscreen with nothing requested, or with x11 requested, is false, but offscreen requested
    // as offscreen is true. A null driver counts as showing.
    for (const Case& c :
         {Case{"x11", nullptr, true}, Case{"wayland", nullptr, true}, Case{"x11", "x11", true},
          Case{"offscreen", nullptr, false}, Case{"dummy", nullptr, false}, Case{"offscreen", "x11", false},
          Case{"dummy", "dummy", true}, Case{"offscreen", "offscreen", true}, Case{nullptr, nullptr, true}})
        EXPECT_EQ(engine::SdlWindow::ShowsOnScreen(c.driver, c.requested), c.shows)
            << (c.driver ? c.driver : "(none)") << " asked for " << (c.requested ? c.requested : "(nothing)");
}

TEST(Window, AGlThatRasterisesOnTheCpuIsToldApart) {
    for (const char* software : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Mesa X11 Software Rasterizer"})
        EXPECT_TRUE(engine::SdlWindow::IsSoftwareGl(software)) << software;
    // The element type is spelled out because a plain braced list cannot be deduced from string
    // literals mixed with nullptr. An empty or null renderer name counts as not software.
    for (const char* card : std::initializer_list<const char*>{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)",
                                                               "NVIDIA GeForce RTX 3060/PCIe/SSE2", "", nullptr})
        EXPECT_FALSE(engine::SdlWindow::IsSoftwareGl(card)) << (card ? card : "(none)");
}

TEST(Window, GlIsTriedOnlyWithAGraphicsDeviceOrWhenAskedFor) {
    struct Case {
        const char* requested;  // SDL_RENDER_DRIVER
        bool device;
        const char* alwaysSoftware;  // LIBGL_ALWAYS_SOFTWARE
        bool tries;
    };
    // A non-empty driver request is enough by itself, even with no device. Without one, a device
    // is needed and LIBGL_ALWAYS_SOFTWARE must not be switched on: "1" stops the try, while "0"
    // and an empty value do not. An empty request is the same as none.
    for (const Case& c :
         {Case{nullptr, false, nullptr, false}, Case{nullptr, true, nullptr, true}, Case{nullptr, true, "1", false},
          Case{nullptr, true, "0", true}, Case{nullptr, true, "", true}, Case{"opengl", false, nullptr, true},
          Case{"software", true, nullptr, true}, Case{"", false, nullptr, false}})
        EXPECT_EQ(engine::SdlWindow::TriesAccelerated(c.requested, c.device, c.alwaysSoftware), c.tries)
            << (c.requested ? c.requested : "(no driver asked for)") << ", device " << c.device << ", software "
            << (c.alwaysSoftware ? c.alwaysSoftware : "(unset)");
}

TEST(Window, TheDefaultWindowIsPhoneShapedAndFitsTheDisplay) {
    struct Case {
        int displayHeight;
        int width, height;
    };
    // The height is 90% of the display's and the width follows at 1080/2400 = 0.45: 1000 gives 900
    // and 405. A display of 100 would give 90, but the height stays at 200, so the width is 90.
    for (const Case& c : {Case{1000, 405, 900}, Case{2000, 810, 1800}, Case{100, 90, 200}}) {
        int width = 0, height = 0;
        engine::SdlWindow::FitSize(c.displayHeight, 1080.0f / 2400.0f, width, height);
        EXPECT_EQ(width, c.width) << c.displayHeight;
        EXPECT_EQ(height, c.height) << c.displayHeight;
    }
}

// The compose table is left empty only while SDL starts its video: a program the game starts
// later gets the environment as it was, and a table the user names is kept.
TEST(Window, TheComposeTableIsLeftOutOnlyWhileTheVideoStarts) {
    // The final 0 keeps a driver already set in the environment; dummy is only the default.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    engine::WindowSettings settings;
    settings.width = 180;
    settings.height = 400;
    for (const char* given : {static_cast<const char*>(nullptr), "/home/kid/.XCompose"}) {
        if (given) setenv("XCOMPOSEFILE", given, 1);
        else unsetenv("XCOMPOSEFILE");
        std::string error;
        auto window = engine::SdlWindow::Open(settings, error);
        ASSERT_TRUE(window) << error;
        // Read while the window is still open, so the variable must be back by the time Open
        // returns, not merely once the window closes.
        const char* after = std::getenv("XCOMPOSEFILE");
        EXPECT_EQ(after ? std::string(after) : "(unset)", given ? given : "(unset)");
    }
    // The environment belongs to the whole process, so the last given path would otherwise reach
    // tests that run later.
    unsetenv("XCOMPOSEFILE");
}

}  // namespace
