#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/ClassWide.h"

// Stand-in for the ad network's consent module (user-messaging platform). Every completion
// runs on the main thread at the next frame, through the stand-ins' timeline. The answers are
// scripted through ConsentInformation::script.
namespace sdk::consent {

struct FormError {
    int ErrorCode = 0;
    std::string Message;
};

enum class PrivacyOptionsRequirementStatus { Unknown, NotRequired, Required };
// "Unknown", "NotRequired", "Required".
std::string ToString(PrivacyOptionsRequirementStatus status);

struct ConsentRequestParameters {
    bool TagForUnderAgeOfConsent = false;
};

// What the module answers. An error code gives a FormError with "scripted error CODE".
struct ConsentScript {
    std::optional<int> refreshError;  // the consent-information refresh
    int refreshFailures = -1;         // with refreshError: only the first N refreshes fail (-1: all)
    PrivacyOptionsRequirementStatus status = PrivacyOptionsRequirementStatus::NotRequired;
    std::optional<int> formError;  // the form of the consent step, when it is shown
    bool canRequestAds = true;
    int reopenLoadFailures = 0;  // the first N form loads fail with code 1
    std::optional<int> reopenShowError;
};

// A form shown on screen: calls `done` with the user's result. Headless there is none and
// the scripted result comes at the next frame; the desktop puts a window here.
using FormPresenter = std::function<void(std::function<void(std::optional<FormError>)> done)>;

class ConsentInformation final {
public:
    static inline engine::ClassWide<ConsentScript> script{};
    static inline engine::ClassWide<FormPresenter> presenter{};

    static void Update(const ConsentRequestParameters& parameters,
                       std::function<void(std::optional<FormError>)> onCompleted);
    // Unknown until a refresh has succeeded.
    static PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus();
    static bool CanRequestAds();
    // The parameters of the last refresh (what the app asked for).
    static std::optional<ConsentRequestParameters> LastRequest();
};

class ConsentForm final {
public:
    static void LoadAndShowConsentFormIfRequired(std::function<void(std::optional<FormError>)> onCompleted);
    static void Load(std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> onCompleted);
    void Show(std::function<void(std::optional<FormError>)> onCompleted);
    // Forms loaded so far in this run.
    static int LoadCount();
};

}  // namespace sdk::consent
