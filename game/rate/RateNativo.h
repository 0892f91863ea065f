#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Ref.h"
#include "sdk/review/ReviewClient.h"

// Runs the platform's in-app review flow, and opens the store's web page for the app when no
// review dialog came up.
class RateNativo final : public engine::Behaviour {
public:
    static inline engine::ClassWide<engine::Ref<RateNativo>> Instance{};

    // The store's web app-details address up to "details?id="; set up in the scene.
    std::string androidRateUrl;
    bool abrirUrl = false;  // the store-page fallback is armed

    // Starts the review flow.
    void Rate();
    engine::Sequence InitAndroidRateFlowRequestOperation();

protected:
    void OnFirstFrame() override;
    void OnAppFocus(bool focused) override;
    void OnAppPause(bool paused) override;

private:
    void OnCompleted();
    void OpenStorePage();

    std::unique_ptr<sdk::review::ReviewClient> _reviewManager;
};
