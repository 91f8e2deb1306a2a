#include "platform/scene/off_thread.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/base/service.h"

namespace marchland {
namespace {

using Task = std::shared_ptr<std::packaged_task<void()>>;

/// The threads, each started when it is first needed. A service.
class Workers {
public:
    void Add(Task task) {
        const std::lock_guard lock(_mutex);
        if (_waiting.size() >= _idle && _threads.size() < MAX_THREADS) {
            _threads.emplace_back([this](const std::stop_token& stop) { Work(stop); });
        }
        _waiting.push_back(std::move(task));
        _workCame.notify_one();
    }

    /// False when the task has begun.
    bool Withdraw(const Task& task) {
        const std::lock_guard lock(_mutex);
        return std::erase(_waiting, task) > 0;
    }

private:
    /// Much of the work is waiting for the storage, so this need not follow the number of cores.
    static constexpr std::size_t MAX_THREADS = 8;

    void Work(const std::stop_token& stop) {
        while (const Task task = AwaitTask(stop)) (*task)();
    }

    Task AwaitTask(const std::stop_token& stop) {
        std::unique_lock lock(_mutex);
        ++_idle;
        if (!_workCame.wait(lock, stop, [this] { return !_waiting.empty(); })) return nullptr;
        --_idle;
        Task task = std::move(_waiting.front());
        _waiting.pop_front();
        return task;
    }

    std::mutex _mutex;
    std::condition_variable_any _workCame;
    std::deque<Task> _waiting;
    std::size_t _idle = 0;
    /// Last, so that they end before what they use.
    std::vector<std::jthread> _threads;
};

/// Work that has been handed to the threads. It is over, or never begins, once this is gone.
class Job {
public:
    explicit Job(std::function<void()> work)
        : _task(std::make_shared<Task::element_type>(std::move(work))), _result(_task->get_future()) {
        Service<Workers>().Add(_task);
    }
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;
    ~Job() {
        if (_result.valid() && !Service<Workers>().Withdraw(_task)) _result.wait();
    }

    bool IsDone() const { return _result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
    /// Waits for the end, and throws the work's failure.
    void Finish() { _result.get(); }

private:
    Task _task;
    std::future<void> _result;
};

}  // namespace

Routine OffThread(std::function<void()> work) {
    Job job(std::move(work));
    do {
        co_await NextFrame();
    } while (!job.IsDone() && !Service<OffThreadSwitches>().takesOneFrame);
    job.Finish();
}

}  // namespace marchland
