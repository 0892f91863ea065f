#pragma once

#include "engine/core/Behaviour.h"

namespace Vantorel::Test {

// Test buttons for the banner: each passes its press to the ads manager.
class BannerTests final : public engine::Behaviour {
public:
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
};

}  // namespace Vantorel::Test
