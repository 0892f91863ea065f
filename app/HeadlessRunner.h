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

    HeadlessRunner(engine::App& app, std::ostream& out);
    void Add(const std::string& name, Handler handler) { handlers_[name] = std::move(handler); }
    // Runs every line of `in`; returns when it ends or a quit command comes.
    void Run(std::istream& in);
    // Runs one line; false after quit.
    bool RunLine(const std::string& line);

private:
    void AddCoreCommands();

    engine::App& app_;
    std::ostream& out_;
    std::map<std::string, Handler> handlers_;
    bool quit_ = false;
};

}  // namespace app
