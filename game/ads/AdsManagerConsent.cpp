#include "engine/services/Log.h"
#include "game/ads/AdsManager.h"
#include "game/ads/FamiliesProfile.h"
#include "sdk/consent/Consent.h"

namespace Vantorel {

// The consent step before any network starts, and reopening the privacy form later.

namespace {
// Waits before each new load of a form that failed to load or show, and before each new
// consent refresh after a failed one: a device without network must not retry at once and
// for ever.
constexpr double kConsentFormRetrySeconds[] = {1, 2, 4, 8, 16, 32, 60, 60, 60};
// Ten attempts have nine waits between them, one per entry above (243 seconds in total). Raising
// this without adding entries would index past the end of the table.
constexpr int kConsentFormAttempts = 10;

std::string Describe(const sdk::consent::FormError& error) {
    return std::to_string(error.ErrorCode) + ". Error msg:" + error.Message;
}
}  // namespace

void AdsManager::StartConsent() {
    engine::Ref<AdsManager> self(this);
    sdk::consent::ConsentInformation::Update({m_tagForChildDirectedTreatment || FamiliesProfile::IsOn(*this)},
                                             [self](std::optional<sdk::consent::FormError> error) {
                                                 if (AdsManager* manager = self.Get())
                                                     manager->OnConsentInfoUpdated(error);
                                             });
}

void AdsManager::OnConsentInfoUpdated(const std::optional<sdk::consent::FormError>& error) {
    if (error) {
        if (error->ErrorCode == 3) {
            Log("Error " + std::to_string(error->ErrorCode) + ": Publishers misconfig. Initialize Ad System",
                AdLogContext::GENERAL, true);
            StartNetwork();
            return;
        }
        OnConsentRefreshFailed(*error);
        return;
    }
    Log("Consent info updated", AdLogContext::GENERAL, true);
    const auto status = sdk::consent::ConsentInformation::GetPrivacyOptionsRequirementStatus();
    Log("PrivacyOptionsRequirementStatus: " + sdk::consent::ToString(status), AdLogContext::GENERAL, true);
    if (status == sdk::consent::PrivacyOptionsRequirementStatus::Required) m_userUnderGDPR = true;
    engine::Ref<AdsManager> self(this);
    auto gather = [self] {
        sdk::consent::ConsentForm::LoadAndShowConsentFormIfRequired([self](std::optional<sdk::consent::FormError> e) {
            if (AdsManager* manager = self.Get()) manager->OnConsentGathered(e);
        });
    };
    // A children's game puts the form to a grown-up: a closed gate leaves consent ungathered
    // for this run, as a form that did not complete would, and the next launch asks again.
    if (!m_userUnderGDPR || !FamiliesProfile::IsOn(*this)) return gather();
    FamiliesProfile::AskGrownUp([self, gather](bool passed) {
        AdsManager* manager = self.Get();
        if (!manager) return;
        if (passed) return gather();
        manager->CompleteConsentProcess();
        manager->Log("Consent form not shown: the grown-up's gate was closed", AdLogContext::GENERAL, true);
    });
}

void AdsManager::OnConsentGathered(const std::optional<sdk::consent::FormError>& error) {
    // Comes before the error test, so listeners learn that the step has ended whether or not it
    // succeeded, and before the network starts.
    CompleteConsentProcess();
    if (error) {
        Log("Consent gathering failed: " + Describe(*error), AdLogContext::GENERAL, true);
        return;
    }
    // Does not depend on CanRequestAds: a user whose choice rules ads out can still reopen the
    // form and change it.
    if (m_userUnderGDPR) EnableConsentModification();
    if (sdk::consent::ConsentInformation::CanRequestAds()) {
        Log("Can request Ads", AdLogContext::GENERAL, true);
        StartNetwork();
    } else {
        Log("Cannot request Ads", AdLogContext::GENERAL, true);
    }
}

void AdsManager::OnConsentRefreshFailed(const sdk::consent::FormError& error) {
    // Any other code would leave the ads off for the whole run without a word: it is said
    // once, and the refresh is tried again as the form's reopening is.
    ++m_consentRefreshFailures;
    if (m_consentRefreshFailures == 1)
        engine::Log::Error("AdsManager: Consent info update failed with error " + Describe(error) + "; trying again");
    if (m_consentRefreshFailures >= kConsentFormAttempts) {
        Log("Consent info could not be updated after " + std::to_string(kConsentFormAttempts) +
                " tries; Ads will not be shown this session",
            AdLogContext::GENERAL, true);
        return;
    }
    m_consentRefreshRetry =
        Schedule(kConsentFormRetrySeconds[m_consentRefreshFailures - 1], [this] { StartConsent(); });
}

void AdsManager::CompleteConsentProcess() {
    if (m_isConsentProcessCompleted) return;
    // Set before the event is raised, so a listener that calls back in finds the step ended and
    // cannot raise it twice.
    m_isConsentProcessCompleted = true;
    OnConsentProcessCompleted->Raise();
}

void AdsManager::EnableConsentModification() {
    m_consentForm.reset();
    m_isConsentFormModificationEnabled = true;
    OnConsentFormModificationEnabled->Raise();
}

void AdsManager::ShowConsentForm() {
    // A load, a shown form or a wait before the next load is in progress: this press does nothing.
    if (m_consentFormBusy) return;
    // Each accepted press starts with the full number of attempts.
    m_consentFormFailures = 0;
    LoadConsentForm();
}

void AdsManager::LoadConsentForm() {
    // Stays set through loading, showing and the waits between retries; it is cleared when the
    // form closes without error or the attempts run out. Retries enter here because
    // ShowConsentForm would turn them away as busy.
    m_consentFormBusy = true;
    Log("Loading Consent Form", AdLogContext::GENERAL, true);
    engine::Ref<AdsManager> self(this);
    sdk::consent::ConsentForm::Load(
        [self](std::shared_ptr<sdk::consent::ConsentForm> form, std::optional<sdk::consent::FormError> error) {
            AdsManager* manager = self.Get();
            if (!manager) return;
            if (error || !form) {
                manager->m_consentForm.reset();
                // A missing form may come without an error; a default FormError then stands in for
                // the log line.
                const sdk::consent::FormError shown = error.value_or(sdk::consent::FormError{});
                manager->Log("Error loading consent form. Error code: " + Describe(shown), AdLogContext::GENERAL, true);
                manager->OnConsentFormFailed();
                return;
            }
            manager->Log("Consent form loaded. Showing form...", AdLogContext::GENERAL, true);
            // Keeps the form owned after this callback's own pointer is gone.
            manager->m_consentForm = form;
            form->Show([self](std::optional<sdk::consent::FormError> showError) {
                AdsManager* shownBy = self.Get();
                if (!shownBy) return;
                if (showError) {
                    shownBy->m_consentForm.reset();
                    shownBy->Log("Error showing consent form. Error code: " + Describe(*showError),
                                 AdLogContext::GENERAL, true);
                    shownBy->OnConsentFormFailed();
                    return;
                }
                shownBy->m_consentFormBusy = false;
            });
        });
}

void AdsManager::OnConsentFormFailed() {
    ++m_consentFormFailures;
    if (m_consentFormFailures >= kConsentFormAttempts) {
        Log("Consent form could not be loaded, giving up", AdLogContext::GENERAL, true);
        m_consentFormFailures = 0;
        m_consentFormBusy = false;
        return;
    }
    // The count is at least 1 here: the first failure waits 1 second, the ninth 60, and the tenth
    // has already returned above.
    const double wait = kConsentFormRetrySeconds[m_consentFormFailures - 1];
    m_consentFormRetry = Schedule(wait, [this] { LoadConsentForm(); });
}

}  // namespace Vantorel
