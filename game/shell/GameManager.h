#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "game/texts/LanguageCode.h"

class GameTextsContainer;

// The one persistent manager of the game: settles the language at start, holds it for
// everyone, reacts to each load of the puzzle scene with banner and interstitial requests,
// opens and closes the settings window, rebuilds the puzzle and drives the rate window.
class GameManager final : public engine::Behaviour {
public:
    static inline engine::ClassWide<engine::Ref<GameManager>> Instance{};
    static inline const std::string PP_audioOnOff = "audio_on_off";
    static inline const std::string PP_language = "language";
    static inline const std::string PP_rateShown = "rate_shown";

    // Set up in the scene.
    engine::Ref<GameTextsContainer> textsContainer_;
    engine::Ref<engine::Object> rateWindow;
    engine::Ref<engine::Object> settingsWindow;
    std::string iOSID = "0000000000";

    Texts::LanguageCode language_ = Texts::LanguageCode::EN;
    bool firstTimeGame = true;
    bool languageChange = false;

    void OnSceneLoaded(const engine::Scene& scene, engine::LoadMode mode);
    void ShowBanner(bool showBanner);
    void ShowIntersticial();
    void ShowSettingsWindow();
    void CloseSettingsWindow();
    void ResetButton();
    void ShowRateWindow();
    void RateYes();
    void RateNo();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void CloseRateWindow();
    void DelayedFirstTimeBanner();
    engine::Sequence CloseRateWindowSequence();
};
