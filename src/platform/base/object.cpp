#include "platform/base/object.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <cxxabi.h>
#include <sys/mman.h>

#include "platform/base/error.h"
#include "platform/base/text.h"

namespace marchland {
namespace {

struct Heap {
    /// All that Make() made. Each object knows its index.
    std::vector<Object*> objects;
    /// Destroyed, or left without a handle, since the last sweep.
    std::vector<Object*> toSweep;
};

Heap& TheHeap() {
    // Never destroyed: a handle in static storage may go after any static of ours.
    static Heap& heap = *new Heap;
    return heap;
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers watch each object's memory only when it comes from them.
constexpr bool KEEPS_BLOCKS = false;
#else
constexpr bool KEEPS_BLOCKS = true;
#endif

/// Block sizes go up in steps that keep every block aligned for any type of ours.
constexpr std::size_t BLOCK_STEP = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
constexpr std::size_t LARGEST_BLOCK = 512;
/// Large enough that a frame which makes thousands of objects takes few chunks.
constexpr std::size_t CHUNK_SIZE = std::size_t{2} << 20;
/// How many chunks wait with their memory in place: more than a frame that streams in a part of the map needs.
constexpr std::size_t READY_CHUNKS = 2;

std::atomic<std::int64_t> chunkBytes = 0;

/// Chunks are not asked to lie in huge pages, as that did not pay: timed on and off by turns in three sittings, the
/// worst frame while panning the world map with trees as objects (the median of seven passes) took 0.176, 0.185 and
/// 0.175 of a quarter frame with the advice and 0.174, 0.177 and 0.175 without, where two copies of one build differed
/// by up to 8%.
char* MapChunk() {
    void* chunk = mmap(nullptr, CHUNK_SIZE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (chunk == MAP_FAILED) throw std::bad_alloc();
    chunkBytes.fetch_add(static_cast<std::int64_t>(CHUNK_SIZE), std::memory_order_relaxed);
    return static_cast<char*>(chunk);
}

/// Brings memory in, so that using it later faults no page.
void Populate(char* area, std::size_t size) {
    for (std::size_t page = 0; page < size; page += 4096) reinterpret_cast<volatile char*>(area)[page] = 0;
}

/// Keeps chunks ready on a thread of its own, so that a frame that makes thousands of objects at once does not wait
/// for the system to supply their memory page by page. A program starts doing so once it has filled its first chunk.
class ChunkSupplier {
public:
    char* Take() {
        std::unique_lock lock(_mutex);
        if (_taken++ == 0) return MapChunk();
        if (!_started) {
            _started = true;
            std::thread([this] { Run(); }).detach();
        }
        char* chunk = nullptr;
        if (!_ready.empty()) {
            chunk = _ready.back();
            _ready.pop_back();
        }
        lock.unlock();
        _wanted.notify_one();
        return chunk ? chunk : MapChunk();
    }

private:
    void Run() {
        std::unique_lock lock(_mutex);
        for (;;) {
            _wanted.wait(lock, [this] { return _ready.size() < READY_CHUNKS; });
            lock.unlock();
            char* chunk = nullptr;
            try {
                chunk = MapChunk();
                Populate(chunk, CHUNK_SIZE);
            } catch (const std::bad_alloc&) {
                // The thread that takes the next chunk finds out for itself.
            }
            lock.lock();
            if (!chunk) return;
            _ready.push_back(chunk);
        }
    }

    std::mutex _mutex;
    std::condition_variable _wanted;
    std::vector<char*> _ready;
    std::size_t _taken = 0;
    bool _started = false;
};

ChunkSupplier& Chunks() {
    // Never destroyed, as its thread waits on it until the process ends.
    static ChunkSupplier& supplier = *new ChunkSupplier;
    return supplier;
}

struct FreeBlock {
    FreeBlock* next;
};

/// The bytes of blocks that a thread has taken less those it has given back, which may be fewer than it took or more.
/// Only its thread writes it, so that counting costs no locked instruction; anyone may read it.
struct BytesInUse {
    std::atomic<std::int64_t> bytes = 0;

    void Add(std::int64_t change) {
        bytes.store(bytes.load(std::memory_order_relaxed) + change, std::memory_order_relaxed);
    }
};

/// Every thread's count, for as long as the process runs: blocks taken on one thread may be given back on another.
class AllBytesInUse {
public:
    BytesInUse& NewCount() {
        const std::lock_guard lock(_mutex);
        return _counts.emplace_back();
    }
    std::int64_t Sum() {
        const std::lock_guard lock(_mutex);
        std::int64_t sum = 0;
        for (const BytesInUse& count : _counts) sum += count.bytes.load(std::memory_order_relaxed);
        return sum;
    }

private:
    std::mutex _mutex;
    /// Never moves what it holds.
    std::deque<BytesInUse> _counts;
};

AllBytesInUse& Counts() {
    // Never destroyed: a thread may give back blocks while the process ends.
    static AllBytesInUse& counts = *new AllBytesInUse;
    return counts;
}

/// A thread's blocks: those it freed, by size, and what is left of the chunk it carves new ones from.
struct Blocks {
    std::array<FreeBlock*, LARGEST_BLOCK / BLOCK_STEP> free{};
    char* next = nullptr;
    char* end = nullptr;
    std::int64_t taken = 0;
    BytesInUse* inUse = nullptr;

    void CountBytes(std::int64_t change) {
        if (!inUse) inUse = &Counts().NewCount();
        inUse->Add(change);
    }
};

thread_local Blocks blocks;

std::size_t BlockSize(std::size_t size) {
    return (std::max<std::size_t>(size, 1) + BLOCK_STEP - 1) & ~(BLOCK_STEP - 1);
}

}  // namespace

void* TakeBlock(std::size_t size) {
    if (!KEEPS_BLOCKS || size > LARGEST_BLOCK) return ::operator new(size);
    const std::size_t blockSize = BlockSize(size);
    void* block = nullptr;
    if (FreeBlock*& free = blocks.free[blockSize / BLOCK_STEP - 1]) {
        block = std::exchange(free, free->next);
    } else {
        if (static_cast<std::size_t>(blocks.end - blocks.next) < blockSize) {
            // What is left of the old chunk, less than a block, is given up.
            blocks.next = Chunks().Take();
            blocks.end = blocks.next + CHUNK_SIZE;
        }
        block = std::exchange(blocks.next, blocks.next + blockSize);
    }
    ++blocks.taken;
    blocks.CountBytes(static_cast<std::int64_t>(blockSize));
    return block;
}

void GiveBlock(void* memory, std::size_t size) noexcept {
    if (!memory) return;
    if (!KEEPS_BLOCKS || size > LARGEST_BLOCK) return ::operator delete(memory);
    const std::size_t blockSize = BlockSize(size);
    blocks.CountBytes(-static_cast<std::int64_t>(blockSize));
    FreeBlock*& free = blocks.free[blockSize / BLOCK_STEP - 1];
    free = new (memory) FreeBlock{free};
}

void* Anchor::operator new(std::size_t size) { return TakeBlock(size); }
void Anchor::operator delete(void* memory, std::size_t size) noexcept { GiveBlock(memory, size); }
void* Object::operator new(std::size_t size) { return TakeBlock(size); }
void Object::operator delete(void* memory, std::size_t size) noexcept { GiveBlock(memory, size); }

std::int64_t Object::BlocksTaken() { return blocks.taken; }
std::int64_t Object::BlockBytesInUse() { return Counts().Sum(); }
std::int64_t Object::ChunkBytes() { return chunkBytes.load(std::memory_order_relaxed); }

Object::~Object() {
    if (!_anchor) return;
    _anchor->target = nullptr;
    _anchor->orphaned = true;
    if (_anchor->holders == 0) delete _anchor;
}

void Object::DestroyNow() {
    if (_state != State::Alive) return;
    _state = State::TearingDown;
    Teardown();
    _state = State::Destroyed;
    if (_anchor) _anchor->target = nullptr;
    QueueForSweep();
}

void Object::Sweep() {
    Heap& heap = TheHeap();
    while (!heap.toSweep.empty()) {
        Object* object = heap.toSweep.back();
        heap.toSweep.pop_back();
        object->_queued = false;
        if (object->IsDestroyed()) {
            heap.objects.back()->_index = object->_index;
            heap.objects[object->_index] = heap.objects.back();
            heap.objects.pop_back();
            delete object;
        } else if (!object->_kept && object->_anchor->holders == 0) {
            object->DestroyNow();
        }
    }
}

void Object::DestroyAll() {
    const auto& objects = TheHeap().objects;
    while (!objects.empty()) {
        // By index, since a teardown may make more.
        for (std::size_t i = 0; i < objects.size(); ++i) objects[i]->DestroyNow();
        Sweep();
    }
}

std::size_t Object::LiveCount() { return TheHeap().objects.size(); }

void Object::Adopt() {
    auto& objects = TheHeap().objects;
    _index = static_cast<std::uint32_t>(objects.size());
    objects.push_back(this);
    _adopted = true;
    if (IsDestroyed()) QueueForSweep();
}

void Object::QueueForSweep() {
    if (!_adopted || _queued) return;
    _queued = true;
    TheHeap().toSweep.push_back(this);
}

Anchor* Object::Hold() {
    if (!_anchor) _anchor = new Anchor{IsDestroyed() ? nullptr : this};
    ++_anchor->holders;
    return _anchor;
}

void Object::LastHolderGone(Anchor* anchor) {
    if (anchor->orphaned) {
        delete anchor;
    } else if (anchor->target && !anchor->target->_kept) {
        anchor->target->QueueForSweep();
    }
}

std::string ClassName(const std::type_info& type) {
    const std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                          std::free);
    if (!readable) return type.name();
    return ReplaceAll(ReplaceAll(readable.get(), "marchland::", ""), "(anonymous namespace)::", "");
}

void FailMissing(const std::type_info& type) { Fail("the {} is missing or has been destroyed", ClassName(type)); }

}  // namespace marchland
