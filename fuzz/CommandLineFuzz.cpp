// The runner's command parser over any text: splitting into words (quotes and escapes),
// comments, and the number readers. The commands themselves do nothing here (RunnerFuzz
// plays them on a game).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/PuzzleCommands.h"
#include "engine/app/App.h"
#include "engine/backends/headless/HeadlessPlatform.h"

namespace {
void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "CommandLineFuzz: %s\n", what);
    std::abort();
}

// Every command of the runner, each replaced by one that reads its words and does nothing.
struct IdleRunner {
    IdleRunner() : app(engine::AppOptions{}, std::make_unique<engine::HeadlessPlatform>()), runner(app, out) {
        app::AddPuzzleCommands(runner, app);
        for (const char* name : {"step", "wait", "scene", "exists", "text", "press", "pointer", "pref", "pause",
                                 "resume", "focus", "lowmemory", "quit", "board", "words", "cellpos", "drag"})
            runner.Add(name, name, [](const app::CommandLine& c, std::ostream&) {
                int whole = 0;
                double number = 0;
                for (std::size_t i = 1; i < c.Size(); ++i) (void)(c.Int(i, whole) || c.Number(i, number));
                return c.Size() % 2 == 0;
            });
    }
    std::ostringstream out;
    engine::App app;
    app::HeadlessRunner runner;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static IdleRunner idle;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (const auto command = app::CommandLine::Parse(line)) {
            for (std::size_t i = 0; i < command->Size(); ++i) {
                const std::string rest = command->RestFrom(i);
                Check(rest.size() <= line.size(), "the rest of a line is longer than the line");
                int whole = 0;
                double number = 0;
                if (command->Int(i, whole))
                    Check(command->Number(i, number) && number == whole, "an integer is no number");
            }
        }
        idle.runner.RunLine(line);
        idle.out.str({});
    }
    return 0;
}
