/*
 * Lets a headless script play the part of the simulated ad networks, and look at an image's colour
 * or an object's last animation. The adsim command lists or answers what AdSim has pending, or
 * sends an event to the ad on screen. Handlers return false only for a malformed command; a
 * well-formed one that finds no target returns true, and adsim and color then log an error.
 */
#include "app/AdsimCommands.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/core/Object.h"
#include "engine/services/Log.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "sdk/adsim/AdSim.h"

namespace app {

namespace {

bool IsFormat(const std::string& word) {
    return word == "BANNER" || word == "INTERSTITIAL" || word == "REWARDED" || word == "REWARDED_INTERSTITIAL" ||
           word == "APP_OPEN_AD";
}

// Clamping comes before scaling, so the result stays within 0 to 255: 0.5 becomes 127.5 and rounds
// to 128, and 1.2 becomes 255.
int Channel(float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

bool Adsim(const CommandLine& c, std::ostream& out) {
    if (c.Size() < 2) return false;
    sdk::adsim::AdSim& sim = sdk::adsim::AdSim::Get();
    const std::string& what = c[1];
    if (what == "pending") {
        if (c.Size() != 2) return false;
        for (const sdk::adsim::PendingRequest& request : sim.Pending()) {
            // An empty unit is shown as a pair of quotes so that the line keeps its columns, and
            // the space before the tags is written only if there are some.
            if (request.init) out << "init " << request.network << '\n';
            else
                out << "load " << request.format << ' ' << (request.unit.empty() ? "\"\"" : request.unit)
                    << (request.tags.empty() ? "" : " ") << request.tags << '\n';
        }
        return true;
    }
    if (what == "init") {
        if (c.Size() != 2) return false;
        if (!sim.AnswerInit({})) engine::Log::Error("No initialization is pending");
        return true;
    }
    if (what == "load") {
        // The count is tested first because c[2] and c[3] are read right after it.
        if (c.Size() < 4 || !IsFormat(c[2])) return false;
        sdk::adsim::Answer answer;
        if (c[3] == "ok" && c.Size() == 4) {
            answer.ok = true;
        } else if (c[3] == "fail" && c.Size() >= 5) {
            answer.ok = false;
            // Takes the rest of the line as written, so an error text with spaces needs no quotes.
            answer.errorText = c.RestFrom(4);
        } else {
            return false;
        }
        if (!sim.AnswerLoad(c[2], answer)) engine::Log::Error("No load of " + c[2] + " is pending");
        return true;
    }
    // The words pending, init and load are dealt with above, so what remains has to be a format
    // followed by an event.
    if (!IsFormat(what) || c.Size() < 3) return false;
    const std::string argument = c.Size() > 3 ? c.RestFrom(3) : std::string();
    // The banner is looked up separately from the full-screen ad, whose format must also match: an
    // event for REWARDED is not delivered while an INTERSTITIAL is showing.
    const bool onScreen =
        what == "BANNER" ? sim.Banner() != nullptr : sim.FullScreen() && sim.FullScreen()->format == what;
    if (!onScreen) {
        engine::Log::Error("No " + what + " ad on screen");
        return true;
    }
    // The simulator's own answer decides whether the command counts as malformed.
    return sim.SendEvent(what, c[2], argument);
}

}  // namespace

void AddAdsimCommands(HeadlessRunner& runner, engine::App& app) {
    runner.Add("adsim",
               "adsim pending | adsim init | adsim load FORMAT ok | adsim load FORMAT fail TEXT | adsim FORMAT EVENT",
               Adsim);
    runner.Add("color", "color NAME", [&app](const CommandLine& c, std::ostream& out) {
        if (c.Size() != 2) return false;
        engine::Object* object = app.Scenes().FindActive(c[1]);
        const engine::Image* image = object ? object->GetComponent<engine::Image>() : nullptr;
        if (!image) {
            engine::Log::Error("No image on an object named " + c[1]);
            return true;
        }
        out << Channel(image->color.r) << ' ' << Channel(image->color.g) << ' ' << Channel(image->color.b) << ' '
            << Channel(image->color.a) << '\n';
        return true;
    });
    runner.Add("anim", "anim NAME", [&app](const CommandLine& c, std::ostream& out) {
        if (c.Size() != 2) return false;
        engine::Object* object = app.Scenes().FindActive(c[1]);
        const engine::Animator* animator = object ? object->GetComponent<engine::Animator>() : nullptr;
        const engine::Animator::Trigger* last = animator ? animator->Last() : nullptr;
        // A missing object, a missing animator and an animator that was never triggered all print
        // "none"; unlike color, no error is logged.
        out << (last ? last->name : "none");
        // The lasting marks of a letter cell that show now (the hint's, a tap's, the cursor).
        for (std::size_t i = 0; object && i < object->ChildCount(); ++i) {
            const engine::Object* child = object->Child(i);
            const std::string& name = child->Name();
            // The length test protects the subtraction, which would wrap around for names shorter
            // than four letters. "HintMark" counts as a mark, "Marker" does not.
            const bool mark = name == "Cursor" || (name.size() >= 4 && name.compare(name.size() - 4, 4, "Mark") == 0);
            if (mark && child->ActiveSelf()) out << " +" << name;
        }
        out << '\n';
        return true;
    });
}

}  // namespace app
