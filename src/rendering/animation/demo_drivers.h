#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"

// Components that put the prototype's player through its clips, in scenes built for them.
namespace marchland {

class AnimatorEvent;
class BaseAnimation;
class NavAgent;

/// Stands or walks for good, from a random phase.
class AnimationController final : public Component {
public:
    static void Describe(TypeTable<AnimationController>& type);

    Handle<BaseAnimation> animation;

private:
    void OnStart() override;
};

/// A driver that draws a new clip every 3 seconds.
class ClipShuffler : public Component {
public:
    static void Describe(TypeTable<ClipShuffler>& type);

    Handle<BaseAnimation> animation;
    bool isBlend = false;

private:
    void OnStart() override;
    void changeAnimation();
    /// For a random number from 0 to 1.
    virtual const char* ClipFor(float r) const = 0;
};

/// Stands or walks.
class AnimationController1 final : public ClipShuffler {
public:
    static void Describe(TypeTable<AnimationController1>& type);

private:
    const char* ClipFor(float r) const override { return r > 0.5f ? "stand" : "walk"; }
};

/// Stands, attacks or walks.
class AnimationController2 final : public ClipShuffler {
public:
    static void Describe(TypeTable<AnimationController2>& type);

private:
    const char* ClipFor(float r) const override { return r > 0.7f ? "stand" : r > 0.4f ? "attack" : "walk"; }
};

/// Walks to a random point near the origin every 5 seconds and stands there, writing the events of both clips to the
/// console. Its object needs a NavAgent and an AnimatorEvent.
class AnimationController3 final : public Component {
public:
    static void Describe(TypeTable<AnimationController3>& type);

    Handle<BaseAnimation> animation;
    /// Has no effect: this driver always blends.
    bool isBlend = false;

private:
    void OnStart() override;
    void OnFrame() override;

    void move();
    void Begin(const std::string& clip);
    static void standing(const std::string& key);
    static void walking(const std::string& key);

    Handle<NavAgent> agent;
    Handle<AnimatorEvent> e;
};

/// Has a whole group attack or idle, drawn anew every 4 seconds.
class AnimationController4 final : public Component {
public:
    static void Describe(TypeTable<AnimationController4>& type);

    std::vector<Handle<BaseAnimation>> animation;

private:
    void OnStart() override;
    void change();
};

}  // namespace marchland
