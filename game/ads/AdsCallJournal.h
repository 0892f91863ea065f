#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/RecentList.h"

namespace Vantorel {

// The game's calls on the ads facade, one entry per call, such as "ShowBanner(false)" or
// "ShowInterstitialAd", kept for the tests and the runner to read: the newest 1024, so a
// run nobody reads does not grow with every board.
class AdsCallJournal {
public:
    void Record(std::string request) { requests_.Push(std::move(request)); }
    // The kept calls, oldest first.
    std::vector<std::string> Requests() const { return {requests_.begin(), requests_.end()}; }
    // The calls from position `mark` on (a reader keeps Total() as its mark); `missed` gets
    // how many of them were dropped before it read them.
    std::vector<std::string> Since(std::size_t mark, std::size_t& missed) const {
        return requests_.Since(mark, missed);
    }
    std::size_t Total() const { return requests_.Total(); }

private:
    engine::RecentList<std::string> requests_;
};

}  // namespace Vantorel
