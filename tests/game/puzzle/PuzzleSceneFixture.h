#pragma once

// The real puzzle scene with the game's managers, on a word list chosen by the test, and a
// finger that drags through the engine's pointer events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/puzzle/LineController.h"
#include "game/puzzle/Selection.h"
#include "game/puzzle/SoupGenerator.h"
#include "game/puzzle/Timer.h"
#include "game/puzzle/WordController.h"
#include "game/puzzle/WordGetter.h"
#include "game/shell/AudioManager.h"
#include "scenes/GameScenes.h"

namespace puzzletest {

using puzzle::CellPos;
using Level = SoupGenerator::LevelDifficulty;

inline engine::AppOptions Options() {
    engine::AppOptions options;
    options.seed = 7;
    options.assetsDir = SOPA_SOURCE_ASSETS_DIR;
    options.device.systemLanguage = "English";
    return options;
}

class PuzzleSceneTest : public ::testing::Test {
protected:
    PuzzleSceneTest() : app(Options(), std::make_unique<engine::HeadlessPlatform>()) { scenes::RegisterAll(app, {}); }

    // Opens the puzzle past its first-game splash, with `list` as the English word list, and
    // lets the letters and the word list come in.
    void Start(const std::string& list, Level level = Level::_9x9) {
        SoupGenerator::displaySplash = false;
        SoupGenerator::levelDifficulty = level;
        app.Scenes().LoadNow("Word_Search");
        WordGetter::Instance->Get()->rawWords[0] = list;
        app.RunFor(2);
    }

    SoupGenerator& Generator() const { return *engine::Find("WordSearch")->GetComponent<SoupGenerator>(); }
    WordController& Words() const { return *engine::Find("WordSearch")->GetComponent<WordController>(); }
    LineController& Lines() const { return *engine::Find("WordSearch")->GetComponent<LineController>(); }
    Timer& Clock() const { return *Generator().timer.Get(); }
    int Side() const { return static_cast<int>(Generator().soup.size()); }

    engine::Object* Cell(CellPos at) const {
        return Generator().soup[static_cast<std::size_t>(at.x)][static_cast<std::size_t>(at.y)].Get();
    }
    CellPos PositionOf(const engine::Object* cell) const { return *puzzle::ParseCellName(cell->Name()); }
    engine::Vec2 Centre(CellPos at) const {
        const engine::Vec3 p = Cell(at)->WorldPosition();
        return app.CanvasToScreen({p.x, p.y});
    }

    // Down on the first cell, through the centre of every further one (a frame each), up.
    void DragThrough(const std::vector<CellPos>& path) {
        app.Input().PointerDown(Centre(path.front()));
        app.Step();
        for (std::size_t i = 1; i < path.size(); ++i) {
            app.Input().PointerMove(Centre(path[i]));
            app.Step();
        }
        app.Input().PointerUp(Centre(path.back()));
        app.Step();
    }
    void DragLine(CellPos from, CellPos to) { DragThrough(puzzle::SelectionCells(from, to, Side())); }
    // A press and release on a cell, `offset` screen pixels from its centre, a frame each.
    void Tap(CellPos at, engine::Vec2 offset = {}) {
        const engine::Vec2 c = Centre(at);
        app.Input().PointerDown({c.x + offset.x, c.y + offset.y});
        app.Step();
        app.Input().PointerUp({c.x + offset.x, c.y + offset.y});
        app.Step();
    }
    // The cell whose tap mark shows, if any.
    bool Marked(CellPos at) const {
        const engine::Object* mark = Cell(at)->FindChild("Mark");
        return mark && mark->ActiveSelf();
    }

    // The cells of a placed word, first letter first.
    std::vector<CellPos> CellsOf(const Word& word) const {
        std::vector<CellPos> cells;
        for (const auto& letter : word.Letters) cells.push_back(PositionOf(letter.Get()));
        return cells;
    }
    static bool IsStruck(const Word& word) {
        const engine::Object* line = word.wordTextUI->FindChild("line");
        return line && line->ActiveSelf();
    }
    // The lines on the board now (removed ones are gone after their frame).
    std::size_t LinesOnBoard() const {
        std::size_t count = 0;
        for (const auto& line : Lines().lines) count += static_cast<bool>(line);
        return count;
    }
    // Effects of this kind that are playing now.
    int Playing(AudioManager::Audio AudioManager::*effect) const {
        AudioManager* audio = AudioManager::Instance->Get();
        int count = 0;
        for (const auto& source : audio->Effects())
            if (source && source->IsPlaying() && source->clip == (audio->*effect).audioclip) ++count;
        return count;
    }

    engine::App app;
};

}  // namespace puzzletest
