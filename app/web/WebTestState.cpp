/*
 * Builds a JSON snapshot of the running game by reading its live objects. The state starts as not
 * ready, and the board part replaces it whole once the puzzle scene has its generator, its
 * controller, a grid and words. The ad, banner and button entries are added after that
 * replacement, which would otherwise discard them, so they are present without a board too.
 */
#include "app/web/WebTestState.h"

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/puzzle/SoupGenerator.h"
#include "game/puzzle/WordController.h"
#include "sdk/adsim/AdSim.h"

namespace app {

namespace {
const engine::TextLabelBase* LabelOf(const engine::Object* object) {
    return object ? object->GetComponent<engine::TextLabelBase>() : nullptr;
}

const engine::TextLabelBase* CellLabel(const engine::Object& cell) { return LabelOf(cell.FindChild("Text")); }

// Climbs from the target through its parents, so a hit on a child of the cell counts as the cell.
// A null target gives false.
bool Inside(const engine::Object* target, const engine::Object& cell) {
    for (; target; target = target->Parent())
        if (target == &cell) return true;
    return false;
}

// The canvas centre becomes screen pixels first and is then divided by the ratio: pixel 300 at
// ratio 2 is reported as 150.
nlohmann::json Centre(engine::App& app, const engine::Object& object, float ratio) {
    const engine::Vec2 pixel = app.CanvasToScreen(object.WorldRect().Center());
    return {pixel.x / ratio, pixel.y / ratio};
}
}  // namespace

std::string WebTestState(engine::App& app, float pixelRatio) {
    // Zero, a negative number or NaN falls back to 1, which keeps the divisions in Centre valid.
    const float ratio = pixelRatio > 0 ? pixelRatio : 1;
    nlohmann::json state = {{"ready", false}};
    engine::Object* board = app.Scenes().FindActive("WordSearch");
    auto* generator = board ? board->GetComponent<SoupGenerator>() : nullptr;
    auto* controller = board ? board->GetComponent<WordController>() : nullptr;
    if (generator && controller && !generator->soup.empty() && !controller->words.empty()) {
        const std::size_t side = generator->soup.size();
        // Starts from whether the word list has reached its expected length. A failing cell below
        // can only clear it; nothing sets it back to true.
        bool ready = static_cast<int>(controller->words.size()) == SoupGenerator::wordsToFind.Get();
        nlohmann::json rows = nlohmann::json::array();
        for (std::size_t x = 0; x < side; ++x) {
            std::string row;
            for (std::size_t y = 0; y < generator->soup[x].size(); ++y) {
                engine::Object* cell = generator->soup[x][y].Get();
                const engine::TextLabelBase* label = cell ? CellLabel(*cell) : nullptr;
                // A letter counts only if a touch at the cell's centre would land on the cell or
                // its children, so a touch target covering it turns a filled cell into "?". The
                // null label test comes first and also covers a missing cell.
                if (!label || label->Text().empty() || label->Text() == "-" || !cell->ActiveInHierarchy() ||
                    !Inside(app.Input().TouchTargetAt(cell->WorldRect().Center()), *cell)) {
                    ready = false;
                    row += "?";
                } else {
                    row += label->Text();
                }
            }
            rows.push_back(row);
        }
        nlohmann::json words = nlohmann::json::array();
        nlohmann::json hinted = nlohmann::json::array();
        for (const Word& word : controller->words) {
            engine::Object* first = word.Letters.empty() ? nullptr : word.Letters.front().Get();
            const auto* animator = first ? first->GetComponent<engine::Animator>() : nullptr;
            if (animator && animator->Count("hint") > 0) hinted.push_back(Centre(app, *first, ratio));
            engine::Object* entry = word.wordTextUI.Get();
            const engine::TextLabelBase* label = LabelOf(entry ? entry->FindChild("text") : nullptr);
            const engine::Object* line = entry ? entry->FindChild("line") : nullptr;
            // Both arrays are filled in the same step and skip letters whose object is gone, so
            // equal indexes mean the same cell.
            nlohmann::json cells = nlohmann::json::array();
            nlohmann::json names = nlohmann::json::array();  // "row-column", for the keyboard
            for (const auto& letter : word.Letters)
                if (engine::Object* cell = letter.Get()) {
                    cells.push_back(Centre(app, *cell, ratio));
                    names.push_back(cell->Name());
                }
            words.push_back({{"text", label ? label->Text() : word.wordText},
                             {"found", line != nullptr && line->ActiveInHierarchy()},
                             {"cells", cells},
                             {"names", names}});
        }
        state = {{"ready", ready}, {"size", side}, {"rows", rows}, {"words", words}, {"hinted", hinted}};
    }
    sdk::adsim::AdSim& ads = sdk::adsim::AdSim::Get();
    const sdk::adsim::ShownAd* onScreen = ads.FullScreen();
    state["ad"] = onScreen ? nlohmann::json{{"format", onScreen->format}, {"rewardGiven", onScreen->rewardGiven}}
                           : nlohmann::json(nullptr);
    const sdk::adsim::ShownAd* banner = ads.Banner();
    // A banner that is loaded but hidden, or visible but not yet loaded, reports false.
    state["banner"] = banner != nullptr && banner->loaded && banner->visible;
    nlohmann::json buttons = nlohmann::json::object();
    for (engine::Object* object : app.GetWorld().DrawOrder()) {
        auto* button = object->GetComponent<engine::Button>();
        // Keyed by object name, so among usable buttons sharing a name the last in draw order
        // remains.
        if (button && button->IsActiveAndEnabled() && button->interactable)
            buttons[object->Name()] = Centre(app, *object, ratio);
    }
    state["buttons"] = buttons;
    // The replace handler turns invalid UTF-8 in a label into a replacement character; the default
    // handler would throw. The indent of -1 keeps the text on one line.
    return state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace app
