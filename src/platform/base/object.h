#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <typeinfo>
#include <utility>

namespace marchland {

class Object;
template <class T>
class Handle;

/// What the handles of one object share. It outlives the object for as long as any of them does.
struct Anchor {
    /// In the blocks that objects live in.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;

    Object* target = nullptr;
    std::uint32_t holders = 0;
    /// The object's memory is gone, so the last handle frees the anchor.
    bool orphaned = false;
};

/// Anything with an identity, which handles and scripts can refer to. Main thread only, as are its handles; only the
/// memory beneath, TakeBlock(), serves any thread.
///
/// An object made with Make() lives until it is destroyed or its last handle goes. Its memory is freed only between
/// frames, so a plain pointer or reference, `this` included, is safe to use for the rest of the frame in which it was
/// obtained, whatever a callback destroys meanwhile. What is kept longer is kept as a Handle.
///
/// An object may also be a member, a local or a service. It then lives as C++ says, and its handles empty when it goes.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Objects live in blocks (TakeBlock()): an engine makes and drops many objects of the same few sizes, and a map
    /// that streams makes thousands in a frame.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }
    static void operator delete(void* memory, std::size_t, std::align_val_t alignment) noexcept {
        ::operator delete(memory, alignment);
    }
    /// How many blocks this thread has taken for objects so far.
    static std::int64_t BlocksTaken();
    /// The bytes of all threads' blocks that hold objects, and those of the chunks that they were carved from.
    static std::int64_t BlockBytesInUse();
    static std::int64_t ChunkBytes();

    /// Ends the object: at once, unless it is part of the scene, which waits for the end of the frame.
    virtual void Destroy() { DestroyNow(); }
    /// Runs Teardown() and empties every handle. A second call does nothing.
    void DestroyNow();
    bool IsDestroyed() const { return _state == State::Destroyed; }

    /// Frees what was destroyed or let go of. The engine calls this when no callback is running.
    static void Sweep();
    /// Destroys and frees everything that Make() made. The engine calls this as it goes down.
    static void DestroyAll();
    /// How many objects made with Make() occupy memory.
    static std::size_t LiveCount();

protected:
    /// Gives back what the object holds. Its handles still work during the call. Must not throw.
    virtual void Teardown() {}
    /// For objects with an owner that destroys them: losing the last handle does not end this one.
    void KeepUntilDestroyed() { _kept = true; }

private:
    template <class T>
    friend class Handle;
    template <class T, class... Arguments>
    friend Handle<T> Make(Arguments&&... arguments);
    template <class T, class... Arguments>
    friend T& MakeOwned(Arguments&&... arguments);

    enum class State : std::uint8_t { Alive, TearingDown, Destroyed };

    void Adopt();
    void QueueForSweep();
    Anchor* Hold();
    static void LastHolderGone(Anchor* anchor);

    Anchor* _anchor = nullptr;
    std::uint32_t _index = 0;
    State _state = State::Alive;
    bool _adopted = false;
    bool _kept = false;
    bool _queued = false;
};

/// A block of the memory that objects live in. One of up to 512 bytes is carved from chunks that are never given back;
/// a larger one comes from the heap. Any thread: each thread keeps the blocks that it gives back for its own next
/// calls, whichever thread took them.
void* TakeBlock(std::size_t size);
/// Gives back a block of that size.
void GiveBlock(void* memory, std::size_t size) noexcept;

/// Small lists that objects keep, such as a scene object's components, live in blocks too, and so cost no trip to the
/// heap when a frame makes thousands of objects.
template <class T>
struct BlockAllocator {
    using value_type = T;

    BlockAllocator() = default;
    template <class U>
    BlockAllocator(const BlockAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) { return static_cast<T*>(TakeBlock(count * sizeof(T))); }
    void deallocate(T* memory, std::size_t count) noexcept { GiveBlock(memory, count * sizeof(T)); }
    template <class U>
    bool operator==(const BlockAllocator<U>&) const noexcept {
        return true;
    }
};

/// The class's name without its namespace, for messages.
std::string ClassName(const std::type_info& type);
[[noreturn]] void FailMissing(const std::type_info& type);

/// A reference that keeps its target from being collected and becomes empty when the target is destroyed.
/// Following an empty handle throws an Error; Get() and the test for truth never do. T may be incomplete.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    template <class U>
    Handle(U* target) requires std::convertible_to<U*, T*>
        : _target(target), _anchor(target ? static_cast<Object*>(target)->Hold() : nullptr) {}
    template <class U>
    Handle(const Handle<U>& other) requires std::convertible_to<U*, T*> : Handle(other.Get()) {}
    Handle(const Handle& other) : _target(other._target), _anchor(other._anchor) {
        if (_anchor) ++_anchor->holders;
    }
    Handle(Handle&& other) noexcept
        : _target(std::exchange(other._target, nullptr)), _anchor(std::exchange(other._anchor, nullptr)) {}
    Handle& operator=(Handle other) noexcept {
        std::swap(_target, other._target);
        std::swap(_anchor, other._anchor);
        return *this;
    }
    ~Handle() {
        if (_anchor && --_anchor->holders == 0) Object::LastHolderGone(_anchor);
    }

    T* Get() const { return _anchor && _anchor->target ? _target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T& operator*() const {
        if (!*this) FailMissing(typeid(T));
        return *_target;
    }
    T* operator->() const { return &**this; }

    /// The target as a U; none when it is gone or of another class.
    template <class U>
    U* As() const {
        return dynamic_cast<U*>(Get());
    }

    /// The same for all handles of one object, also after its end, and never shared with another: a key for maps.
    const void* Identity() const { return _anchor; }
    bool operator==(const Handle& other) const { return _anchor == other._anchor; }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return !*this; }

private:
    T* _target = nullptr;
    Anchor* _anchor = nullptr;
};

template <class T, class... Arguments>
Handle<T> Make(Arguments&&... arguments) {
    T* object = new T(std::forward<Arguments>(arguments)...);
    static_cast<Object*>(object)->Adopt();
    return object;
}

/// The same, for an object whose owner keeps it by pointer and destroys it: it lives until it is destroyed, and what
/// its handles share is made only when the first is taken. A scene object makes its components so, thousands of them
/// in a frame when a part of the world map comes into view.
template <class T, class... Arguments>
T& MakeOwned(Arguments&&... arguments) {
    T* object = new T(std::forward<Arguments>(arguments)...);
    static_cast<Object*>(object)->_kept = true;
    static_cast<Object*>(object)->Adopt();
    return *object;
}

}  // namespace marchland

template <class T>
struct std::hash<marchland::Handle<T>> {
    std::size_t operator()(const marchland::Handle<T>& handle) const noexcept {
        return reinterpret_cast<std::size_t>(handle.Identity());
    }
};
