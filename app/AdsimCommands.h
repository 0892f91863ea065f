#pragma once

#include "app/HeadlessRunner.h"
#include "engine/app/App.h"

namespace app {

// The simulated ad networks' commands of the headless runner, and two looks at objects:
//   adsim pending                 one line per unanswered request, oldest first:
//                                 "init NETWORK" or "load FORMAT UNIT"
//   adsim init                    completes the pending initialization
//   adsim load FORMAT ok          answers the oldest pending load of FORMAT with an ad
//   adsim load FORMAT fail TEXT   ... with an error whose text is TEXT (the rest of the line)
//   adsim FORMAT EVENT [ARGS]     an event of the ad of FORMAT on screen (BANNER: the banner):
//                                 open, impression, click, reward, close, showfail TEXT,
//                                 paid MICROS CURRENCY; LevelPlay also showok, leftapp,
//                                 unavailable and paid REVENUE|none
//   color NAME                    the colour of the image on object NAME, "R G B A" in 0-255
//   anim NAME                     the last animation trigger set on object NAME, or none
// Every adsim command returns once the simulated SDK has called the adapter, so what it
// posted runs at the next frame.
void AddAdsimCommands(HeadlessRunner& runner, engine::App& app);

}  // namespace app
