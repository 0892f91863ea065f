/*
 * Forwards three banner commands to the current ads manager. It is looked up at each press, so a
 * press without one does nothing.
 */
#include "game/ads/tools/BannerTests.h"

#include "game/ads/AdsManager.h"

namespace Vantorel::Test {

void BannerTests::ShowBanner() {
    if (AdsManager* manager = AdsManager::Instance.Get().Get()) manager->ShowBanner(false);
}

void BannerTests::HideBanner() {
    if (AdsManager* manager = AdsManager::Instance.Get().Get()) manager->HideBanner();
}

void BannerTests::DestroyBanner() {
    if (AdsManager* manager = AdsManager::Instance.Get().Get()) manager->DestroyBanner();
}

}  // namespace Vantorel::Test
