/*
 * Gives asset tests a record and a component to name in documents, along with a count of live
 * objects for finding leftovers.
 */
#pragma once

#include "platform/assets/asset.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_table.h"
#include "support/bundle_files.h"
#include "support/engine_test.h"

namespace marchland {

// The gap at 1 lets a test offer a number that lies in range but is no value.
enum class Mood { Calm = 0, Cross = 2 };

struct Note final : Asset {
    static void Describe(TypeTable<Note>& type) {
        type.Name("Note").Field<&Note::size>("size").Field<&Note::next>("next").Field<&Note::mood>("mood");
    }

    // Stays 7 when a document leaves the size out.
    int size = 7;
    Handle<Object> next;
    Mood mood = Mood::Calm;
};

struct Pointer final : Component {
    static void Describe(TypeTable<Pointer>& type) {
        type.Name("Pointer").Field<&Pointer::note>("note").Field<&Pointer::other>("other");
    }
    void OnCreate() override { wasFilledFirst = note || other; }

    Handle<Note> note;
    Handle<Pointer> other;
    bool wasFilledFirst = false;
};

/// An engine that knows a record and a component to write documents with.
class AssetTest : public EngineTest {
protected:
    AssetTest() { RegisterType<Note, Pointer>(); }

    // A frame runs first, so that objects already marked for destruction are not counted.
    std::size_t LiveObjects() {
        RunFrames();
        return Object::LiveCount();
    }
};

}  // namespace marchland
