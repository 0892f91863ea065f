/*
 * Keeps one manager alive across scenes and ties language, scene loads, advertising and windows
 * together. OnCreate settles language_ first, then has the text container load, then subscribes to
 * scene loads. Each load with the puzzle scene active passes through OnSceneLoaded, which decides
 * on banner and interstitial. The settings window only raises languageChange; closing the window
 * acts on it by loading the puzzle again.
 */
#include "game/shell/GameManager.h"

#include "engine/app/App.h"
#include "engine/services/Log.h"
#include "engine/ui/Animator.h"
#include "game/ads/AdsManager.h"
#include "game/ads/FamiliesProfile.h"
#include "game/gate/ParentalGate.h"
#include "game/puzzle/SoupGenerator.h"
#include "game/shell/AudioManager.h"
#include "game/texts/GameTextsContainer.h"
#include "game/texts/Texts.h"

namespace {
const std::string kPuzzleScene = "Word_Search";

// Takes a pointer to member, so the caller can name a clip before it is known whether an audio
// manager exists; without one nothing plays. The clip is scene dependent and fades when the next
// scene loads.
void PlayClip(AudioManager::Audio AudioManager::*which) {
    if (AudioManager* audio = AudioManager::Instance->Get()) audio->PlaySound(audio->*which, true);
}
}  // namespace

void GameManager::OnCreate() {
    // A scene that brings its own copy loses that whole object, and the early return keeps scene
    // loads from being handled twice.
    if (Instance.Get()) {
        engine::Destroy(&GetObject());
        return;
    }
    Instance = engine::Ref<GameManager>(this);
    GetObject().SurviveSceneChanges();

    const Texts::LanguageCode systemLanguage = Texts::Texts::GetSystemLanguage();
    // The default is the system language's own name, so a first run with nothing stored goes
    // through the same parsing.
    const std::string stored = engine::Prefs().GetString(PP_language, Texts::LanguageCodeName(systemLanguage));
    const auto parsed = Texts::ParseLanguageCode(stored);
    // UNSET is a marker with the value 999 and indexes no per-language table, so it counts as
    // unknown.
    if (parsed && *parsed != Texts::LanguageCode::UNSET) {
        language_ = *parsed;
    } else {
        engine::Log::Warning("Unknown stored language '" + stored + "', using " +
                             Texts::LanguageCodeName(systemLanguage));
        language_ = systemLanguage;
    }

    if (GameTextsContainer* container = textsContainer_.Get()) container->Init();
    else engine::Log::Error("GameManager: no text container is set up; labels stay empty");

    engine::Scenes().loaded.Subscribe(
        this, [this](const engine::Scene& scene, engine::LoadMode mode) { OnSceneLoaded(scene, mode); });
}

void GameManager::OnDestroy() {
    if (engine::App::HasCurrent()) engine::Scenes().loaded.Unsubscribe(this);
}

void GameManager::OnSceneLoaded(const engine::Scene& /*scene*/, engine::LoadMode /*mode*/) {
    // The active scene decides, not the one just loaded.
    if (engine::Scenes().ActiveName() != kPuzzleScene) return;
    // The flag lives in memory only, so this holds for the first puzzle load of each run: no
    // interstitial, and the banner comes five seconds later.
    if (firstTimeGame) {
        firstTimeGame = false;
        Schedule(5.0, [this] { DelayedFirstTimeBanner(); });
        return;
    }
    // Under the families profile the only break for an interstitial is the one after a
    // completed board's celebration: the puzzle's end flag is still set while its reload
    // loads, and the new board clears it on its first frame.
    if (!Vantorel::FamiliesProfile::IsOn() || SoupGenerator::endGame) ShowIntersticial();
    ShowBanner(true);
}

void GameManager::DelayedFirstTimeBanner() { ShowBanner(true); }

void GameManager::ShowBanner(bool showBanner) {
    Vantorel::AdsManager* ads = Vantorel::AdsManager::Instance->Get();
    if (!ads) return;
    if (showBanner) ads->ShowBanner(false);
    else ads->DestroyBanner();
}

void GameManager::ShowIntersticial() {
    if (Vantorel::AdsManager* ads = Vantorel::AdsManager::Instance->Get()) ads->ShowInterstitialAd();
}

// Does nothing once the board has ended. Otherwise the banner is taken down while the window is
// open, and CloseSettingsWindow asks for it again.
void GameManager::ShowSettingsWindow() {
    if (SoupGenerator::endGame) return;
    PlayClip(&AudioManager::buttonClickAudio);
    if (!Vantorel::FamiliesProfile::IsOn()) ShowIntersticial();
    if (engine::Object* window = settingsWindow.Get()) window->SetActive(true);
    ShowBanner(false);
    PlayClip(&AudioManager::openSettingsAudio);
}

void GameManager::CloseSettingsWindow() {
    ShowBanner(true);
    PlayClip(&AudioManager::buttonClickAudio);
    if (!Vantorel::FamiliesProfile::IsOn()) ShowIntersticial();
    if (engine::Object* window = settingsWindow.Get()) window->SetActive(false);
    if (languageChange) {
        // Cleared before the load, because this manager outlives the scene and a flag left set
        // would reload the puzzle at the next close.
        languageChange = false;
        engine::Scenes().Load(kPuzzleScene);
    }
}

void GameManager::ResetButton() {
    if (SoupGenerator::endGame) return;
    CloseSettingsWindow();
    PlayClip(&AudioManager::buttonClickAudio);
    engine::Scenes().Load(kPuzzleScene);
}

void GameManager::ShowRateWindow() {
    if (engine::Object* window = rateWindow.Get()) window->SetActive(true);
    // Recorded when the window appears, whatever the player then answers.
    engine::Prefs().SetInt(PP_rateShown, 1);
    engine::Prefs().Save();
}

void GameManager::RateYes() {
    PlayClip(&AudioManager::buttonClickAudio);
    // The store page leaves the game: a grown-up opens it.
    ParentalGate::Ask([] { engine::App::Current().OpenLink("market://details?id=" + engine::Device().packageId); });
}

void GameManager::RateNo() {
    PlayClip(&AudioManager::buttonClickAudio);
    CloseRateWindow();
}

void GameManager::CloseRateWindow() { StartSequence(CloseRateWindowSequence()); }

// Runs over several frames: triggers the closing animation, waits 0.2 s, then hides the window.
// Hiding it at once would cut the animation off.
engine::Sequence GameManager::CloseRateWindowSequence() {
    constexpr double animationTime = 0.2;
    PlayClip(&AudioManager::buttonClickAudio);
    if (engine::Object* window = rateWindow.Get())
        if (auto* animator = window->GetComponent<engine::Animator>()) animator->SetTrigger("close");
    co_await engine::WaitSeconds(animationTime);
    // The reference is read again because the window may have been destroyed during the wait.
    if (engine::Object* window = rateWindow.Get()) window->SetActive(false);
}
