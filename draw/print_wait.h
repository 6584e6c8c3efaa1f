// Talking to the printing system off the window's thread: a scheduler that stops answering must
// not freeze the window, so each request gets a few seconds and the window's events go on.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace soukan {

// How long a request to the printing system may take before the page goes to a PDF file.
inline constexpr std::chrono::milliseconds kPrintSystemWait{4000};

// Waits until `ready` holds or `limit` has passed, handling this thread's events meanwhile (the
// windows paint and take input); true when it held.
bool waitWhileHandlingEvents(const std::function<bool()> &ready, std::chrono::milliseconds limit);

// Runs `work` on a thread of its own and waits for it at most `limit`; none when it did not end
// in time. A request that does not end goes on alone, and its result is dropped.
template <typename Result>
std::optional<Result> boundedCall(std::function<Result()> work, std::chrono::milliseconds limit)
{
    struct Shared
    {
        std::mutex mutex;
        std::optional<Result> result;
    };
    auto shared = std::make_shared<Shared>();
    std::thread([shared, work = std::move(work)] {
        Result result = work();
        const std::lock_guard lock(shared->mutex);
        shared->result = std::move(result);
    }).detach();
    const auto done = [shared] {
        const std::lock_guard lock(shared->mutex);
        return shared->result.has_value();
    };
    waitWhileHandlingEvents(done, limit);
    const std::lock_guard lock(shared->mutex);
    return shared->result;
}

} // namespace soukan
