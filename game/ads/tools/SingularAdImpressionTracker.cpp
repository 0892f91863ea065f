/*
 * Turns paid-ad events into revenue records for the attribution service. One instance subscribes
 * to the ads manager's two class-wide lists, one per network, and each handler builds a record and
 * sends it at once. Nothing is stored or batched, so one event makes one record.
 */
#include "game/ads/tools/SingularAdImpressionTracker.h"

#include "engine/core/Object.h"
#include "game/ads/AdsManager.h"
#include "sdk/attribution/Attribution.h"

namespace Vantorel {

void SingularAdImpressionTracker::OnCreate() {
    // A second tracker removes itself before it subscribes; two subscribed trackers would report
    // the same revenue twice.
    if (Instance.Get()) {
        engine::Destroy(this);
        return;
    }
    Instance = engine::Ref<SingularAdImpressionTracker>(this);
    const engine::Ref<SingularAdImpressionTracker> self(this);
    AdsManager::OnPaidEvent_Admob->Subscribe(this,
                                             [self](const sdk::admob::AdValue& value, const std::string& adapter) {
                                                 if (self) self->OnAdmobPaidEvent(value, adapter);
                                             });
    AdsManager::OnPaidEvent_LevelPlay->Subscribe(this, [self](const sdk::levelplay::ImpressionData& data) {
        if (self) self->OnLevelPlayImpression(data);
    });
}

void SingularAdImpressionTracker::OnDestroy() {
    AdsManager::OnPaidEvent_Admob->Unsubscribe(this);
    AdsManager::OnPaidEvent_LevelPlay->Unsubscribe(this);
}

void SingularAdImpressionTracker::OnAdmobPaidEvent(const sdk::admob::AdValue& advalue,
                                                   const std::string& mediationAdapterClassName) {
    // Only the log line needs the manager; the record is sent without one too.
    if (AdsManager* manager = AdsManager::Instance.Get().Get())
        manager->Log("SINGULAR ON PAID EVENT", AdLogContext::GENERAL, true);
    // Micro-units to the currency, in single precision.
    const float revenue = static_cast<float>(advalue.Value) / 1000000.0f;
    // A value of 12500 micro-units becomes 0.0125, in the currency the event names.
    sdk::attribution::AdRevenue record("Admob", advalue.CurrencyCode, revenue);
    record.networkName = mediationAdapterClassName;
    sdk::attribution::Attribution::SendAdRevenue(record);
}

void SingularAdImpressionTracker::OnLevelPlayImpression(const sdk::levelplay::ImpressionData& impressionData) {
    // An impression without revenue is still sent, with 0. The currency is always given as USD
    // here.
    sdk::attribution::AdRevenue record("IronSource", "USD", impressionData.revenue.value_or(0));
    record.adUnitId = impressionData.instanceId;
    record.adUnitName = impressionData.instanceName;
    record.impressionId = impressionData.auctionId;
    record.networkName = impressionData.adNetwork;
    record.placementName = impressionData.placement;
    record.adType = impressionData.adUnit;
    sdk::attribution::Attribution::SendAdRevenue(record);
}

}  // namespace Vantorel
