/*
 * Collects jobs from any thread in a shared list that the main thread empties in one go. Posters
 * hold the list weakly, so the queue's end makes their posts fail.
 */
#include "engine/services/MainThreadQueue.h"

namespace engine {

namespace {
// Only the first job in an empty list wakes the loop: three posts before a RunPending wake it
// once.
void Append(detail::JobList& list, std::function<void()> job) {
    std::lock_guard lock(list.mutex);
    list.jobs.push_back(std::move(job));
    // Under the lock, so that the wake is never called after SetWake has cleared it.
    if (list.jobs.size() == 1 && list.wake) list.wake();
}
}  // namespace

bool MainThreadPoster::Post(std::function<void()> job) const {
    auto jobs = jobs_.lock();
    if (!jobs) return false;
    Append(*jobs, std::move(job));
    return true;
}

MainThreadQueue::MainThreadQueue() : jobs_(std::make_shared<detail::JobList>()) {}

MainThreadQueue::~MainThreadQueue() = default;

void MainThreadQueue::Post(std::function<void()> job) { Append(*jobs_, std::move(job)); }

void MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> jobs;
    {
        std::lock_guard lock(jobs_->mutex);
        // Taking the whole list lets the jobs run without the lock, so they can post again.
        jobs.swap(jobs_->jobs);
    }
    for (auto& job : jobs) job();
}

void MainThreadQueue::SetWake(std::function<void()> wake) {
    std::lock_guard lock(jobs_->mutex);
    jobs_->wake = std::move(wake);
}

std::size_t MainThreadQueue::PendingCount() const {
    std::lock_guard lock(jobs_->mutex);
    return jobs_->jobs.size();
}

}  // namespace engine
