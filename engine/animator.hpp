#pragma once
// Animation state as the game drives it: named booleans and triggers and a current state. A
// back end may animate from CurrentState(); the game sets parameters and reads them back.
// An optional table lets states change by themselves, once per frame (the animator's Update):
//   AddTransition(from, trigger, to)     a set trigger moves `from` (empty: any state) to `to`
//                                        and is consumed;
//   AddBoolTransition(from, b, v, to)    the bool `b` equal to `v` moves `from` to `to`.
// A state may have a length: once it has played that long (game time), its end event is sent
// to the object (GameObject::SendMessage) and, if given, the next state begins.
// Triggers without a transition stay set until ResetTrigger.
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.hpp"

namespace engine {

class Animator final : public Component {
public:
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    void Play(std::string_view state);
    const std::string& CurrentState() const { return state_; }
    double timeInState() const;

    // Set-up (what the editor's state machine holds).
    void AddState(std::string name, double length = 0.0, std::string endEvent = {}, std::string next = {});
    void AddTransition(std::string from, std::string trigger, std::string to);
    void AddBoolTransition(std::string from, std::string boolName, bool value, std::string to);

protected:
    void Update() override;

private:
    struct State {
        std::string name;
        double length = 0.0;
        std::string endEvent;
        std::string next;
    };
    struct Transition {
        std::string from;
        std::string parameter;
        bool isTrigger = true;
        bool value = true;
        std::string to;
    };
    const State* FindState(std::string_view name) const;
    void Enter(std::string_view state);
    // The current state's entry and the transitions that may leave it, looked up again after
    // each change of state or of the set-up.
    void Refresh();

    std::vector<std::pair<std::string, bool>> bools_;
    std::vector<std::string> triggers_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::string state_;
    double timeInState_ = 0.0;
    bool endReached_ = false;
    // A frame with no trigger set, no bool changed and no change of state has no transition to
    // look at: only the state's length counts.
    bool stale_ = true;
    bool boolsChanged_ = false;
    // With nothing to look at and no length to wait for, the animator pauses its updates until
    // a parameter or the state changes; the time in state goes on counting from sleptAt_.
    double sleptAt_ = 0.0;
    bool sleeping_ = false;
    void Wake();
    const State* current_ = nullptr;
    std::vector<const Transition*> leaving_;
};

}  // namespace engine
