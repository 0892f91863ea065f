#include "app/PuzzleCommands.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <ostream>
#include <vector>

#include "engine/app/EscapeCloser.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/puzzle/Selection.h"
#include "game/puzzle/SoupGenerator.h"
#include "game/puzzle/WordController.h"
#include "scenes/ShellWindows.h"

namespace app {

namespace {

const engine::TextLabelBase* LabelOfChild(const engine::Object& object, const std::string& child) {
    const engine::Object* found = object.FindChild(child);
    return found ? found->GetComponent<engine::TextLabelBase>() : nullptr;
}

// The board of the running puzzle, or none (logged) before its grid exists.
SoupGenerator* Board(engine::App& app) {
    engine::Object* root = app.Scenes().FindActive("WordSearch");
    SoupGenerator* generator = root ? root->GetComponent<SoupGenerator>() : nullptr;
    if (!generator || generator->soup.empty()) {
        engine::Log::Error("No board yet");
        return nullptr;
    }
    return generator;
}

engine::Object* Cell(engine::App& app, int x, int y) {
    SoupGenerator* generator = Board(app);
    if (!generator) return nullptr;
    const int side = static_cast<int>(generator->soup.size());
    if (x < 0 || y < 0 || x >= side || y >= side) {
        engine::Log::Error("No cell " + std::to_string(x) + "-" + std::to_string(y) + " on a board of " +
                           std::to_string(side));
        return nullptr;
    }
    return generator->soup[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].Get();
}

engine::Vec2 ScreenCentre(engine::App& app, const engine::Object& cell) {
    const engine::Vec3 at = cell.WorldPosition();
    return app.CanvasToScreen({at.x, at.y});
}

// Rounded to hundredths: layout sums leave float noise such as 215.99998.
std::string Number(float value) {
    value = std::round(value * 100) / 100;
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

// The screen centre of a cell of `board` while that board is still there, else none.
std::optional<engine::Vec2> CellCentre(engine::App& app, const engine::Ref<SoupGenerator>& board,
                                       puzzle::CellPos cell) {
    SoupGenerator* generator = board.Get();
    const int side = generator ? static_cast<int>(generator->soup.size()) : 0;
    if (cell.x < 0 || cell.y < 0 || cell.x >= side || cell.y >= side) return std::nullopt;
    const auto& row = generator->soup[static_cast<std::size_t>(cell.x)];
    if (cell.y >= static_cast<int>(row.size())) return std::nullopt;
    engine::Object* object = row[static_cast<std::size_t>(cell.y)].Get();
    if (!object) return std::nullopt;
    return ScreenCentre(app, *object);
}

// One point of a drag after the press: the centre of a cell, read in its frame (the board may
// still be moving in), or a fixed screen point.
struct Waypoint {
    std::optional<puzzle::CellPos> cell;
    engine::Vec2 point;
};

std::vector<Waypoint> DragPath(engine::App& app, const SoupGenerator& board, puzzle::CellPos from, puzzle::CellPos to) {
    std::vector<Waypoint> path;
    if (puzzle::GetDirection(from.x, from.y, to.x, to.y) != puzzle::DirectionStep{0, 0}) {
        // Along a row, column or diagonal: the centre of every cell on the way.
        for (puzzle::CellPos cell : puzzle::SelectionCells(from, to, static_cast<int>(board.soup.size())))
            if (!(cell == from)) path.push_back({cell, {}});
    } else if (!(from == to)) {
        // Off every line: a straight path, one sample per cell width.
        const engine::Object& first = *board.soup[static_cast<std::size_t>(from.x)][static_cast<std::size_t>(from.y)];
        const engine::Object& last = *board.soup[static_cast<std::size_t>(to.x)][static_cast<std::size_t>(to.y)];
        const engine::Vec2 start = ScreenCentre(app, first), end = ScreenCentre(app, last);
        const float cellWidth = first.WorldRect().width * app.CanvasScale();
        const float distance = std::hypot(end.x - start.x, end.y - start.y);
        const int samples = std::max(1, static_cast<int>(std::ceil(distance / std::max(1.0f, cellWidth))));
        for (int i = 1; i <= samples; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(samples);
            path.push_back({std::nullopt, {start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t}});
        }
    }
    return path;
}

// A drag through the pointer events, one frame a point. A scene change can take the board
// away between two frames (a press just before the drag, the end of the celebration): the
// board is held weakly and the drag stops when it is gone, releasing the pointer where it was.
void DragAcross(engine::App& app, SoupGenerator& generator, puzzle::CellPos from, puzzle::CellPos to) {
    const engine::Ref<SoupGenerator> board(&generator);
    const std::vector<Waypoint> path = DragPath(app, generator, from, to);
    engine::Vec2 at = *CellCentre(app, board, from);
    app.Input().PointerDown(at);
    app.Step();
    for (const Waypoint& waypoint : path) {
        const std::optional<engine::Vec2> next =
            waypoint.cell ? CellCentre(app, board, *waypoint.cell)
                          : (board ? std::optional<engine::Vec2>(waypoint.point) : std::nullopt);
        if (!next) {
            engine::Log::Warning("The drag stops: its board is gone");
            break;
        }
        at = *next;
        app.Input().PointerMove(at);
        app.Step();
    }
    app.Input().PointerUp(at);
    app.Step();
}

bool PrintBoard(engine::App& app, const CommandLine& c, std::ostream& out) {
    if (c.Size() != 1) return false;
    SoupGenerator* generator = Board(app);
    if (!generator) return true;
    for (const auto& row : generator->soup) {
        std::string line;
        for (const auto& cell : row) {
            const engine::TextLabelBase* label = cell ? LabelOfChild(*cell.Get(), "Text") : nullptr;
            if (!line.empty()) line += ' ';
            line += label ? label->Text() : "?";
        }
        out << line << '\n';
    }
    return true;
}

bool PrintWords(engine::App& app, const CommandLine& c, std::ostream& out) {
    if (c.Size() != 1) return false;
    engine::Object* root = app.Scenes().FindActive("WordSearch");
    WordController* words = root ? root->GetComponent<WordController>() : nullptr;
    if (!words) {
        engine::Log::Error("No word list");
        return true;
    }
    for (const Word& word : words->words) {
        engine::Object* entry = word.wordTextUI.Get();
        if (!entry) continue;
        const engine::TextLabelBase* label = LabelOfChild(*entry, "text");
        const engine::Object* line = entry->FindChild("line");
        out << (label ? label->Text() : "") << (line && line->ActiveSelf() ? " (found)" : "") << '\n';
    }
    return true;
}

bool CellPosition(engine::App& app, const CommandLine& c, std::ostream& out) {
    int row = 0, column = 0;
    if (c.Size() != 3 || !c.Int(1, row) || !c.Int(2, column)) return false;
    if (engine::Object* cell = Cell(app, row, column)) {
        const engine::Vec2 at = ScreenCentre(app, *cell);
        out << Number(at.x) << ' ' << Number(at.y) << '\n';
    }
    return true;
}

bool Drag(engine::App& app, const CommandLine& c, std::ostream&) {
    // A cell's position is its row (the line of "board"), then its column.
    puzzle::CellPos from, to;
    if (c.Size() != 5 || !c.Int(1, from.x) || !c.Int(2, from.y) || !c.Int(3, to.x) || !c.Int(4, to.y)) return false;
    if (Cell(app, from.x, from.y) && Cell(app, to.x, to.y)) DragAcross(app, *Board(app), from, to);
    return true;
}

bool Tap(engine::App& app, const CommandLine& c, std::ostream&) {
    puzzle::CellPos at;
    if (c.Size() != 3 || !c.Int(1, at.x) || !c.Int(2, at.y)) return false;
    if (engine::Object* cell = Cell(app, at.x, at.y)) {
        const engine::Vec2 centre = ScreenCentre(app, *cell);
        app.Input().PointerDown(centre);
        app.Step();
        app.Input().PointerUp(centre);
        app.Step();
    }
    return true;
}

// Every cell that shows a mark, one a line: its name and the marks ("2-5 HintMark Mark").
bool PrintMarks(engine::App& app, const CommandLine& c, std::ostream& out) {
    if (c.Size() != 1) return false;
    SoupGenerator* generator = Board(app);
    if (!generator) return true;
    for (const auto& row : generator->soup) {
        for (const auto& letter : row) {
            const engine::Object* cell = letter.Get();
            if (!cell) continue;
            std::string shown;
            for (const char* mark : {"HintMark", "Mark", "Cursor"})
                if (const engine::Object* child = cell->FindChild(mark); child && child->ActiveSelf())
                    shown += std::string(" ") + mark;
            if (!shown.empty()) out << cell->Name() << shown << '\n';
        }
    }
    return true;
}

// A key as the desktop and the page pass it on; Escape presses the close button of the first
// open window, as theirs does.
bool Key(engine::App& app, const CommandLine& c, std::ostream&) {
    if (c.Size() != 2) return false;
    if (c[1] == "Escape") {
        engine::EscapeCloser::CloseOpenWindow(app, scenes::WindowCloseButtons());
    } else if (!app.Input().Key(c[1])) {
        engine::Log::Info("The key " + c[1] + " does nothing here");
    }
    app.Step();
    return true;
}

bool Focused(engine::App& app, const CommandLine& c, std::ostream& out) {
    if (c.Size() != 1) return false;
    const engine::Object* focused = app.Input().Focused();
    out << (focused ? focused->Name() : "none") << '\n';
    return true;
}

}  // namespace

void AddPuzzleCommands(HeadlessRunner& runner, engine::App& app) {
    using Command = bool (*)(engine::App&, const CommandLine&, std::ostream&);
    auto add = [&runner, &app](const char* name, const char* usage, Command command) {
        runner.Add(name, usage,
                   [&app, command](const CommandLine& c, std::ostream& out) { return command(app, c, out); });
    };
    add("board", "board", PrintBoard);
    add("words", "words", PrintWords);
    add("cellpos", "cellpos ROW COL", CellPosition);
    add("drag", "drag ROW0 COL0 ROW1 COL1", Drag);
    add("tap", "tap ROW COL", Tap);
    add("marks", "marks", PrintMarks);
    add("key", "key NAME", Key);
    add("focused", "focused", Focused);
}

}  // namespace app
