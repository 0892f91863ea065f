#pragma once

#include <string>

#include "engine/app/App.h"

namespace app {

// For the browser check: the current board as JSON, read from the puzzle's objects
// ("WordSearch", its cells and the word list's entries) without changing anything:
//   {"ready": true, "size": 9, "rows": ["ABC…", …],
//    "words": [{"text": "GATO", "found": false, "cells": [[x, y], …]}, …],
//    "hinted": [[x, y], …],            the first letters a hint has lit
//    "ad": {"format": "REWARDED", "rewardGiven": false} or null,   the full-screen ad shown
//    "banner": false,                  a banner shows
//    "buttons": {"Size15x15": [x, y], …}}
// Positions are the centres in CSS pixels of the canvas (screen pixels over `pixelRatio`).
// "ready" is false until every cell shows its letter and takes a press.
std::string WebTestState(engine::App& app, float pixelRatio);

}  // namespace app
