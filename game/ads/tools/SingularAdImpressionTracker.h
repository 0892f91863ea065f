#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Ref.h"
#include "sdk/admob/AdmobTypes.h"
#include "sdk/levelplay/LevelPlayTypes.h"

namespace Vantorel {

// Forwards the revenue of every paid ad, from either network, to the attribution service.
class SingularAdImpressionTracker final : public engine::Behaviour {
public:
    static inline engine::ClassWide<engine::Ref<SingularAdImpressionTracker>> Instance{};

    void OnAdmobPaidEvent(const sdk::admob::AdValue& advalue, const std::string& mediationAdapterClassName);
    void OnLevelPlayImpression(const sdk::levelplay::ImpressionData& impressionData);

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace Vantorel
