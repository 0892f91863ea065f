/*
 * Adds up play time in ten-second steps, keeps the total in the preferences so it carries over
 * between runs, and moves the ad phase forward as the total crosses each threshold.
 * InitAdmobPhases picks the phase from the stored total, then ElapsedTimeSequence advances it
 * until NORMAL_CPM, where counting stops.
 */
#include <limits>

#include "engine/app/App.h"
#include "game/ads/AdsManager.h"

namespace Vantorel {

// Pacing phases by accumulated play time: NO_ADS, then HIGH_CPM, MEDIUM_CPM and NORMAL_CPM.

std::optional<AdPhase> AdsManager::PhaseFor(std::int64_t playedSeconds) const {
    // Summed in 64 bits: remote thresholds near the int32 limit must not wrap.
    const std::int64_t a = m_adsInfo.GetTimeNoAds(m_isLowMemoryDevice);
    // Durations add up to borders: with the defaults of 100 each they are 100, 200 and 300, so 99
    // seconds is NO_ADS and 100 is already HIGH_CPM.
    const std::int64_t b = a + m_adsInfo.GetTimeHighCPM(m_isLowMemoryDevice);
    const std::int64_t c = b + m_adsInfo.GetTimeMediumCPM(m_isLowMemoryDevice);
    if (playedSeconds < a) return AdPhase::NO_ADS;
    if (playedSeconds < b) return AdPhase::HIGH_CPM;
    if (playedSeconds < c) return AdPhase::MEDIUM_CPM;
    return AdPhase::NORMAL_CPM;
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
        // Held at the int32 maximum, since a wrapped negative total would read as NO_ADS on the
        // next run.
        m_lastStoredTime =
            static_cast<std::int32_t>(std::min<std::int64_t>(grown, std::numeric_limits<std::int32_t>::max()));
        engine::Prefs().SetInt(PLAYED_TIME_PPKEY, m_lastStoredTime);

        const std::int64_t t = m_lastStoredTime;
        const std::int64_t a = m_adsInfo.GetTimeNoAds(m_isLowMemoryDevice);
        const std::int64_t b = a + m_adsInfo.GetTimeHighCPM(m_isLowMemoryDevice);
        const std::int64_t c = b + m_adsInfo.GetTimeMediumCPM(m_isLowMemoryDevice);
        // At most one phase per step: with a HIGH_CPM time of 0, that phase still lasts until the
        // next step.
        if (IsPhase(AdPhase::NO_ADS) && t >= a) {
            m_currentAdPhase = AdPhase::HIGH_CPM;
            Log("HighCPM phase started", AdLogContext::GENERAL, true);
            OnAdPhaseChanged->Raise(m_currentAdPhase);
            engine::Prefs().Save();
            // Banner requests were held back in NO_ADS, so the remembered one is made now, without
            // a reset.
            ReplayWantedBanner();
        } else if (IsPhase(AdPhase::HIGH_CPM) && t >= b) {
            EnterPhase(AdPhase::MEDIUM_CPM, "MediumCPM phase started", false);
        } else if (IsPhase(AdPhase::MEDIUM_CPM) && t >= c) {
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
