#pragma once

#include <string>

#include "platform/scene/component.h"

namespace marchland {

/// Marks an object of the pool, keeps it across scene loads, and gives it back when its time is up.
class ObjectPoolItem final : public Component {
public:
    static void Describe(TypeTable<ObjectPoolItem>& type);

    /// Begins the wait of AliveTime() seconds. Deactivating the object ends it.
    void StartObj();
    /// Gives the object back to the pool now.
    void Recycle();

    const std::string& KeyName() const { return keyName; }
    void SetKeyName(std::string key) { keyName = std::move(key); }
    float AliveTime() const { return aliveTime; }
    void SetAliveTime(float seconds) { aliveTime = seconds; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    Routine RecycleAfter(float seconds);

    RoutineHandle autoRec;
    std::string keyName;
    float aliveTime = 0;
};

}  // namespace marchland
