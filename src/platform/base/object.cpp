#include "platform/base/object.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include <cxxabi.h>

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

}  // namespace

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
    const std::vector<Object*>& objects = TheHeap().objects;
    while (!objects.empty()) {
        // By index, since a teardown may make more.
        for (std::size_t i = 0; i < objects.size(); ++i) objects[i]->DestroyNow();
        Sweep();
    }
}

std::size_t Object::LiveCount() { return TheHeap().objects.size(); }

void Object::Adopt() {
    std::vector<Object*>& objects = TheHeap().objects;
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
