#pragma once

#include <optional>
#include <string>

#include "app/AdsOptions.h"
#include "engine/app/App.h"

namespace app {

// The command-line options of the program, for the desktop game and the headless runner.
struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    std::string script;   // headless commands file; standard input when empty
    std::string font;     // desktop: font file
    int windowWidth = 0;  // desktop: window size; fitted to the display when 0
    int windowHeight = 0;
    bool fullscreen = false;
    double timeScale = 1;                  // desktop: game seconds per real second
    bool reportBoard = false;              // desktop: log each board's letters, words and cell positions
    std::string review = "silent";         // outcome of the in-app review stand-in
    bool parentalGate = true;              // --parental-gate off: links and forms open without asking
    bool systemLanguageGiven = false;      // --system-language was passed (the desktop reads the environment otherwise)
    bool countryGiven = false;             // --country was passed (the desktop reads the locale otherwise)
    AdsOptions ads;                        // the ads layer and its stand-in services
    double anrSeconds = 5;                 // the stall watcher's limit of real time without a frame
    std::optional<engine::Rect> safeArea;  // headless: the screen's safe area in pixels
    engine::AppOptions app;
    std::string error;  // set when the command line could not be read
};

// Reads argv. Unknown or malformed options leave a message in `error`. Without --prefs, the
// headless runner keeps its store in memory and the desktop game uses the user's data folder.
Options ParseOptions(int argc, char** argv);
// The text of --help.
std::string HelpText();

}  // namespace app
