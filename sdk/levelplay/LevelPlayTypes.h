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
    // The predefined fixed sizes; their names tell them apart from the smart and custom sizes.
    static AdSize Banner() { return {"BANNER", 320, 50}; }
    static AdSize Large() { return {"LARGE", 320, 90}; }
    static AdSize MediumRectangle() { return {"RECTANGLE", 300, 250}; }
    static AdSize Custom(int width, int height) { return {"CUSTOM", width, height}; }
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
