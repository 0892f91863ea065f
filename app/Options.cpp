/*
 * Turns the command line into an Options value and supplies the help text. ParseOptions walks the
 * arguments once: plain switches are set directly, options with a value go through a table of
 * handlers, and ad options go to their own parser. A bad argument does not stop the walk; the
 * first complaint is kept in the error field, which the caller must look at before using the rest.
 * Settings that depend on several options are worked out after the walk, so the options may come
 * in any order.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

#include "engine/prefs/PreferenceStore.h"
#include "engine/services/Resources.h"

namespace app {

namespace {
// The whole text must be a number that fits an int: "12px", "+12", " 12" and an empty text all
// fail. Go by the result, not by out: "12px" still stores 12 before the check of the end fails.
bool ParseInt(const std::string& text, int& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// Four numbers separated by commas: X,Y,W,H.
bool ParseRect(const std::string& text, engine::Rect& rect) {
    float parts[4];
    std::size_t from = 0;
    for (int i = 0; i < 4; ++i) {
        // The first three numbers must end at a comma; the fourth runs to the end of the text. So
        // in "1,2,3,4,5" the last part is "4,5", which is not read to its end and fails.
        const std::size_t comma = i < 3 ? text.find(',', from) : text.size();
        if (comma == std::string::npos) return false;
        const std::string part = text.substr(from, comma - from);
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), parts[i]);
        // The finite check is needed because from_chars also accepts "inf" and "nan".
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || !std::isfinite(parts[i]))
            return false;
        from = comma + 1;
    }
    // The origin may be negative, the width and height may not; zero is allowed. The caller's rect
    // is written only after all checks pass.
    if (parts[2] < 0 || parts[3] < 0) return false;
    rect = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

// Splits at the first x: "1080x2400" gives 1080 and 2400, while "1080x" and "1x2x3" fail on the
// second part. The width may already be stored when the height fails, so the values count only if
// the result is true.
bool ParseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    return x != std::string::npos && ParseInt(text.substr(0, x), w) && ParseInt(text.substr(x + 1), h) && w > 0 &&
           h > 0;
}
}  // namespace

Options ParseOptions(int argc, char** argv) {
    Options o;
    std::string assets;
    // Optional, to tell "not given" from any given value: even an empty one given on the command
    // line keeps the default path from being used.
    std::optional<std::string> prefs;
    // A reference into the result, so what the handlers store here is returned with it.
    engine::DeviceInfo& device = o.app.device;
    auto fail = [&](const std::string& why) {
        // Later complaints are dropped, so the user sees the first mistake.
        if (o.error.empty()) o.error = why;
    };
    // Options that take a value.
    const std::map<std::string, std::function<void(const std::string&)>> valued = {
        {"--script", [&](const std::string& v) { o.script = v; }},
        {"--seed",
         [&](const std::string& v) {
             // Read as a signed number, then converted: -1 becomes 4294967295, while 3000000000
             // does not fit an int and is refused.
             int seed = 0;
             if (ParseInt(v, seed)) o.app.seed = static_cast<std::uint32_t>(seed);
             else fail("--seed needs a whole number, not " + v);
         }},
        {"--prefs", [&](const std::string& v) { prefs = v; }},
        {"--assets", [&](const std::string& v) { assets = v; }},
        {"--frame-ms",
         [&](const std::string& v) {
             // strtod leaves end at the first character it could not use, so the text is a number
             // throughout only if that is the terminator. An empty text yields 0 and fails the
             // test for a positive value. 20 is stored as 0.02 seconds.
             char* end = nullptr;
             const double ms = std::strtod(v.c_str(), &end);
             if (end && *end == '\0' && ms > 0) o.app.frameSeconds = ms / 1000.0;
             else fail("--frame-ms needs a positive number, not " + v);
         }},
        {"--time-scale",
         [&](const std::string& v) {
             char* end = nullptr;
             const double scale = std::strtod(v.c_str(), &end);
             // The upper limit also shuts out infinity, and "nan" fails both comparisons.
             if (end && *end == '\0' && scale > 0 && scale <= 100) o.timeScale = scale;
             else fail("--time-scale needs a number above 0 and up to 100, not " + v);
         }},
        {"--system-language",
         [&](const std::string& v) {
             device.systemLanguage = v;
             // Tells the desktop start to keep this language instead of reading the environment's.
             o.systemLanguageGiven = true;
         }},
        {"--country",
         [&](const std::string& v) {
             device.country = v;
             // Needed apart from the value, because an empty country is a valid choice that the
             // desktop start must not replace.
             o.countryGiven = true;
         }},
        {"--memory-mb",
         [&](const std::string& v) {
             // Parsed straight into the device, so a negative number is already stored when it is
             // refused; the error is what marks it. Zero is accepted.
             if (!ParseInt(v, device.memoryMb) || device.memoryMb < 0)
                 fail("--memory-mb needs a whole number, not " + v);
         }},
        {"--model", [&](const std::string& v) { device.model = v; }},
        {"--screen",
         [&](const std::string& v) {
             if (!ParseSize(v, device.screenWidth, device.screenHeight)) fail("--screen needs WxH, not " + v);
         }},
        {"--dpi",
         [&](const std::string& v) {
             // Goes through a local, so a refused value leaves the default dpi in place.
             int dpi = 0;
             if (ParseInt(v, dpi) && dpi > 0) device.dpi = static_cast<float>(dpi);
             else fail("--dpi needs a positive whole number, not " + v);
         }},
        {"--app-version", [&](const std::string& v) { device.appVersion = v; }},
        {"--review",
         [&](const std::string& v) {
             // Only these four words are let through, so code that reads the outcome later need
             // not handle a mistyped one.
             if (v == "error" || v == "launch-error" || v == "dialog" || v == "silent") o.review = v;
             else fail("--review takes error, launch-error, dialog or silent, not " + v);
         }},
        {"--parental-gate",
         [&](const std::string& v) {
             // Once the word is known to be one of the two, comparing it with "on" gives the
             // setting.
             if (v == "on" || v == "off") o.parentalGate = v == "on";
             else fail("--parental-gate takes on or off, not " + v);
         }},
        {"--anr-seconds",
         [&](const std::string& v) {
             char* end = nullptr;
             const double seconds = std::strtod(v.c_str(), &end);
             // Accepts fractions such as 0.5, and at most an hour.
             if (end && *end == '\0' && std::isfinite(seconds) && seconds > 0 && seconds <= 3600)
                 o.anrSeconds = seconds;
             else fail("--anr-seconds needs a positive number of seconds, not " + v);
         }},
        {"--safe-area",
         [&](const std::string& v) {
             engine::Rect rect;
             // Stored apart from the device, since without this option the area depends on the
             // final screen size.
             if (ParseRect(v, rect)) o.safeArea = rect;
             else fail("--safe-area needs X,Y,W,H in pixels, not " + v);
         }},
        {"--font", [&](const std::string& v) { o.font = v; }},
        {"--window",
         [&](const std::string& v) {
             if (!ParseSize(v, o.windowWidth, o.windowHeight)) fail("--window needs WxH, not " + v);
         }},
    };
    // Starts at 1 because argv[0] is the program's own name.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--headless") o.headless = true;
        else if (arg == "--help" || arg == "-h") o.help = true;
        else if (arg == "--version") o.version = true;
        else if (arg == "--fullscreen") o.fullscreen = true;
        else if (arg == "--report-board") o.reportBoard = true;
        else if (arg == "--ads-debugger") o.ads.adsConfig.push_back("enableDebugger=true");
        else if (auto it = valued.find(arg); it != valued.end()) {
            // The next argument is taken as the value whatever it looks like: "--seed --headless"
            // hands "--headless" to the seed handler, which refuses it, and headless is not
            // switched on.
            if (i + 1 >= argc) fail(arg + " needs a value");
            else it->second(argv[++i]);
        } else if (IsAdsOption(arg)) {
            // ParseAdsOption answers with the reason for a refusal, or an empty text when it took
            // the value.
            if (i + 1 >= argc) fail(arg + " needs a value");
            else if (const std::string why = ParseAdsOption(o.ads, arg, argv[++i]); !why.empty()) fail(why);
        } else {
            // The walk goes on, so a --help further along is still noticed.
            fail("unknown option " + arg);
        }
    }
    // Done after the walk so that a --screen given last still counts. With 1080x2400 and no
    // --safe-area, the area is 0,0,1080,2400.
    device.safeArea = o.safeArea.value_or(
        engine::Rect{0, 0, static_cast<float>(device.screenWidth), static_cast<float>(device.screenHeight)});
    // The program's path is passed along with the --assets value; argc can be 0, and then there is
    // no argv[0] to read.
    o.app.assetsDir = engine::Resources::Find(assets, argc > 0 ? argv[0] : "");
    // A headless run without --prefs leaves the file name at its initial value, so scripted runs
    // do not use the player's own store.
    if (prefs) o.app.prefsFile = *prefs;
    else if (!o.headless) o.app.prefsFile = engine::PreferenceStore::DefaultPath();
    return o;
}

// The raw text is printed exactly as typed, column spacing included, with the ad options and ad
// commands joined in from their own functions. It is not built from the option table above, so a
// new option or a changed default must be written here by hand as well.
std::string HelpText() {
    return R"(sopa - a word-search puzzle for children

Usage:
  sopa [options]                         the game in a window
  sopa --headless [options] [--script FILE]
                                         the game without a window, driven by commands
                                         read from FILE or standard input

Options:
  --help                 this text
  --version              print the version
  --seed N               random seed (default: from the clock)
  --prefs FILE           preference store, an SQLite file (headless default: in memory;
                         desktop default: the user's data folder)
  --assets DIR           the assets folder
  --frame-ms MS          headless: game time of one frame (default 16.667)
  --time-scale X         desktop: game time runs X times as fast as real time (default 1)
  --system-language NAME the device's language, an English name (default "English";
                         desktop default: from LANGUAGE, LC_ALL, LC_MESSAGES, LANG)
  --country CODE         the default locale's country (default "US"; "" for none;
                         desktop default: the territory of LC_ALL, LC_CTYPE or LANG)
  --memory-mb N          the device's memory (default 4096)
  --model NAME           the device's model
  --screen WxH           headless screen size in pixels (default 1080x2400)
  --dpi N                dots per inch (default 420)
  --app-version V        the app version shown in the settings window
  --review OUTCOME       in-app review: error, launch-error, dialog or silent (default)
  --parental-gate on|off the grown-ups' question before a link, the store, an ad's page
                         or the privacy form (default on; off opens them directly)
  --anr-seconds S        real seconds without a finished frame that count as a stall
                         of the main thread (default 5)
  --safe-area X,Y,W,H    headless: the screen's safe area in pixels, origin at the lower
                         left (default: the whole screen)
  --ads-debugger         the on-screen ads debugger (as --ads-config enableDebugger=true)
  --font FILE            desktop: the font to draw with
  --window WxH           desktop: window size (default: phone-shaped, fitted to the display)
  --fullscreen           desktop: fill the screen
  --report-board         desktop: log each board once it takes input: its letters, its
                         words with the window positions of their cells, and the buttons
)" + AdsOptionsHelp() +
           R"(
Headless commands (one a line; # starts a comment):
  help                   this text
  step [N]               run N frames (default 1, at most 10000000)
  wait S                 run frames until S more seconds of game time have passed
                         (at most 86400, a day)
  scene                  print the active scene's name
  objects                print the names of the active objects that have a button or a
                         label, one a line (each name once)
  exists NAME            yes when an active object NAME is in a loaded scene, else no
  text NAME              print the text of the label on object NAME
  press NAME             click the button on the active object NAME
  pointer down|move|up X Y
                         the pointer at screen pixel X Y
  pref get KEY           print the value, or (none)
  pref set KEY int V | pref set KEY string V | pref delete KEY | pref save
  pause | resume | focus on | focus off | lowmemory
                         application notifications
  stall S                block the main thread for S seconds of real time, then finish
                         the frame (as a hung frame would)
  revenue                the ad-revenue records since the last revenue: platform,
                         currency, revenue, then name=value for each further field
  board                  the letters of the board, one row a line, row 0 at the top
  words                  the word list, with (found) after struck words
  drag ROW0 COL0 ROW1 COL1
                         drag from one cell to another; a cell is given by its row (the
                         line of board, 0 at the top), then its column (0 at the left)
  cellpos ROW COL        screen pixel position of the centre of the cell at that row and
                         column
  tap ROW COL            a press and release on the centre of a cell: the first tap marks
                         a letter, a second in line with it selects the run between them
  marks                  the cells that show a mark (HintMark, Mark, Cursor), one a line
  key NAME               a key: Tab, Shift+Tab, Enter, Space, Up, Down, Left, Right, Escape
  focused                the name of the object with the keyboard's focus, or none
  gate                   the parental gate: "open: QUESTION", "shut: N s" after a wrong
                         answer, or "closed"
  gate pass | gate fail | gate close
                         answer it rightly or wrongly on its number pad, or close it
  quit                   save the preferences as an app exit does, and end
A KEY with spaces is written in double quotes (\" and \\ inside them).
)" + AdsCommandsHelp();
}

}  // namespace app
