/*
 * Each frame works out how much of the canvas a visible banner covers and moves the rows only when
 * that height, its side or the canvas height has changed. Positions are always computed from the
 * remembered home offsets or from the band itself, never from the last layout, so repeated changes
 * do not drift.
 */
#include "scenes/BannerSpace.h"

#include <algorithm>

#include "engine/app/App.h"
#include "engine/core/Object.h"
#include "game/ads/AdsManager.h"
#include "sdk/adsim/AdSim.h"

namespace scenes {

// An empty Ref still gets an entry, which keeps the indices of home_ and rows in step.
void BannerSpace::Remember() {
    home_.clear();
    for (const auto& row : rows) home_.push_back(row ? row->rect.position.y : 0.0f);
}

void BannerSpace::OnFrame() {
    if (home_.size() != rows.size()) Remember();
    const float canvas = engine::App::Current().GetWorld().CanvasRect().height;
    float banner = 0;
    bool top = false;
    const Vantorel::AdsManager* ads = Vantorel::AdsManager::Instance->Get();
    if (const sdk::adsim::ShownAd* shown = sdk::adsim::AdSim::Get().Banner();
        ads && shown && shown->loaded && shown->visible) {
        banner = std::clamp(ads->GetBannerHeight(), 0.0f, 1.0f) * canvas;
        top = shown->top;
    }
    // The stored height starts at -1, which no clamped banner height can equal, so the first frame
    // always lays out.
    if (banner == laidOutBanner_ && top == laidOutTop_ && canvas == laidOutCanvas_) return;
    laidOutBanner_ = banner;
    laidOutTop_ = top;
    laidOutCanvas_ = canvas;
    // The rows' own extent, in offsets from the centre.
    float highest = -canvas;
    float lowest = canvas;
    float total = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]) continue;
        const float half = rows[i]->rect.size.y / 2;
        highest = std::max(highest, home_[i] + half);
        lowest = std::min(lowest, home_[i] - half);
        total += 2 * half;
    }
    // With a canvas of 1920 and the lowest row ending at -800, the bottom margin is 160: a banner
    // of 150 moves nothing, one of 170 does.
    const float freeMargin = top ? canvas / 2 - highest : canvas / 2 + lowest;
    if (banner <= freeMargin) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i]) rows[i]->rect.position.y = home_[i];
        return;
    }
    // Spread the rows over the band above (or below) the banner.
    const float bandTop = canvas / 2 - (top ? banner : 0);
    const float bandBottom = -canvas / 2 + (top ? 0 : banner);
    // Five rows have six gaps: a band of 1800 with 1500 of rows gives 50 each. Rows too tall for
    // the band are stacked without gaps.
    const float gap = std::max(0.0f, (bandTop - bandBottom - total) / static_cast<float>(rows.size() + 1));
    float y = bandTop - gap;
    for (const auto& row : rows) {
        if (!row) continue;
        const float height = row->rect.size.y;
        row->rect.position.y = y - height / 2;
        y -= height + gap;
    }
}

}  // namespace scenes
