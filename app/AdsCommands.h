#pragma once

#include "app/HeadlessRunner.h"
#include "engine/app/App.h"

namespace app {

// The ads layer's commands of the headless runner:
//   ads        the ads manager's state, one "key value" line each: network, sdk, phase,
//              region, lowend, consent, gdpr, banner, interval, played, now,
//              lastfullscreen, loaded, bannerheight
//   adlog      the lines raised on the manager's OnLogSent since the last adlog, as
//              "CONTEXT text"
//   events     the analytics events since the last events: the name, then " name=value"
//              for each parameter
//   adevents   the raises of the manager's own callback lists since the last adevents
//   adcalls    the game's calls on the ads facade since the last adcalls
//   abort      ends the run at once, without the exit save
void AddAdsCommands(HeadlessRunner& runner, engine::App& app);

}  // namespace app
