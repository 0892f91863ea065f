/*
 * Plays back scripted consent results, choosing each one when the call is made, from the script
 * and from counts of earlier calls. Completions are queued on the timeline, so none runs inside
 * the call that asked for it, and without a timeline they are dropped. A successful refresh makes
 * the scripted status visible, and that status decides whether the consent step presents a form.
 */
#include "sdk/consent/Consent.h"

#include "sdk/sim/Timeline.h"

namespace sdk::consent {

namespace {
struct ModuleState {
    bool refreshed = false;
    int refreshes = 0;  // refresh requests so far
    std::optional<ConsentRequestParameters> lastRequest;
    // Counts attempts, failed ones included.
    int loads = 0;
};
engine::ClassWide<ModuleState> state{};

std::optional<FormError> ErrorFor(std::optional<int> code) {
    if (!code) return std::nullopt;
    return FormError{*code, "scripted error " + std::to_string(*code)};
}

// Runs `completion` on the main thread at the next frame.
void NextFrame(std::function<void()> completion) {
    if (sim::Timeline* timeline = sim::Timeline::Current()) timeline->AtMain(0, std::move(completion));
}

// Shows a form: on screen when a presenter is installed, else with the scripted result.
void Present(std::optional<int> scripted, std::function<void(std::optional<FormError>)> onCompleted) {
    const FormPresenter& presenter = ConsentInformation::presenter.Get();
    if (presenter) {
        // The callback holds its own copy of the presenter, so replacing the installed one before
        // the next frame does not affect this form.
        NextFrame([presenter, onCompleted = std::move(onCompleted)] { presenter(onCompleted); });
        return;
    }
    NextFrame([scripted, onCompleted = std::move(onCompleted)] { onCompleted(ErrorFor(scripted)); });
}
}  // namespace

std::string ToString(PrivacyOptionsRequirementStatus status) {
    switch (status) {
        case PrivacyOptionsRequirementStatus::NotRequired: return "NotRequired";
        case PrivacyOptionsRequirementStatus::Required: return "Required";
        default: return "Unknown";
    }
}

void ConsentInformation::Update(const ConsentRequestParameters& parameters,
                                std::function<void(std::optional<FormError>)> onCompleted) {
    state->lastRequest = parameters;
    const int failures = script->refreshFailures;
    // A negative count fails every refresh; a count of 2 fails the first two and lets the third
    // succeed. Without a refreshError there is no code to report, so even a refresh chosen to fail
    // succeeds.
    const bool fails = failures < 0 || state->refreshes < failures;
    ++state->refreshes;
    const std::optional<int> error = fails ? script->refreshError : std::nullopt;
    NextFrame([error, onCompleted = std::move(onCompleted)] {
        // Set before the completion runs, so that the status can be read inside it. A later failed
        // refresh leaves it set.
        if (!error) state->refreshed = true;
        if (onCompleted) onCompleted(ErrorFor(error));
    });
}

PrivacyOptionsRequirementStatus ConsentInformation::GetPrivacyOptionsRequirementStatus() {
    return state->refreshed ? script->status : PrivacyOptionsRequirementStatus::Unknown;
}

bool ConsentInformation::CanRequestAds() { return script->canRequestAds; }

std::optional<ConsentRequestParameters> ConsentInformation::LastRequest() { return state->lastRequest; }

void ConsentForm::LoadAndShowConsentFormIfRequired(std::function<void(std::optional<FormError>)> onCompleted) {
    if (ConsentInformation::GetPrivacyOptionsRequirementStatus() == PrivacyOptionsRequirementStatus::Required) {
        Present(ConsentInformation::script->formError, std::move(onCompleted));
        return;
    }
    // Nothing to show completes without an error, also before the first successful refresh, while
    // the status is still Unknown.
    NextFrame([onCompleted = std::move(onCompleted)] { onCompleted(std::nullopt); });
}

void ConsentForm::Load(std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> onCompleted) {
    // Compared before counting: with reopenLoadFailures at 1, the first load fails and the second
    // delivers a form.
    const bool fails = state->loads < ConsentInformation::script->reopenLoadFailures;
    ++state->loads;
    NextFrame([fails, onCompleted = std::move(onCompleted)] {
        if (fails) onCompleted(nullptr, ErrorFor(1));
        else onCompleted(std::make_shared<ConsentForm>(), std::nullopt);
    });
}

void ConsentForm::Show(std::function<void(std::optional<FormError>)> onCompleted) {
    Present(ConsentInformation::script->reopenShowError, std::move(onCompleted));
}

int ConsentForm::LoadCount() { return state->loads; }

}  // namespace sdk::consent
