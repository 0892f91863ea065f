#include "scenes/ConsentWindow.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "scenes/Style.h"
#include "scenes/Widgets.h"
#include "sdk/consent/Consent.h"

namespace scenes {

namespace w = widgets;

namespace {
using Done = std::function<void(std::optional<sdk::consent::FormError>)>;

// The form's answer goes to whoever showed it; either choice closes it without an error.
struct PendingForm {
    Done done;
    void Answer(engine::Object* window) {
        if (window) window->SetActive(false);
        if (Done answer = std::exchange(done, nullptr)) answer(std::nullopt);
    }
};
}  // namespace

engine::Object* BuildConsentWindow(engine::Object& parent, bool present) {
    engine::Object* window = w::Window(parent, "ConsentForm", style::kSplashLayer + 5);
    engine::Object* panel = w::Panel(*window, "Panel", {900, 1100}, {0, 0}, style::kPanel);
    w::CodeLabel(*panel, "Title", "consent_title", {820, 120}, {0, 400}, style::kTitleSize, style::kPurpleDeep);
    // The question in three short lines (one text code each), each a label that fits the panel.
    for (int i = 0; i < 3; ++i) {
        const std::string line = std::to_string(i + 1);
        w::CodeLabel(*panel, "Message" + line, "consent_line" + line, {800, 90}, {0, 230 - 100 * static_cast<float>(i)},
                     44, style::kInk, false);
    }
    // The two answers are alike in size, colour and letters: neither is the one to pick.
    engine::Button* accept =
        w::BigButton(*panel, "ConsentAccept", "consent_yes", true, {700, 150}, {0, -180}, style::kSkyDeep, 48);
    engine::Button* decline =
        w::BigButton(*panel, "ConsentDecline", "consent_no", true, {700, 150}, {0, -370}, style::kSkyDeep, 48);

    auto pending = std::make_shared<PendingForm>();
    const engine::Ref<engine::Object> ref(window);
    accept->onClick.Subscribe(window, [pending, ref] { pending->Answer(ref.Get()); });
    decline->onClick.Subscribe(window, [pending, ref] { pending->Answer(ref.Get()); });
    // A later copy of the managers (removed at once) leaves the first window as the presenter.
    if (present && !sdk::consent::ConsentInformation::presenter.Get()) {
        sdk::consent::ConsentInformation::presenter = [pending, ref](Done done) {
            engine::Object* shown = ref.Get();
            if (!shown) {
                done(std::nullopt);
                return;
            }
            pending->done = std::move(done);
            shown->SetActive(true);
        };
    }
    return window;
}

}  // namespace scenes
