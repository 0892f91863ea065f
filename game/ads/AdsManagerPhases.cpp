#include <limits>

#include "engine/app/App.h"
#include "game/ads/AdPacing.h"
#include "game/ads/AdsManager.h"

namespace Vantorel {

// Pacing phases by accumulated play time: NO_ADS, then HIGH_CPM, MEDIUM_CPM and NORMAL_CPM.

AdPacing::PhaseLengths AdsManager::PhaseLengths() const {
    return {m_adsInfo.GetTimeNoAds(m_isLowMemoryDevice), m_adsInfo.GetTimeHighCPM(m_isLowMemoryDevice),
            m_adsInfo.GetTimeMediumCPM(m_isLowMemoryDevice)};
}

std::optional<AdPhase> AdsManager::PhaseFor(std::int64_t playedSeconds) const {
    return AdPacing::PhaseFor(playedSeconds, PhaseLengths());
}

void AdsManager::InitAdmobPhases() {
    m_lastStoredTime = engine::Prefs().GetInt(PLAYED_TIME_PPKEY, 0);
    m_currentAdPhase = PhaseFor(m_lastStoredTime);
    if (!IsPhase(AdPhase::NORMAL_CPM)) m_phasesSequence = StartSequence(ElapsedTimeSequence(10));
}

engine::Sequence AdsManager::ElapsedTimeSequence(int saveIntervalSeconds) {
    while (m_currentAdPhase && !IsPhase(AdPhase::NORMAL_CPM)) {
        co_await engine::WaitSeconds(saveIntervalSeconds);
        const std::int64_t grown = static_cast<std::int64_t>(m_lastStoredTime) + saveIntervalSeconds;
        m_lastStoredTime =
            static_cast<std::int32_t>(std::min<std::int64_t>(grown, std::numeric_limits<std::int32_t>::max()));
        // A running total: a run that started under a locked store, from 0, neither lowers the
        // stored time nor goes on behind it once the store has opened.
        engine::Prefs().SetInt(PLAYED_TIME_PPKEY, m_lastStoredTime, engine::PreferenceStore::Settle::Larger);
        m_lastStoredTime = engine::Prefs().GetInt(PLAYED_TIME_PPKEY, m_lastStoredTime);

        // One phase a step: a step that passes two ends enters the next phase only.
        const std::int64_t t = m_lastStoredTime;
        if (!m_currentAdPhase || t < AdPacing::PhaseEnd(*m_currentAdPhase, PhaseLengths())) continue;
        if (IsPhase(AdPhase::NO_ADS)) {
            m_currentAdPhase = AdPhase::HIGH_CPM;
            Log("HighCPM phase started", AdLogContext::GENERAL, true);
            OnAdPhaseChanged->Raise(m_currentAdPhase);
            engine::Prefs().Save();
            ReplayWantedBanner();
        } else if (IsPhase(AdPhase::HIGH_CPM)) {
            EnterPhase(AdPhase::MEDIUM_CPM, "MediumCPM phase started", false);
        } else if (IsPhase(AdPhase::MEDIUM_CPM)) {
            EnterPhase(AdPhase::NORMAL_CPM, "NormalCPM phase started", false);
        }
    }
}

void AdsManager::EnterPhase(AdPhase phase, const char* logLine, bool logFirst) {
    m_currentAdPhase = phase;
    if (logFirst) Log(logLine, AdLogContext::GENERAL, true);
    OnAdPhaseChanged->Raise(m_currentAdPhase);
    if (!logFirst) Log(logLine, AdLogContext::GENERAL, true);
    engine::Prefs().Save();
    // A banner already on screen is left alone; one that is due but not showing is destroyed and
    // requested afresh.
    if (ShouldShowBanner() && !IsBannerShowing()) StartBannerReset();
}

}  // namespace Vantorel
