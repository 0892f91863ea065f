#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

namespace detail {
struct JobList {
    std::mutex mutex;
    std::vector<std::function<void()>> jobs;
    std::function<void()> wake;  // called when a job comes to an empty list
};
}  // namespace detail

// What a worker thread keeps to post jobs to the main thread. Copyable; safe to use from any
// thread, also after the queue it came from is gone (its jobs are then dropped).
class MainThreadPoster {
public:
    MainThreadPoster() = default;
    // False (the job is dropped) when the queue is gone or the poster was never given one.
    bool Post(std::function<void()> job) const;

private:
    friend class MainThreadQueue;
    explicit MainThreadPoster(std::weak_ptr<detail::JobList> jobs) : jobs_(std::move(jobs)) {}
    std::weak_ptr<detail::JobList> jobs_;
};

// Jobs posted from any thread, run on the main thread at the next frame in posting order.
// Code that runs on another thread is handed the queue (or a poster) when it is made; it never
// looks the app up.
class MainThreadQueue {
public:
    MainThreadQueue();
    ~MainThreadQueue();
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    void Post(std::function<void()> job);
    // Runs the jobs posted before this call; jobs they post wait for the next frame.
    void RunPending();
    std::size_t PendingCount() const;
    MainThreadPoster Poster() const { return MainThreadPoster(jobs_); }
    // Called, on the posting thread, when a job comes to an empty queue: a main loop asleep
    // until its next event wakes up to run it. Cleared with an empty function.
    void SetWake(std::function<void()> wake);

private:
    std::shared_ptr<detail::JobList> jobs_;
};

}  // namespace engine
