/*
 * Gives ad enum values their text names and turns region names back into values. Each plain
 * ToString owns a table and passes it to NameOf, which uses the enum's number as the index. Tables
 * must therefore follow the numeric order of their enum, starting at 0, or values get the wrong
 * name.
 */
#include "game/ads/AdEnums.h"

namespace Vantorel {

namespace {
// N is deduced from the table, so the bound follows its length. A value outside it prints as its
// number: 7 against the two networks gives "7". Negatives are ruled out before the unsigned cast.
template <class E, std::size_t N>
std::string NameOf(E value, const char* const (&names)[N]) {
    const auto index = static_cast<std::int32_t>(value);
    if (index >= 0 && static_cast<std::size_t>(index) < N) return names[index];
    return std::to_string(index);
}
}  // namespace

std::string ToString(AdFormat value) {
    static const char* const names[] = {"BANNER", "INTERSTITIAL", "REWARDED", "REWARDED_INTERSTITIAL", "APP_OPEN_AD"};
    return NameOf(value, names);
}

std::string ToString(AdPhase value) {
    static const char* const names[] = {"NO_ADS", "HIGH_CPM", "MEDIUM_CPM", "NORMAL_CPM"};
    return NameOf(value, names);
}

std::string ToString(AdNetwork value) {
    static const char* const names[] = {"ADMOB", "LEVELPLAY"};
    return NameOf(value, names);
}

std::string ToString(AdLogContext value) {
    static const char* const names[] = {"GENERAL",    "BANNER", "INTERSTITIAL", "REWARDED", "REWARDED_INTERSTITIAL",
                                        "APP_OPEN_AD"};
    return NameOf(value, names);
}

std::string ToString(BannerType value) {
    static const char* const names[] = {"NONE", "NORMAL", "COLLAPSIBLE"};
    return NameOf(value, names);
}

std::string ToString(Region value) {
    static const char* const names[] = {"RUSSIA", "NON_RUSSIA"};
    return NameOf(value, names);
}

// An empty optional reads "none"; otherwise the plain overload does the work.
std::string ToString(std::optional<AdPhase> value) { return value ? ToString(*value) : "none"; }
std::string ToString(std::optional<AdNetwork> value) { return value ? ToString(*value) : "none"; }

// Matches exactly, case included, so "russia" gives nullopt. The spellings must stay in step with
// the Region table above for names to convert back.
std::optional<Region> RegionFromName(const std::string& name) {
    if (name == "RUSSIA") return Region::RUSSIA;
    if (name == "NON_RUSSIA") return Region::NON_RUSSIA;
    return std::nullopt;
}

}  // namespace Vantorel
