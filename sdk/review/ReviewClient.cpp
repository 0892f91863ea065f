/*
 * Plays the review flow as jobs on the main-thread queue. Each call returns a shared operation at
 * once, and a later job fills it in; the job holds its own reference, so the caller may drop the
 * operation early. The configured outcome picks the path, and the dialog path also takes the focus
 * from the app and gives it back.
 */
#include "sdk/review/ReviewClient.h"

#include "engine/app/App.h"
#include "engine/services/Log.h"

namespace sdk::review {

namespace {
// Runs `then` on the first frame at or after `due` seconds of game time.
void RunAt(double due, std::function<void()> then) {
    // A job that comes too early posts itself again, so the wait does not block the thread. The
    // small tolerance absorbs rounding in the clock.
    engine::App::Current().MainThread().Post([due, then = std::move(then)]() mutable {
        if (engine::Time().now >= due - 1e-9) then();
        else RunAt(due, std::move(then));
    });
}

void RunNextFrame(std::function<void()> then) { engine::App::Current().MainThread().Post(std::move(then)); }
}  // namespace

std::optional<Outcome> ParseOutcome(const std::string& name) {
    if (name == "error") return Outcome::RequestError;
    if (name == "launch-error") return Outcome::LaunchError;
    if (name == "dialog") return Outcome::Dialog;
    if (name == "silent") return Outcome::Silent;
    return std::nullopt;
}

std::unique_ptr<ReviewClient> ReviewClient::Create() { return std::unique_ptr<ReviewClient>(new ReviewClient()); }

std::shared_ptr<RequestFlowOperation> ReviewClient::RequestReviewFlow() {
    auto operation = std::make_shared<RequestFlowOperation>();
    const bool fails = outcome.Get() == Outcome::RequestError;
    // A failing request uses up a token too: if the first fails, the next success carries 2.
    const int token = nextToken_++;
    RunNextFrame([operation, fails, token] {
        if (fails) operation->error_ = ReviewErrorCode::RequestFailed;
        else operation->info_ = ReviewInfo{token};
        operation->done_ = true;
    });
    return operation;
}

std::shared_ptr<LaunchFlowOperation> ReviewClient::LaunchReviewFlow(const ReviewInfo& /*info*/,
                                                                    std::function<void()> onCompleted) {
    auto operation = std::make_shared<LaunchFlowOperation>();
    // The operation is marked done before the callback, which can therefore already read the
    // result.
    auto finish = [operation, onCompleted = std::move(onCompleted)](ReviewErrorCode error) {
        operation->error_ = error;
        operation->done_ = true;
        if (onCompleted) onCompleted();
    };
    switch (outcome.Get()) {
        case Outcome::LaunchError: RunNextFrame([finish] { finish(ReviewErrorCode::LaunchFailed); }); break;
        case Outcome::Dialog: {
            const double seconds = dialogSeconds.Get();
            RunNextFrame([finish, seconds] {
                engine::Log::Info("Review dialog shown");
                engine::App::Current().Focus(false);
                // The time counts from the dialog's appearance: shown at 10.0 with 1.5 seconds, it
                // closes on the first frame at or after 11.5.
                RunAt(engine::Time().now + seconds, [finish] {
                    engine::Log::Info("Review dialog closed");
                    engine::App::Current().Focus(true);
                    finish(ReviewErrorCode::NoError);
                });
            });
            break;
        }
        case Outcome::RequestError:
        // RequestError concerns requests alone, so a launch under it ends like a silent one.
        case Outcome::Silent: RunNextFrame([finish] { finish(ReviewErrorCode::NoError); }); break;
    }
    return operation;
}

}  // namespace sdk::review
