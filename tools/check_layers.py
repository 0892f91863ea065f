#!/usr/bin/env python3
"""Fails on an #include that points up or sideways between the source tree's layers.

The layers, from the bottom:
  engine/   the engine; inside it, from the bottom:
              services, sequences    clocks, log, queue, resources; the sequence scheduler,
                                     which knows a behaviour only as an owner pointer
              core                   objects, scenes, the world
              ui, audio, prefs       components and the preference store
              input                  pointer input over the UI
              app                    the app that assembles all of the above
              backends               the headless, SDL and web platforms, and the drawing
                                     code the last two share (backends/draw)
            engine/core/Math.h holds plain value types and may be included from anywhere.
  sdk/      the platform stand-ins (engine only)
  game/     the game (engine and sdk, never the SDL backend); inside it, each folder includes
            only the folders GAME_ALLOWED names, and a file crosses to another folder only
            through the seams GAME_SEAMS declares (the puzzle reaches the shell and the rate
            prompt through game/puzzle/ShellAccess only)
  scenes/   the scene set-ups (engine, sdk, game; never the SDL backend)
  app/      the program (anything)
The tests mirror the tree: tests/X may include what X may include, and the tests of X or of
a layer below. Game tests build the real scenes, so tests/game may include scenes/ too. Any
test may include fuzz/ (the fuzz targets' reference models, which the unit tests share).
fuzz/ and bench/ may include every layer and fuzz/, but not tests/ and no platform backend
(bench/desktop, the desktop benchmarks, may include the SDL backend).

Usage: check_layers.py [--root DIR]     checks the tree (the repository by default)
       check_layers.py --self-test      checks that a table of fixture trees pass or fail
"""

import argparse
import pathlib
import re
import sys
import tempfile

TOP_LAYERS = ["engine", "sdk", "game", "scenes", "app"]
# Which top folders each top folder may include (besides itself).
TOP_ALLOWED = {
    "engine": set(),
    "sdk": {"engine"},
    "game": {"engine", "sdk"},
    "scenes": {"engine", "sdk", "game"},
    "app": {"engine", "sdk", "game", "scenes"},
}
# The engine's own order: a folder may include folders of its rank or below.
ENGINE_RANK = {
    "services": 0,
    "sequences": 0,
    "core": 1,
    "ui": 2,
    "audio": 2,
    "prefs": 2,
    "input": 3,
    "app": 4,
    "backends": 5,
}
# Includable from every layer: value types that include nothing of the engine themselves.
LEAF_HEADERS = {"engine/core/Math.h"}
SDL_BACKEND = "engine/backends/sdl/"
WEB_BACKEND = "engine/backends/web/"
# The platform backends, which only the engine's own backends and app/ (the entry points) use.
PLATFORM_BACKENDS = {SDL_BACKEND: "the SDL backend", WEB_BACKEND: "the web backend"}


def platform_backend(included):
    """The name of the platform backend that `included` belongs to, or None."""
    return next((name for prefix, name in PLATFORM_BACKENDS.items() if included.startswith(prefix)), None)
# Test folders with extra rights, and test folders that are no layer's mirror.
TEST_EXTRA = {"game": {"scenes"}}
TEST_TOP_FREE = {"desktop", "content"}  # the SDL backend's tests; the shipped content

# The game's folders and the folders each may include besides itself (no cycles: texts,
# firebase, rate and ads stand alone, the puzzle reads the texts, the shell runs the puzzle).
GAME_ALLOWED = {
    "texts": set(),
    "firebase": set(),
    "gate": {"texts"},
    # Every way out of the game (a link, the store, an ad's page, the privacy form) asks the
    # parental gate.
    "rate": {"gate"},
    "ads": {"gate"},
    "puzzle": {"texts"},
    "shell": {"texts", "puzzle", "gate"},
    "splash": set(),
}
SHELL_ACCESS = {"game/puzzle/ShellAccess.h", "game/puzzle/ShellAccess.cpp"}
# The seams between game folders that the design needs: (the files, the header or folder
# they may include, why).
GAME_SEAMS = [
    (SHELL_ACCESS, "game/shell/", "the puzzle reaches the shell through ShellAccess"),
    (SHELL_ACCESS, "game/rate/", "the puzzle asks for the rate prompt through ShellAccess"),
    ({"game/texts/SetText.cpp"}, "game/shell/GameManager.h", "the text binding reads the game manager's language"),
    ({"game/gate/ParentalGate.cpp"}, "game/shell/GameManager.h", "the gate asks in the game manager's language"),
    ({"game/shell/GameManager.cpp"}, "game/ads/AdsManager.h", "the game manager's banner and interstitial calls"),
    ({"game/puzzle/ClueController.cpp", "game/puzzle/UIButtons.cpp"}, "game/ads/AdsManager.h",
     "the hint and its button ask the ads facade for a rewarded ad"),
    ({"game/splash/Splash_Plimora.cpp"}, "game/shell/AudioManager.h", "the splash plays through the audio manager"),
    ({"game/shell/GameManager.cpp", "game/puzzle/UIButtons.cpp", "game/rate/RateController.cpp"},
     "game/ads/FamiliesProfile.h", "the families profile moves the interstitials, the free hint and the rate prompt"),
    ({"game/puzzle/SoupGenerator.cpp"}, "game/ads/StartGuard.h",
     "the first board that takes input ends the watch for a crash at start"),
    ({"game/ads/AdsManagerStartup.cpp", "game/ads/watch/WatchEvents.cpp"}, "game/firebase/FirebaseManager.h",
     "the ads layer logs through analytics"),
]
# Headers kept apart from what they would otherwise drag in: the ads facade, which every game
# file that shows an ad includes, names no concrete adapter (AdsSystemFactory makes them).
KEPT_APART = {
    "game/ads/AdsManager.h": ("game/ads/admob/AdmobAdsSystem.h", "game/ads/levelplay/LevelPlayAdsSystem.h"),
}
# Folders beside the layers that may include every layer (and their own folder), but not tests/.
FREE_TOPS = {"fuzz", "bench"}
# Their subfolders that may include the SDL backend too.
FREE_SDL = {"bench/desktop/"}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
SOURCES = (".h", ".hpp", ".cpp", ".cc")


def engine_folder(path):
    parts = path.split("/")
    return parts[1] if len(parts) > 2 and parts[0] == "engine" else None


def check_top(layer, included, extra=frozenset()):
    """The reason `included` is forbidden in a file of top layer `layer`, or None."""
    top = included.split("/")[0]
    if top not in TOP_LAYERS or top == layer:
        return None
    if top in TOP_ALLOWED[layer] or top in extra:
        return None
    return f"{layer}/ must not include {top}/"


def check_game(rel, included):
    """The reason a file of game/ may not include another game folder's file, or None."""
    mine, theirs = rel.split("/")[1], included.split("/")[1]
    if mine == theirs or included.count("/") < 2:
        return None
    for folder in (mine, theirs):
        if folder not in GAME_ALLOWED:
            return f"game/{folder}/ is not a game folder of GAME_ALLOWED in tools/check_layers.py"
    if theirs in GAME_ALLOWED[mine]:
        return None
    for files, reached, _why in GAME_SEAMS:
        if rel in files and (included == reached or (reached.endswith("/") and included.startswith(reached))):
            return None
    return f"game/{mine}/ must not include game/{theirs}/ outside the seams declared in GAME_SEAMS"


def check_free(rel, included):
    """The reason the include is forbidden in a file of fuzz/ or bench/, or None."""
    top = included.split("/")[0]
    if top == "tests":
        return f"{rel.split('/')[0]}/ must not include tests/"
    backend = platform_backend(included)
    if backend and not (included.startswith(SDL_BACKEND) and any(rel.startswith(f) for f in FREE_SDL)):
        return f"{rel.split('/')[0]}/ must not include {backend}"
    return None


def check_source(rel, included):
    """The reason the include is forbidden in the file at `rel` (relative to the root), or None."""
    parts = rel.split("/")
    if parts[0] == "tests":
        return check_test(parts, included)
    if parts[0] in FREE_TOPS:
        return check_free(rel, included)
    layer = parts[0]
    if layer not in TOP_LAYERS:
        return None
    if layer != "app" and layer != "engine" and platform_backend(included):
        return f"{layer}/ must not include {platform_backend(included)}"
    if included.startswith("tests/"):
        return f"{layer}/ must not include tests/"
    if included in KEPT_APART.get(rel, ()):
        return f"{rel} must not include {included}"
    if layer == "game" and included.startswith("game/"):
        return check_game(rel, included)
    reason = check_top(layer, included)
    if reason or layer != "engine" or not included.startswith("engine/"):
        return reason
    if included in LEAF_HEADERS:
        return None
    mine, theirs = engine_folder(rel), engine_folder(included)
    if mine not in ENGINE_RANK or theirs not in ENGINE_RANK or mine == theirs:
        return None
    if ENGINE_RANK[theirs] > ENGINE_RANK[mine]:
        return f"engine/{mine} must not include engine/{theirs} (above it)"
    return None


def check_test(parts, included):
    mirror = parts[1] if len(parts) > 2 else None
    if mirror in TEST_TOP_FREE or mirror not in TOP_LAYERS:
        return None
    top = included.split("/")[0]
    if top == "fuzz":
        return None
    if top == "tests":
        tested = included.split("/")[1] if included.count("/") >= 2 else None
        allowed = {mirror} | TOP_ALLOWED[mirror] | TEST_EXTRA.get(mirror, set())
        if tested in TOP_LAYERS and tested not in allowed:
            return f"tests/{mirror} must not include tests/{tested}"
        return None
    if mirror != "app" and platform_backend(included):
        return f"tests/{mirror} must not include {platform_backend(included)}"
    reason = check_top(mirror, included, TEST_EXTRA.get(mirror, set()))
    return f"tests/{reason}" if reason else None


def check_leaf_headers(root):
    problems = []
    for leaf in LEAF_HEADERS:
        path = root / leaf
        if not path.exists():
            continue
        for included in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
            if included.split("/")[0] in TOP_LAYERS + ["tests"]:
                problems.append(f"{leaf}: includes {included}, but every layer includes it")
    return problems


def check_tree(root):
    root = pathlib.Path(root)
    problems = check_leaf_headers(root)
    checked = 0
    for top in TOP_LAYERS + ["tests"] + sorted(FREE_TOPS):
        base = root / top
        if not base.is_dir():
            continue
        for path in sorted(base.rglob("*")):
            if path.suffix not in SOURCES or not path.is_file():
                continue
            rel = path.relative_to(root).as_posix()
            text = path.read_text(encoding="utf-8", errors="replace")
            checked += 1
            for match in INCLUDE.finditer(text):
                reason = check_source(rel, match.group(1))
                if reason:
                    line = text.count("\n", 0, match.start()) + 1
                    problems.append(f"{rel}:{line}: #include \"{match.group(1)}\": {reason}")
    return checked, problems


# (file, what it includes, whether the check must fail)
SELF_TEST_CASES = [
    ("engine/core/Object.cpp", "engine/services/Log.h", False),
    ("engine/core/Object.cpp", "game/puzzle/Timer.h", True),
    ("engine/ui/Ui.cpp", "scenes/Widgets.h", True),
    ("engine/prefs/Store.cpp", "sdk/ads/Ads.h", True),
    ("engine/app/App.cpp", "app/Version.h", True),
    ("engine/core/World.cpp", "engine/ui/LayoutGroup.h", True),
    ("engine/core/World.cpp", "engine/input/Input.h", True),
    ("engine/core/World.cpp", "engine/app/App.h", True),
    ("engine/sequences/Sequence.cpp", "engine/core/Object.h", True),
    ("engine/services/Device.h", "engine/core/Math.h", False),
    ("engine/input/Input.cpp", "engine/ui/Button.h", False),
    ("engine/ui/Button.cpp", "engine/input/Input.h", True),
    ("engine/audio/AudioSource.cpp", "engine/backends/headless/HeadlessPlatform.h", True),
    ("engine/backends/sdl/SdlPlatform.cpp", "engine/app/App.h", False),
    ("sdk/review/Review.cpp", "engine/app/App.h", False),
    ("sdk/review/Review.cpp", "game/rate/Rate.h", True),
    ("sdk/ads/Ads.cpp", "engine/backends/sdl/SdlWindow.h", True),
    ("game/puzzle/Timer.cpp", "sdk/review/Review.h", False),
    ("game/puzzle/Timer.cpp", "scenes/GameScenes.h", True),
    ("game/puzzle/Timer.cpp", "app/Version.h", True),
    ("game/puzzle/Timer.cpp", "engine/backends/sdl/SdlWindow.h", True),
    ("game/puzzle/Timer.cpp", "game/shell/GameManager.h", True),
    ("game/puzzle/ShellAccess.cpp", "game/shell/GameManager.h", False),
    ("game/puzzle/ShellAccess.h", "game/rate/RateController.h", False),
    ("game/puzzle/Timer.cpp", "game/rate/RateController.h", True),
    ("game/shell/GameManager.cpp", "game/puzzle/Timer.h", False),
    # Inside game/: the folder order, then each declared seam and a file beside it that
    # may not use it.
    ("game/puzzle/WordList.h", "game/texts/LanguageCode.h", False),
    ("game/texts/CSVReader.cpp", "game/puzzle/Word.h", True),
    ("game/shell/LanguageStep.h", "game/texts/LanguageCode.h", False),
    ("game/texts/SetText.cpp", "game/shell/GameManager.h", False),
    ("game/texts/Texts.cpp", "game/shell/GameManager.h", True),
    ("game/texts/SetText.cpp", "game/shell/AudioManager.h", True),
    ("game/shell/GameManager.cpp", "game/ads/AdsManager.h", False),
    ("game/shell/SettingsController.cpp", "game/ads/AdsManager.h", True),
    ("game/shell/GameManager.cpp", "game/ads/admob/AdmobAdsSystem.h", True),
    ("game/puzzle/ClueController.cpp", "game/ads/AdsManager.h", False),
    ("game/puzzle/UIButtons.cpp", "game/ads/AdsManager.h", False),
    ("game/puzzle/Timer.cpp", "game/ads/AdsManager.h", True),
    ("game/splash/Splash_Plimora.cpp", "game/shell/AudioManager.h", False),
    ("game/splash/Splash_Plimora.cpp", "game/shell/GameManager.h", True),
    ("game/ads/AdsManagerStartup.cpp", "game/firebase/FirebaseManager.h", False),
    ("game/ads/watch/WatchEvents.cpp", "game/firebase/FirebaseManager.h", False),
    ("game/ads/AdsManager.cpp", "game/firebase/FirebaseManager.h", True),
    ("game/ads/AdsManager.cpp", "game/shell/GameManager.h", True),
    ("game/firebase/FirebaseManager.cpp", "game/ads/AdsManager.h", True),
    ("game/rate/RateController.cpp", "game/shell/GameManager.h", True),
    ("game/texts/Texts.cpp", "game/rate/RateController.h", True),
    ("game/newfolder/Thing.cpp", "game/texts/Texts.h", True),
    ("game/ads/tools/AdsDebugger.cpp", "game/ads/AdsManager.h", False),
    ("game/ads/AdsManager.h", "game/ads/admob/AdmobAdsSystem.h", True),
    ("game/ads/AdsManager.h", "game/ads/levelplay/LevelPlayAdsSystem.h", True),
    ("game/ads/AdsManager.h", "game/ads/admob/AdmobSettings.h", False),
    ("game/ads/AdsSystemFactory.cpp", "game/ads/admob/AdmobAdsSystem.h", False),
    # fuzz/ and bench/.
    ("fuzz/CsvReaderFuzz.cpp", "game/texts/CSVReader.h", False),
    ("fuzz/RunnerFuzz.cpp", "app/HeadlessRunner.h", False),
    ("fuzz/CsvReaderFuzz.cpp", "fuzz/RegexSplit.h", False),
    ("fuzz/CsvReaderFuzz.cpp", "tests/game/texts/CSVReaderTest.h", True),
    ("fuzz/RunnerFuzz.cpp", "engine/backends/sdl/SdlWindow.h", True),
    ("bench/PuzzleBench.cpp", "scenes/GameScenes.h", False),
    ("bench/PuzzleBench.cpp", "tests/engine/TestApp.h", True),
    ("bench/PuzzleBench.cpp", "engine/backends/sdl/SdlWindow.h", True),
    ("bench/PuzzleBench.cpp", "engine/backends/web/WebFrameLoop.h", True),
    ("bench/desktop/FrameBench.cpp", "engine/backends/sdl/SdlWindow.h", False),
    ("tests/game/texts/CSVReaderTest.cpp", "fuzz/RegexSplit.h", False),
    ("scenes/GameScenes.cpp", "game/puzzle/Timer.h", False),
    ("scenes/GameScenes.cpp", "engine/backends/sdl/SdlWindow.h", True),
    ("scenes/GameScenes.cpp", "app/Version.h", True),
    ("app/Desktop.cpp", "engine/backends/sdl/SdlWindow.h", False),
    ("game/puzzle/Timer.cpp", "engine/backends/web/WebFrameLoop.h", True),
    ("app/web/WebMain.cpp", "engine/backends/web/WebFrameLoop.h", False),
    ("tests/engine/core/ObjectTest.cpp", "game/puzzle/Timer.h", True),
    ("tests/engine/core/ObjectTest.cpp", "tests/game/shell/ShellFixture.h", True),
    ("tests/engine/core/ObjectTest.cpp", "engine/app/App.h", False),
    ("tests/sdk/ReviewTest.cpp", "game/rate/Rate.h", True),
    ("tests/game/shell/ShellFixture.h", "scenes/SceneSetUps.h", False),
    ("tests/game/shell/ShellTest.cpp", "app/Version.h", True),
    ("tests/desktop/WindowTest.cpp", "engine/backends/sdl/SdlWindow.h", False),
]


def self_test():
    failures = []
    for rel, included, must_fail in SELF_TEST_CASES:
        with tempfile.TemporaryDirectory() as tmp:
            path = pathlib.Path(tmp) / rel
            path.parent.mkdir(parents=True)
            path.write_text(f'#include <vector>\n\n#include "{included}"\n', encoding="utf-8")
            _, problems = check_tree(tmp)
            if bool(problems) != must_fail:
                failures.append(f"{rel} including {included}: expected {'a failure' if must_fail else 'a pass'}"
                                f", got {problems or 'a pass'}")
    # A leaf header that starts including the engine loses its place.
    with tempfile.TemporaryDirectory() as tmp:
        path = pathlib.Path(tmp) / "engine/core/Math.h"
        path.parent.mkdir(parents=True)
        path.write_text('#include "engine/services/Log.h"\n', encoding="utf-8")
        if not check_tree(tmp)[1]:
            failures.append("a leaf header including the engine passed")
    for failure in failures:
        print(failure)
    print(f"layer check self-test: {len(SELF_TEST_CASES) + 1 - len(failures)} of {len(SELF_TEST_CASES) + 1} cases as expected")
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=pathlib.Path(__file__).resolve().parent.parent)
    parser.add_argument("--self-test", action="store_true")
    args = parser.parse_args()
    if args.self_test:
        return self_test()
    checked, problems = check_tree(args.root)
    for problem in problems:
        print(problem)
    print(f"layer check: {checked} files, {len(problems)} forbidden includes")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
