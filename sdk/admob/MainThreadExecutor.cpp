/*
 * Forwards each job to the current app's main-thread queue, taking ownership of it.
 */
#include "sdk/admob/MainThreadExecutor.h"

#include "engine/app/App.h"

namespace sdk::admob {

void MainThreadExecutor::Post(std::function<void()> job) { engine::App::Current().MainThread().Post(std::move(job)); }

}  // namespace sdk::admob
