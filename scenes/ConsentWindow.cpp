#include "scenes/ConsentWindow.h"

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Ref.h"
#include "scenes/ShellWidgets.h"
#include "scenes/Style.h"
#include "sdk/consent/Consent.h"

namespace scenes {

namespace w = widgets;

namespace {
// White text needs a deep tone behind it to stand out (4.5:1).
constexpr engine::Color kAcceptColor = engine::Color::Rgb255(28, 128, 66);
constexpr engine::Color kDeclineColor = engine::Color::Rgb255(196, 76, 0);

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
    w::PlainLabel(*panel, "Title", "Your privacy", {820, 120}, {0, 400}, style::kTitleSize, style::kPurple);
    w::PlainLabel(*panel, "Message",
                  "This game shows ads for children. May we use data from this device to choose them?", {800, 380},
                  {0, 130}, style::kBodyTextSize, style::kInk, false);
    engine::Button* accept = w::BigButton(*panel, "ConsentAccept", "Yes, that's fine", false, {700, 170}, {0, -180},
                                          kAcceptColor, style::kButtonTextSize);
    engine::Button* decline =
        w::BigButton(*panel, "ConsentDecline", "No, thank you", false, {700, 150}, {0, -380}, kDeclineColor, 48);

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
