#pragma once

#include <optional>
#include <string>

// Value types of the simulated LevelPlay network that its callers hold in their
// configuration and callbacks.
namespace sdk::levelplay {

// Where the banner sits on the screen.
enum class BannerPosition { TopCenter, BottomCenter };

// A banner size; SMART adapts to the screen (a phone's or a tablet's standard banner).
struct AdSize {
    std::string name = "SMART";
    int width = 0;
    int height = 0;
    static AdSize Smart() { return {}; }
};

// The record of one impression.
struct ImpressionData {
    std::optional<double> revenue;  // US dollars
    std::string adUnit;
    std::string adNetwork;
    std::string instanceId;
    std::string instanceName;
    std::string auctionId;
    std::string placement;
};

}  // namespace sdk::levelplay
