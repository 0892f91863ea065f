#include "app/HeadlessRunner.h"

#include <istream>
#include <ostream>

#include "engine/core/Object.h"
#include "engine/services/Heartbeat.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace app {

namespace {
const engine::TextLabelBase* LabelOf(const engine::Object& object) {
    if (auto* label = object.GetComponent<engine::TextLabelBase>()) return label;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (auto* label = LabelOf(*object.Child(i))) return label;
    return nullptr;
}
}  // namespace

HeadlessRunner::HeadlessRunner(engine::App& app, std::ostream& out) : app_(app), out_(out) { AddCoreCommands(); }

void HeadlessRunner::Run(std::istream& in) {
    std::string line;
    while (!quit_) {
        bool read = false;
        {
            engine::IdleScope waiting;  // waiting for a command is not a stall
            read = static_cast<bool>(std::getline(in, line));
        }
        if (!read) break;
        RunLine(line);
    }
    if (!quit_) app_.Quit();
}

bool HeadlessRunner::RunLine(const std::string& raw) {
    std::string line = raw;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto hash = line.find('#');
    // A comment starts with a # that begins a word outside double quotes, so keys and values
    // such as "C#" keep theirs; the blanks before the comment go with it.
    if (hash != std::string::npos) {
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
    }
    auto command = CommandLine::Parse(line);
    if (!command) {
        engine::Log::Error("Malformed command (open quote): " + raw);
        return !quit_;
    }
    if (command->Size() == 0) return !quit_;
    auto it = handlers_.find((*command)[0]);
    if (it == handlers_.end()) {
        engine::Log::Error("Unknown command: " + (*command)[0]);
        return !quit_;
    }
    if (!it->second(*command, out_)) engine::Log::Error("Malformed command: " + line);
    out_.flush();
    return !quit_;
}

void HeadlessRunner::AddCoreCommands() {
    Add("step", [this](const CommandLine& c, std::ostream&) {
        int frames = 1;
        if (c.Size() > 2 || (c.Size() == 2 && (!c.Int(1, frames) || frames < 0))) return false;
        for (int i = 0; i < frames && !quit_; ++i) app_.Step();
        return true;
    });
    Add("wait", [this](const CommandLine& c, std::ostream&) {
        double seconds = 0;
        if (c.Size() != 2 || !c.Number(1, seconds) || seconds < 0) return false;
        app_.RunFor(seconds);
        return true;
    });
    Add("scene", [this](const CommandLine& c, std::ostream& out) {
        if (c.Size() != 1) return false;
        out << app_.Scenes().ActiveName() << '\n';
        return true;
    });
    Add("exists", [this](const CommandLine& c, std::ostream& out) {
        if (c.Size() != 2) return false;
        out << (app_.Scenes().FindActive(c[1]) ? "yes" : "no") << '\n';
        return true;
    });
    Add("text", [this](const CommandLine& c, std::ostream& out) {
        if (c.Size() != 2) return false;
        engine::Object* object = app_.Scenes().FindActive(c[1]);
        const engine::TextLabelBase* label = object ? LabelOf(*object) : nullptr;
        if (!label) {
            engine::Log::Error("No label on an active object called " + c[1]);
            return true;
        }
        out << label->Text() << '\n';
        return true;
    });
    Add("press", [this](const CommandLine& c, std::ostream&) {
        if (c.Size() != 2) return false;
        engine::Object* object = app_.Scenes().FindActive(c[1]);
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        if (!button) {
            engine::Log::Error("No button on an active object called " + c[1]);
        } else if (!button->Press()) {
            engine::Log::Warning("The button " + c[1] + " is not interactable");
        }
        return true;
    });
    Add("pointer", [this](const CommandLine& c, std::ostream&) {
        double x = 0, y = 0;
        if (c.Size() != 4 || !c.Number(2, x) || !c.Number(3, y)) return false;
        const engine::Vec2 at{static_cast<float>(x), static_cast<float>(y)};
        if (c[1] == "down") app_.Input().PointerDown(at);
        else if (c[1] == "move") app_.Input().PointerMove(at);
        else if (c[1] == "up") app_.Input().PointerUp(at);
        else return false;
        return true;
    });
    Add("pref", [this](const CommandLine& c, std::ostream& out) {
        engine::PreferenceStore& prefs = app_.Prefs();
        if (c.Size() == 2 && c[1] == "save") {
            prefs.Save();
            return true;
        }
        if (c.Size() == 3 && c[1] == "get") {
            if (!prefs.HasKey(c[2])) {
                out << "(none)\n";
            } else {
                // A key holds either kind; a string read of an integer key gives the default.
                const std::string marker = "\x01";
                const std::string text = prefs.GetString(c[2], marker);
                out << (text == marker ? std::to_string(prefs.GetInt(c[2])) : text) << '\n';
            }
            return true;
        }
        if (c.Size() == 3 && c[1] == "delete") {
            prefs.DeleteKey(c[2]);
            return true;
        }
        if (c.Size() >= 5 && c[1] == "set") {
            if (c[3] == "int") {
                int value = 0;
                if (c.Size() != 5 || !c.Int(4, value)) return false;
                prefs.SetInt(c[2], value);
                return true;
            }
            if (c[3] == "string") {
                prefs.SetString(c[2], c.RestFrom(4));
                return true;
            }
        }
        return false;
    });
    Add("pause", [this](const CommandLine& c, std::ostream&) {
        if (c.Size() != 1) return false;
        app_.Pause(true);
        return true;
    });
    Add("resume", [this](const CommandLine& c, std::ostream&) {
        if (c.Size() != 1) return false;
        app_.Pause(false);
        return true;
    });
    Add("focus", [this](const CommandLine& c, std::ostream&) {
        if (c.Size() != 2 || (c[1] != "on" && c[1] != "off")) return false;
        app_.Focus(c[1] == "on");
        return true;
    });
    Add("lowmemory", [this](const CommandLine& c, std::ostream&) {
        if (c.Size() != 1) return false;
        app_.LowMemory();
        return true;
    });
    Add("quit", [this](const CommandLine& c, std::ostream&) {
        if (c.Size() != 1) return false;
        app_.Quit();
        quit_ = true;
        return true;
    });
}

}  // namespace app
