#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/assets/bundle.h"
#include "platform/assets/document.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/device/host_activity.h"
#include "platform/scene/clock.h"
#include "platform/scene/engine.h"

namespace marchland {

/// The worker fills in `archive` or `failure`; the main thread looks at them only once it has set `done`.
struct BundleLoad::Job {
    void Run();
    void ParseRecords();
    std::optional<std::string> ReadBytes() const;

    std::string path;
    std::string name;
    /// Set for a path inside the package.
    std::shared_ptr<HostActivity> host;
    std::int64_t firstFrame = 0;

    std::optional<ZipReader> archive;
    std::unordered_map<std::string, Json> parsed;
    std::string failure;
    bool done = false;
};

void BundleLoad::Job::Run() {
    try {
        if (std::optional<std::string> bytes = ReadBytes()) archive = ZipReader::FromBytes(std::move(*bytes));
    } catch (const std::exception& error) {
        failure = error.what();
        return;
    }
    if (archive) ParseRecords();
}

// A record can be thousands of numbers, which would hold up the frame that loads it. One that fails here is read
// again on the main thread, which reports the fault as it would have.
void BundleLoad::Job::ParseRecords() {
    for (std::size_t i = 0; i < archive->Entries().size(); ++i) {
        const std::string& asset = archive->Entries()[i].name;
        if (!asset.ends_with(RECORD_EXTENSION)) continue;
        try {
            parsed.emplace(asset, ParseDocument(archive->Read(i)));
        } catch (const Error&) {
            continue;
        }
    }
}

std::optional<std::string> BundleLoad::Job::ReadBytes() const {
    if (host) return host->getAssetsFileBytes(path);
    try {
        return ReadFile(path);
    } catch (const Error&) {
        if (IsFile(path)) throw;
        return std::nullopt;
    }
}

/// The thread that reads bundle files, in the order they were asked for. A service. A second thread gains nothing: the
/// zip library takes the C library's time-zone lock for every entry it indexes.
class BundleLoad::Worker {
public:
    Worker();
    ~Worker();

    void Add(const std::shared_ptr<Job>& job);
    void WaitUntilIdle();

private:
    void Wake();
    void Work();
    void MarkFinishedJobs();

    std::mutex _mutex;
    std::condition_variable _workCame;
    std::condition_variable _wentIdle;
    std::deque<std::weak_ptr<Job>> _waiting;
    std::vector<std::weak_ptr<Job>> _finished;
    std::size_t _unfinished = 0;
    bool _stopping = false;

    std::thread _thread;
    std::vector<Subscription> _everyFrame;
};

BundleLoad::Worker::Worker() {
    Engine& engine = Engine::Current();
    _everyFrame.push_back(engine.At(FramePhase::Loads).Subscribe([this] { MarkFinishedJobs(); }));
    // Waking the thread costs as much as reading a small file, so it is done for a frame's jobs together: before the
    // frame is drawn, and again before it waits.
    for (const FramePhase phase : {FramePhase::UiTimers, FramePhase::Present}) {
        _everyFrame.push_back(engine.At(phase).Subscribe([this] { Wake(); }));
    }
    _thread = std::thread([this] { Work(); });
}

BundleLoad::Worker::~Worker() {
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _workCame.notify_one();
    _thread.join();
}

void BundleLoad::Worker::Add(const std::shared_ptr<Job>& job) {
    const std::lock_guard lock(_mutex);
    _waiting.push_back(job);
    ++_unfinished;
}

void BundleLoad::Worker::Wake() {
    const std::lock_guard lock(_mutex);
    if (!_waiting.empty()) _workCame.notify_one();
}

void BundleLoad::Worker::WaitUntilIdle() {
    Wake();
    std::unique_lock lock(_mutex);
    _wentIdle.wait(lock, [this] { return _unfinished == 0; });
}

void BundleLoad::Worker::Work() {
    std::unique_lock lock(_mutex);
    while (true) {
        _workCame.wait(lock, [this] { return _stopping || !_waiting.empty(); });
        if (_stopping) return;
        std::weak_ptr<Job> next = std::move(_waiting.front());
        _waiting.pop_front();

        lock.unlock();
        if (const std::shared_ptr<Job> job = next.lock()) job->Run();
        lock.lock();

        _finished.push_back(std::move(next));
        if (--_unfinished == 0) _wentIdle.notify_all();
    }
}

void BundleLoad::Worker::MarkFinishedJobs() {
    const std::int64_t frame = Service<Clock>().FrameCount();
    const std::lock_guard lock(_mutex);
    std::erase_if(_finished, [frame](const std::weak_ptr<Job>& finished) {
        const std::shared_ptr<Job> job = finished.lock();
        if (!job) return true;
        job->done = job->firstFrame < frame;
        return job->done;
    });
}

BundleLoad::BundleLoad(std::string path, std::string name) : _job(std::make_shared<Job>()) {
    if (IsPackagePath(path)) _job->host = Service<Host>().Activity();
    _job->path = std::move(path);
    _job->name = std::move(name);
    _job->firstFrame = Service<Clock>().FrameCount();
    Service<Worker>().Add(_job);
}

bool BundleLoad::IsDone() const { return _job && _job->done; }

Handle<Bundle> BundleLoad::Take() {
    if (!IsDone()) return nullptr;
    if (const std::string failure = std::exchange(_job->failure, {}); !failure.empty()) {
        Bundle::NoteDamaged(_job->name);
        Console::Error(
            fmt::format("the bundle \"{}\" could not be loaded from {}: {}", _job->name, _job->path, failure));
    }
    std::optional<ZipReader> archive = std::exchange(_job->archive, std::nullopt);
    return archive ? Make<Bundle>(_job->name, std::move(*archive), std::move(_job->parsed)) : nullptr;
}

void BundleLoad::WaitForAll() {
    if (Worker* worker = ExistingService<Worker>()) worker->WaitUntilIdle();
}

}  // namespace marchland
