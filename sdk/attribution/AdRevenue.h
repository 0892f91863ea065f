#pragma once

#include <optional>
#include <string>

namespace sdk::attribution {

// One ad-revenue record for the attribution service: the ad platform, the currency and the
// revenue, and the fields an ad network may add.
struct AdRevenue {
    AdRevenue() = default;
    AdRevenue(std::string platform, std::string currencyCode, double amount)
        : adPlatform(std::move(platform)), currency(std::move(currencyCode)), revenue(amount) {}

    std::string adPlatform;
    std::string currency;
    double revenue = 0;
    std::optional<std::string> adUnitId;
    std::optional<std::string> adUnitName;
    std::optional<std::string> impressionId;
    std::optional<std::string> networkName;
    std::optional<std::string> placementName;
    std::optional<std::string> adType;
};

}  // namespace sdk::attribution
