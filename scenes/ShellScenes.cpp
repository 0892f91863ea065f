/*
 * Sets up what runs before the puzzle: the splash scene and the template of the managers.
 * RegisterShell applies the review and gate settings and registers the two builders, which run
 * later. Building the splash first makes a copy of the managers, then the splash itself, whose
 * intro springs the brand in and starts the jingle on the first frame. Among the managers, the
 * order in which components are added matters, and the windows are built under the same object
 * before the behaviours that need them are wired up.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "game/ads/AdsManager.h"
#include "game/ads/FamiliesProfile.h"
#include "game/ads/tools/SingularAdImpressionTracker.h"
#include "game/firebase/FirebaseManager.h"
#include "game/firebase/RemoteConfigManager.h"
#include "game/gate/ParentalGate.h"
#include "game/rate/RateController.h"
#include "game/rate/RateFunctions.h"
#include "game/rate/RateNativo.h"
#include "game/shell/AudioManager.h"
#include "game/shell/GameManager.h"
#include "game/shell/NeverSleepPhone.h"
#include "game/splash/Splash_Plimora.h"
#include "game/texts/GameTextsContainer.h"
#include "scenes/AdScreen.h"
#include "scenes/AdsSetUp.h"
#include "scenes/Clips.h"
#include "scenes/ConsentWindow.h"
#include "scenes/GateWindow.h"
#include "scenes/LaunchScreen.h"
#include "scenes/SceneSetUps.h"
#include "scenes/ShellWindows.h"
#include "scenes/StandInClock.h"
#include "scenes/Style.h"
#include "scenes/Widgets.h"
#include "sdk/review/ReviewClient.h"

namespace scenes {

namespace {

// The store's public web page for an app's details, up to the package identifier.
constexpr const char* kStorePagePrefix = "https://store.example/apps/details?id=";

// Stands in for the splash animation: the brand springs in and, as its animation event
// would, starts the jingle.
class SplashIntro final : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> brand;
    engine::Ref<Splash_Plimora> splash;

protected:
    // BuildSplash sets both references only after it has added this component, so they are used
    // here and not at creation. One left empty is passed over.
    void OnFirstFrame() override {
        if (brand) brand->SetTrigger("spawn");
        if (splash) splash->PlaySoundFromAnimation();
    }
};

void FillAudio(AudioManager& audio) {
    // Get hands out the shared set without writing a single sample, so filling the audio manager
    // costs little at the start.
    const Clips& clips = Clips::Get();
    audio.splashAudio = {clips.splashJingle, 1.0f};
    audio.buttonClickAudio = {clips.click, 1.0f};
    audio.openSettingsAudio = {clips.open, 1.0f};
    audio.startDragAudio = {clips.dragStart, 1.0f};
    audio.aciertoAudio = {clips.success, 1.0f};
    audio.falloAudio = {clips.failure, 1.0f};
    audio.pistaAudio = {clips.hint, 1.0f};
    audio.celebracionAudio = {clips.celebration, 1.0f};
    audio.letterAppearAudio = {clips.letterAppear, 1.0f};
    audio.bestTimeAudio = {clips.newBest, 1.0f};
}

// The persistent managers. The game manager comes first: on a second copy it removes the
// whole object before any other behaviour here starts. The stand-ins' clock comes before
// the analytics, remote-configuration and ads managers, which call the stand-ins.
void BuildManagers(engine::Object& root, const GameConfig& config) {
    root.rect.Fill();
    auto* manager = root.AddComponent<GameManager>();
    manager->textsContainer_ = root.AddComponent<GameTextsContainer>();
    FillAudio(*root.AddComponent<AudioManager>());
    root.AddComponent<StandInClock>();
    root.AddComponent<FirebaseManager>();
    root.AddComponent<RemoteConfigManager>();
    auto* ads = root.AddComponent<Vantorel::AdsManager>();
    ConfigureAds(*ads);
    // The command line's changes go on after the standard set-up, so that they have the last word.
    ApplyAdsSettings(*ads, config.adsConfig);
    root.AddComponent<Vantorel::SingularAdImpressionTracker>();

    manager->settingsWindow = BuildSettingsWindow(root);
    manager->rateWindow = BuildRateWindow(root, *manager);
    // The prompt is built before the RateController below, which needs it.
    RateFunctions* prompt = BuildRatePrompt(root);
    BuildConsentWindow(root, config.consentWindow);

    auto* rate = root.AddComponent<RateController>();
    rate->rateFunctions = prompt;
    rate->SetEnabled(false);  // the first board completed in a run starts it
    root.AddComponent<RateNativo>()->androidRateUrl = kStorePagePrefix;
    BuildAdScreen(root);
    BuildGateWindow(root);
    // The families profile puts the first consent form to a grown-up, through the gate.
    Vantorel::FamiliesProfile::grownUpCheck = [](std::function<void(bool)> done) {
        // The one answer is split over two callbacks. Each holds its own copy of `done`, so it can
        // still be called after this function has returned.
        ParentalGate::Ask([done] { done(true); }, [done] { done(false); });
    };
}

void BuildSplash(engine::Scene& scene) {
    // This runs whenever the splash is built, so a second visit makes a second copy, which the
    // game manager takes away. The copy is given no parent and so does not hang under the splash's
    // root.
    if (const engine::Template* managers = engine::App::Current().Templates().Get("Managers"))
        engine::Instantiate(*managers, nullptr);

    engine::Object* root = scene.CreateRoot("Splash");
    root->rect.Fill();
    root->AddComponent<engine::DrawLayer>()->order = style::kSplashLayer;
    auto* background = root->AddComponent<engine::Image>();
    background->color = style::kBackground;
    background->touchTarget = true;

    engine::Object* brand = root->CreateChild("Brand");
    brand->rect.Place({0.5f, 0.55f}, {1060, 320});
    auto* name = brand->AddComponent<engine::TextLabel>();
    name->SetText("Plimora");
    name->fontSize = 220;
    name->bold = true;
    name->color = style::kOrangeDeep;
    auto* animator = brand->AddComponent<engine::Animator>();

    const engine::Color dots[] = {style::kPink, style::kSky, style::kGreen, style::kPurple, style::kYellow};
    for (int i = 0; i < 5; ++i) {
        engine::Object* dot = root->CreateChild("Dot");
        // The centres run from -200 to 200 in steps of 100, so dots 70 wide stand 30 apart, the
        // middle one on the screen's centre line.
        dot->rect.Place({0.5f, 0.43f}, {70, 70}, {static_cast<float>(-200 + i * 100), 0});
        auto* image = dot->AddComponent<engine::Image>();
        image->shape = engine::Image::Shape::Circle;
        image->color = dots[i];
        image->touchTarget = false;
    }

    auto* jingle = root->AddComponent<engine::AudioSource>();
    jingle->clip = Clips::Get().splashJingle;
    auto* splash = root->AddComponent<Splash_Plimora>();
    // This must match the name under which the puzzle scene is registered.
    splash->sceneToGo = "Word_Search";
    splash->audioSource = jingle;
    auto* intro = root->AddComponent<SplashIntro>();
    intro->brand = animator;
    intro->splash = splash;
    BuildLaunchScreen(*root, *splash);
    root->AddComponent<NeverSleepPhone>();
}

}  // namespace

void RegisterShell(engine::App& app, const GameConfig& config) {
    // An outcome that cannot be parsed does not stop the start: it is logged and treated as
    // silent.
    if (const auto outcome = sdk::review::ParseOutcome(config.review)) {
        sdk::review::ReviewClient::outcome = *outcome;
    } else {
        engine::Log::Warning("Unknown review outcome '" + config.review + "', using silent");
        sdk::review::ReviewClient::outcome = sdk::review::Outcome::Silent;
    }
    ParentalGate::enabled = config.parentalGate;
    // The config is captured by value, because the template is built after this function has
    // returned, when the caller's object may be gone.
    app.Templates().Register({"Managers", [config](engine::Object& root) { BuildManagers(root, config); }});
    app.Scenes().Register("Splash", BuildSplash);
}

}  // namespace scenes
