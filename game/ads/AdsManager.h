#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ads/AdEnums.h"

namespace Vantorel {

// The ads facade: the one place the game asks for ads. Until an ad network adapter exists,
// every query answers false or 0 and every show does nothing.
class AdsManager final : public engine::Behaviour {
public:
    static inline engine::ClassWide<engine::Ref<AdsManager>> Instance{};

    // Callback lists the game listens to (class-wide: a new app starts with none; use ->).
    static inline engine::ClassWide<engine::Event<>> OnRewardedLoaded{};
    static inline engine::ClassWide<engine::Event<>> OnRewardEarned{};
    static inline engine::ClassWide<engine::Event<>> OnInterstitialLoaded{};
    static inline engine::ClassWide<engine::Event<>> OnInterstitialClosed{};
    static inline engine::ClassWide<engine::Event<>> OnBannerLoaded{};
    static inline engine::ClassWide<engine::Event<const std::string&, AdLogContext>> OnLogSent{};

    void ShowBanner(bool collapsible);
    void HideBanner();
    void DestroyBanner();
    bool IsBannerShowing() const;
    bool ShouldShowBanner() const;
    float GetBannerHeight() const;
    bool IsInterstitialAdLoaded() const;
    bool WillInterstitialBeShown() const;
    void ShowInterstitialAd();
    bool IsRewardedAdLoaded() const;
    void ShowRewarded();
    void ShowRewarded(std::function<void()> callback);
    bool IsRewardedInterstitialAdLoaded() const;
    void ShowRewardedInterstitial();
    void ShowRewardedInterstitial(std::function<void()> callback);
    int GetAppOpenAdFrequency() const { return m_appOpenAdFrequency; }
    bool IsAppOpenAdLoaded() const;
    void ShowAppOpenAd();
    void SetAppPausedInternally();
    bool IsUsingAdFormat(AdFormat adFormat) const;
    // A screen less elongated than 2:1 with a diagonal above 6.5 inches.
    static bool IsTablet();
    // Writes `text` to the log when `showPlatformLog`, then raises OnLogSent.
    void Log(const std::string& text, AdLogContext context, bool showPlatformLog);
    void ShowConsentForm();
    bool IsConsentFormModificationEnabled() const { return false; }

    // Set up in the scene.
    bool m_useBanner = false;
    bool m_useInterstitial = false;
    bool m_useRewarded = false;
    bool m_useRewardedInterstitial = false;
    bool m_useAppOpenAd = false;
    int m_appOpenAdFrequency = 2;

    // The banner the game last asked for; kept while no banner can be shown.
    BannerType m_currentBanner = BannerType::NONE;

    // The game's requests, one entry per call of a show or hide operation, such as
    // "ShowBanner(false)" or "ShowInterstitialAd" (read by tests and the runner).
    const std::vector<std::string>& Requests() const { return requests_; }

protected:
    void OnCreate() override;

private:
    void Record(std::string request) { requests_.push_back(std::move(request)); }

    std::function<void()> m_rewardedCallback;
    std::vector<std::string> requests_;
};

}  // namespace Vantorel
