#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Vantorel {

// The game's calls on the ads facade, one entry per call, such as "ShowBanner(false)" or
// "ShowInterstitialAd", kept for the tests and the runner to read.
class AdsCallJournal {
public:
    void Record(std::string request) { requests_.push_back(std::move(request)); }
    const std::vector<std::string>& Requests() const { return requests_; }

private:
    std::vector<std::string> requests_;
};

}  // namespace Vantorel
