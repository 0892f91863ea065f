/*
 * Converts between language values and their names through one array indexed by value, so its
 * order must match the enum: "RU" is entry 4, as is LanguageCode::RU. UNSET lies outside the array
 * and is handled apart in both directions.
 */
#include "game/texts/LanguageCode.h"

#include <array>

namespace Texts {

namespace {
constexpr std::array<const char*, kLanguageCount> kNames = {"EN", "ES", "FR", "PT", "RU", "DE",
                                                            "IT", "ID", "PO", "TU", "UK"};
}

const char* LanguageCodeName(LanguageCode code) {
    const int i = static_cast<int>(code);
    if (i >= 0 && i < kLanguageCount) return kNames[i];
    return "UNSET";
}

std::optional<LanguageCode> ParseLanguageCode(const std::string& name) {
    for (int i = 0; i < kLanguageCount; ++i)
        if (name == kNames[i]) return static_cast<LanguageCode>(i);
    if (name == "UNSET") return LanguageCode::UNSET;
    return std::nullopt;
}

}  // namespace Texts
