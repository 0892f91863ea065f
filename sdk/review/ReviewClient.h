#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/ClassWide.h"

// Stand-in for the store's in-app review library. Each operation completes on a later frame
// through the main-thread queue, with the outcome chosen by `ReviewClient::outcome`.
namespace sdk::review {

enum class ReviewErrorCode { NoError, RequestFailed, LaunchFailed };

// What the stand-in does when asked.
enum class Outcome {
    RequestError,  // the flow request fails
    LaunchError,   // the request succeeds, the launch fails
    Dialog,        // the review dialog shows: the app loses the focus while it is up
    Silent,        // no error, and no dialog comes up
};

// "error", "launch-error", "dialog" or "silent"; none for anything else.
std::optional<Outcome> ParseOutcome(const std::string& name);

// Opaque proof that a review flow may be launched.
struct ReviewInfo {
    int token = 0;
};

// An asynchronous operation; poll IsDone, then read Error (and the result of a request).
class ReviewOperation {
public:
    bool IsDone() const { return done_; }
    ReviewErrorCode Error() const { return error_; }

private:
    friend class ReviewClient;
    bool done_ = false;
    ReviewErrorCode error_ = ReviewErrorCode::NoError;
};

class RequestFlowOperation final : public ReviewOperation {
public:
    // The info to launch with; none until the request succeeded.
    std::optional<ReviewInfo> GetResult() const { return info_; }

private:
    friend class ReviewClient;
    std::optional<ReviewInfo> info_;
};

class LaunchFlowOperation final : public ReviewOperation {};

class ReviewClient final {
public:
    // Configuration of the stand-in (a new app starts with the defaults).
    static inline engine::ClassWide<Outcome> outcome{Outcome::Silent};
    static inline engine::ClassWide<double> dialogSeconds{1.5};  // how long the dialog stays up

    static std::unique_ptr<ReviewClient> Create();

    std::shared_ptr<RequestFlowOperation> RequestReviewFlow();
    // `onCompleted` is told when the flow has finished, after the operation is done.
    std::shared_ptr<LaunchFlowOperation> LaunchReviewFlow(const ReviewInfo& info, std::function<void()> onCompleted);

private:
    ReviewClient() = default;
    int nextToken_ = 1;
};

}  // namespace sdk::review
