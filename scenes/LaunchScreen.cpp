/*
 * Builds a full-screen cover on the splash and connects it to the ad-loading component. That
 * component's stop callback holds the splash's activation and its init callback releases it, so
 * the two share no other state here.
 */
#include "scenes/LaunchScreen.h"

#include "engine/core/Object.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "game/ads/AppOpenAdLoading.h"
#include "game/splash/Splash_Plimora.h"
#include "scenes/Style.h"
#include "scenes/Widgets.h"

namespace scenes {

void BuildLaunchScreen(engine::Object& splashRoot, Splash_Plimora& splash) {
    engine::Object* screen = splashRoot.CreateChild("AppOpenLoadingScreen");
    screen->rect.Fill();
    // One layer above the splash's own, so the cover hides the brand and dots beneath it.
    screen->AddComponent<engine::DrawLayer>()->order = style::kSplashLayer + 1;
    auto* background = screen->AddComponent<engine::Image>();
    background->color = style::kBackground;
    background->touchTarget = true;

    // The brand, and a row of dots that stands for the wait.
    engine::TextLabel* brand =
        widgets::PlainLabel(*screen, "LoadingBrand", "Plimora", {1000, 320}, {0, 200}, 200, style::kOrangeDeep);
    brand->bold = true;
    const engine::Color dots[] = {style::kPink, style::kSky, style::kGreen, style::kPurple, style::kYellow};
    for (int i = 0; i < 5; ++i) {
        engine::Object* dot = screen->CreateChild("LoadingDot");
        // The offsets run -160, -80, 0, 80, 160, which centres the row.
        dot->rect.Place({0.5f, 0.45f}, {54, 54}, {static_cast<float>(-160 + i * 80), 0});
        auto* image = dot->AddComponent<engine::Image>();
        image->shape = engine::Image::Shape::Circle;
        image->color = dots[i];
        image->touchTarget = false;
    }

    auto* launch = splashRoot.AddComponent<Vantorel::AppOpenAdLoading>();
    launch->m_loadingScreen = screen;
    // The callbacks are stored and run later, so they keep a Ref and test it before each call.
    engine::Ref<Splash_Plimora> target(&splash);
    launch->m_StopApp.push_back([target] {
        if (target) target->HoldActivation();
    });
    launch->m_InitApp.push_back([target] {
        if (target) target->ReleaseActivation();
    });
}

}  // namespace scenes
