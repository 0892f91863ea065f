#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace Vantorel {

// The privacy-options button: hidden until the ads manager allows the user to reopen the
// privacy form, then shown; a press opens the form once a grown-up has passed the parental
// gate. Without an ads manager it stays hidden and does nothing.
class ModifyConsentButton final : public engine::Behaviour {
public:
    engine::Ref<engine::Object> _buttonObject;

    void OnConsentFormModificationEnabled();
    void ButtonClick();

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;
};

}  // namespace Vantorel
