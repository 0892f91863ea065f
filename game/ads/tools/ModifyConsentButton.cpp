/*
 * Settles the button's visibility on the first frame: shown at once if the manager already permits
 * changes, otherwise hidden and subscribed, under this object as key, until the first event or
 * destruction.
 */
#include "game/ads/tools/ModifyConsentButton.h"

#include "engine/core/Object.h"
#include "game/ads/AdsManager.h"
#include "game/gate/ParentalGate.h"

namespace Vantorel {

void ModifyConsentButton::OnFirstFrame() {
    AdsManager* manager = AdsManager::Instance.Get().Get();
    if (manager && manager->IsConsentFormModificationEnabled()) {
        OnConsentFormModificationEnabled();
        return;
    }
    if (_buttonObject) _buttonObject->SetActive(false);
    if (!manager) return;
    // The class-wide list can outlive this button, so the callback tests its Ref before calling.
    const engine::Ref<ModifyConsentButton> self(this);
    AdsManager::OnConsentFormModificationEnabled->Subscribe(this, [self] {
        if (self) self->OnConsentFormModificationEnabled();
    });
}

void ModifyConsentButton::OnConsentFormModificationEnabled() {
    if (_buttonObject) _buttonObject->SetActive(true);
    // OnFirstFrame also comes here directly, with nothing subscribed yet and so nothing to remove.
    AdsManager::OnConsentFormModificationEnabled->Unsubscribe(this);
}

void ModifyConsentButton::OnDestroy() { AdsManager::OnConsentFormModificationEnabled->Unsubscribe(this); }

void ModifyConsentButton::ButtonClick() {
    // The privacy form is for a grown-up.
    ParentalGate::Ask([] {
        if (AdsManager* manager = AdsManager::Instance.Get().Get()) manager->ShowConsentForm();
    });
}

}  // namespace Vantorel
