/*
 * Adds the adapter to the given object as a component; a network other than AdMob gets the
 * LevelPlay one.
 */
#include "game/ads/AdsSystemFactory.h"

#include "engine/core/Object.h"
#include "game/ads/admob/AdmobAdsSystem.h"
#include "game/ads/levelplay/LevelPlayAdsSystem.h"

namespace Vantorel {

IAdsSystem* AdsSystemFactory::Create(engine::Object& on, AdNetwork network) {
    if (network == AdNetwork::ADMOB) return on.AddComponent<AdmobAdsSystem>();
    return on.AddComponent<LevelPlayAdsSystem>();
}

}  // namespace Vantorel
