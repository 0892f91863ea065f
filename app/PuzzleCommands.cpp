#include "app/PuzzleCommands.h"

#include <charconv>
#include <cmath>
#include <ostream>

#include "engine/core/Object.h"
#include "engine/services/Log.h"
#include "engine/ui/TextLabel.h"
#include "game/puzzle/Selection.h"
#include "game/puzzle/SoupGenerator.h"
#include "game/puzzle/WordController.h"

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

void DragAcross(engine::App& app, engine::Object& from, engine::Object& to, int x0, int y0, int x1, int y1) {
    const engine::Vec2 start = ScreenCentre(app, from);
    const engine::Vec2 end = ScreenCentre(app, to);
    const int side = static_cast<int>(Board(app)->soup.size());
    app.Input().PointerDown(start);
    app.Step();
    if (puzzle::GetDirection(x0, y0, x1, y1) != puzzle::DirectionStep{0, 0}) {
        // Along a row, column or diagonal: the centre of every cell on the way.
        const auto cells = puzzle::SelectionCells({x0, y0}, {x1, y1}, side);
        for (std::size_t i = 1; i < cells.size(); ++i) {
            engine::Object* cell = Cell(app, cells[i].x, cells[i].y);
            if (!cell) break;
            app.Input().PointerMove(ScreenCentre(app, *cell));
            app.Step();
        }
    } else if (!(x0 == x1 && y0 == y1)) {
        // Off every line: a straight path, one sample per cell width.
        const float cellWidth = from.WorldRect().width * app.CanvasScale();
        const float distance = std::hypot(end.x - start.x, end.y - start.y);
        const int samples = std::max(1, static_cast<int>(std::ceil(distance / std::max(1.0f, cellWidth))));
        for (int i = 1; i <= samples; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(samples);
            app.Input().PointerMove({start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t});
            app.Step();
        }
    }
    app.Input().PointerUp(end);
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
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (c.Size() != 5 || !c.Int(1, x0) || !c.Int(2, y0) || !c.Int(3, x1) || !c.Int(4, y1)) return false;
    engine::Object* from = Cell(app, x0, y0);
    engine::Object* to = from ? Cell(app, x1, y1) : nullptr;
    if (from && to) DragAcross(app, *from, *to, x0, y0, x1, y1);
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
}

}  // namespace app
