#include "scenes/BannerSpace.h"

#include <algorithm>

#include "engine/app/App.h"
#include "engine/core/Object.h"
#include "game/ads/AdsManager.h"
#include "sdk/adsim/AdSim.h"

namespace scenes {

void BannerSpace::OnFrame() {
    float shift = 0;
    const Vantorel::AdsManager* ads = Vantorel::AdsManager::Instance->Get();
    const sdk::adsim::ShownAd* banner = sdk::adsim::AdSim::Get().Banner();
    if (ads && banner && banner->loaded && banner->visible) {
        const float canvas = engine::App::Current().GetWorld().CanvasRect().height;
        const float height = ads->GetBannerHeight() * canvas;
        const float bottomMargin = std::max(0.0f, canvas / 2 + lowestEdge);
        const float topMargin = std::max(0.0f, canvas / 2 - highestEdge);
        if (banner->top) shift = -std::min(std::max(0.0f, height - topMargin), bottomMargin);
        else shift = std::min(std::max(0.0f, height - bottomMargin), topMargin);
    }
    engine::Object& root = GetObject();
    if (root.rect.position.y != shift) root.rect.position.y = shift;
}

}  // namespace scenes
