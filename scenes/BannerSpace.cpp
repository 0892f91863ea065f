/*
 * Moves a scene's rows to make room for the ad banner, and answers whether a given banner fits the
 * room left. OnFrame lays the rows out again when the banner's height, its side or the canvas
 * changes, but during play only for a new canvas height. Fits reads the result of the last layout
 * through the shared current instance.
 */
#include "scenes/BannerSpace.h"

#include <algorithm>

#include "engine/app/App.h"
#include "engine/core/Object.h"
#include "game/ads/AdsManager.h"
#include "game/puzzle/SoupGenerator.h"
#include "sdk/adsim/AdSim.h"

namespace scenes {

namespace {
constexpr float kFitSlack = 0.5f;  // canvas units
}  // namespace

void BannerSpace::OnCreate() { current_ = engine::Ref<BannerSpace>(this); }

void BannerSpace::OnDestroy() {
    // A newer instance may already have taken over, and it must stay current.
    if (current_->Get() == this) current_ = engine::Ref<BannerSpace>();
}

bool BannerSpace::Fits(float height, bool top) {
    const BannerSpace* space = current_->Get();
    // With no layout to protect, any banner may show.
    if (!space || !space->IsActiveAndEnabled() || space->laidOutBanner_ < 0) return true;
    if (height <= 0) return true;
    return top == space->laidOutTop_ && height <= space->room_ + kFitSlack;
}

void BannerSpace::Remember() {
    home_.clear();
    // An empty row still gets an entry, so the indices of home_ and rows keep matching.
    for (const auto& row : rows) home_.push_back(row ? row->rect.position.y : 0.0f);
}

void BannerSpace::OnFrame() {
    if (home_.size() != rows.size()) Remember();
    const float canvas = engine::App::Current().GetWorld().CanvasRect().height;
    const bool inPlay = board && !board->soup.empty();
    if (inPlay && canvas == laidOutCanvas_) return;
    // The banner's height as it will be, loaded or not; its side once one has been shown.
    float banner = 0;
    bool top = laidOutTop_;
    if (const Vantorel::AdsManager* ads = Vantorel::AdsManager::Instance->Get())
        banner = std::clamp(ads->GetBannerHeight(), 0.0f, 1.0f) * canvas;
    if (const sdk::adsim::ShownAd* shown = sdk::adsim::AdSim::Get().Banner()) top = shown->top;
    if (banner == laidOutBanner_ && top == laidOutTop_ && canvas == laidOutCanvas_) return;
    LayOut(banner, top, canvas);
}

void BannerSpace::LayOut(float banner, bool top, float canvas) {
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
    // On a canvas of 1920 with the lowest row edge at -700, a bottom banner has 960 - 700 = 260
    // units free.
    const float freeMargin = top ? canvas / 2 - highest : canvas / 2 + lowest;
    if (banner <= freeMargin) {
        room_ = freeMargin;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i]) rows[i]->rect.position.y = home_[i];
        return;
    }
    room_ = banner;
    // Spread the rows over the band above (or below) the banner.
    const float bandTop = canvas / 2 - (top ? banner : 0);
    const float bandBottom = -canvas / 2 + (top ? 0 : banner);
    // With a band of 1728, three rows totalling 1200 get four gaps of 132. Rows too tall for the
    // band get no gap.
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
