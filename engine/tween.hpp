#pragma once
// Named tweens that move one axis of an object's position (local or world) to a target, in
// game time. A tween waits `delay`, then takes the current value as its start and eases to
// `to` over `time`. Loops: None plays once; Restart jumps back to the start and plays again;
// PingPong plays back and forth, each leg counting as one play. `loops` is the number of plays
// (-1: for ever; ignored for None). onComplete runs, in the catch-all, after the last play; a
// stopped tween, or one whose object is destroyed, never completes.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ref.hpp"

namespace engine {

class GameObject;
class World;

enum class TweenAxis { X, Y };
enum class LoopType { None, Restart, PingPong };
enum class EaseType { Linear, InQuad, OutQuad, InOutQuad, InSine, OutSine, InOutSine, OutBack, InBack };

// Eased fraction for t in [0, 1] (OutBack and InBack overshoot).
float Ease(EaseType ease, float t);

struct TweenSettings {
    std::string name;
    TweenAxis axis = TweenAxis::X;
    float to = 0.0F;
    double time = 1.0;
    double delay = 0.0;
    bool local = true;
    LoopType loop = LoopType::None;
    int loops = -1;
    EaseType ease = EaseType::Linear;
    std::function<void()> onComplete;
};

class TweenSystem {
public:
    explicit TweenSystem(World& world) : world_(world) {}

    void Start(GameObject& object, TweenSettings settings);
    // Stops every tween of that name, on any object.
    void StopByName(std::string_view name);
    void StopAll(const GameObject& object);
    bool IsRunning(std::string_view name) const;
    std::size_t Count() const;
    // Advances every tween by `seconds` of game time (the world calls this once a frame).
    void Step(double seconds);

private:
    struct Tween {
        Ref<GameObject> object;
        TweenSettings settings;
        double elapsed = 0.0;  // includes the delay
        bool begun = false;
        float from = 0.0F;
        int played = 0;
        bool reversed = false;
        bool done = false;
    };
    float Read(const Tween& t) const;
    void Write(Tween& t, float value) const;

    World& world_;
    std::vector<Tween> tweens_;
};

}  // namespace engine
