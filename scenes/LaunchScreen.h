#pragma once

namespace engine {
class Object;
}
class Splash_Plimora;

namespace scenes {

// The launch screen on the splash: AppOpenAdLoading with its loading screen
// "AppOpenLoadingScreen". Holding the app keeps the splash from moving on; releasing it lets
// the splash go as soon as its jingle has ended.
void BuildLaunchScreen(engine::Object& splashRoot, Splash_Plimora& splash);

}  // namespace scenes
