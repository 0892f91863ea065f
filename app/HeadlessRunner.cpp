/*
 * Plays text commands on the app, one line at a time. Run reads the lines and hands each to
 * RunLine, which strips the comment, splits the line into words and calls the handler registered
 * under the first word. Errors are logged and the next line is read; quit_ ends the loop, and is
 * tested between lines only.
 */
#include "app/HeadlessRunner.h"

#include <istream>
#include <ostream>

#include "app/CoreCommands.h"
#include "engine/core/Object.h"
#include "engine/services/Heartbeat.h"
#include "engine/services/Log.h"

namespace app {

namespace {
// The line without its comment: a comment starts with a # that begins a word outside double
// quotes, so keys and values such as "C#" keep theirs; the blanks before the comment go with it.
std::string WithoutComment(std::string line) {
    // In text "C#" # note, the first # is inside quotes and stays, the second begins a word and is
    // cut, leaving text "C#". A backslash inside quotes skips the next character, so \" doesn't
    // close them.
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && quoted) {
            ++i;
            continue;
        }
        if (line[i] == '"') quoted = !quoted;
        const bool wordStart = i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t';
        if (line[i] == '#' && !quoted && wordStart) {
            line.resize(i);
            while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
            break;
        }
    }
    return line;
}
}  // namespace

HeadlessRunner::HeadlessRunner(engine::App& app, std::ostream& out) : app_(app), out_(out) {
    AddCoreCommands(*this, app_);
}

// A name that is already there gets the new usage and handler in place of the old.
void HeadlessRunner::Add(const std::string& name, std::string usage, Handler handler) {
    commands_[name] = Command{std::move(usage), std::move(handler)};
}

void HeadlessRunner::Run(std::istream& in) {
    std::string line;
    while (!quit_) {
        bool read = false;
        {
            // The scope closes before the command runs, so a command that hangs still counts as a
            // stall.
            engine::IdleScope waiting;  // waiting for a command is not a stall
            read = static_cast<bool>(std::getline(in, line));
        }
        if (!read) break;
        RunLine(line);
    }
    // Input that ends without a quit command quits the app here.
    if (!quit_) app_.Quit();
}

bool HeadlessRunner::RunLine(const std::string& raw) {
    std::string line = raw;
    // getline takes off the \n only; a file with Windows line ends leaves the \r, which would
    // stick to the last word.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find('#') != std::string::npos) line = WithoutComment(std::move(line));
    auto command = CommandLine::Parse(line);
    if (!command) {
        engine::Log::Error("Malformed command (open quote): " + raw);
        return !quit_;
    }
    // Blank lines and lines with just a comment do nothing.
    if (command->Size() == 0) return !quit_;
    auto it = commands_.find((*command)[0]);
    if (it == commands_.end()) {
        engine::Log::Error("Unknown command: " + (*command)[0]);
        return !quit_;
    }
    if (!it->second.handler(*command, out_)) {
        const std::string& usage = it->second.usage;
        engine::Log::Error("Malformed command: " + line + (usage.empty() ? "" : " (expected: " + usage + ")"));
    }
    // Lets a program at the other end of a pipe read the answer before it sends its next command.
    out_.flush();
    return !quit_;
}

}  // namespace app
