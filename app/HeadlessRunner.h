#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>

#include "app/CommandLine.h"
#include "engine/app/App.h"

namespace app {

// Reads commands one a line and plays them on a headless app. Results are printed as plain
// lines; an unknown or malformed command prints an [error] line naming it and the runner
// goes on.
class HeadlessRunner {
public:
    // A command handler returns false when the command is malformed.
    using Handler = std::function<bool(const CommandLine&, std::ostream&)>;

    // Comes with the core commands (see CoreCommands.h).
    HeadlessRunner(engine::App& app, std::ostream& out);
    // A command with its expected form (such as "drag ROW0 COL0 ROW1 COL1"), which the error
    // of a malformed use names.
    void Add(const std::string& name, std::string usage, Handler handler);
    // Runs every line of `in`; returns when it ends or a quit command comes.
    void Run(std::istream& in);
    // Runs one line; false after quit.
    bool RunLine(const std::string& line);
    // Ends the run once the running line is done (the quit command).
    void Stop() { quit_ = true; }
    bool Stopped() const { return quit_; }

private:
    struct Command {
        std::string usage;
        Handler handler;
    };

    engine::App& app_;
    std::ostream& out_;
    std::map<std::string, Command> commands_;
    bool quit_ = false;
};

}  // namespace app
