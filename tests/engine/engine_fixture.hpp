/*
 * Gives engine tests a running world and a way to see which hooks a component received and in what
 * order. EngineTest owns the frame loop, whose world and log its tests use, and a journal that can
 * be handed to any number of Recorders. Each labels its entries, so one shared journal shows how
 * the hooks of several components interleave.
 */
#pragma once
// Shared by the engine tests: a frame loop with its in-memory log, and a component that
// writes every hook it receives into a journal ("name:Hook").
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/frame_loop.hpp"
#include "engine/component.hpp"
#include "engine/world.hpp"

namespace engine::testing {

using Journal = std::vector<std::string>;

class Recorder : public Component {
public:
    Recorder(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    int updates = 0;
    std::vector<std::string> contacts;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    // Counted instead of noted, so that running many frames does not bury the other hooks in the
    // journal.
    void Update() override { ++updates; }
    void OnTriggerEnter2D(GameObject& other) override {
        contacts.push_back(other.tag);
        Note("Enter");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { journal_->push_back(label_ + ":" + hook); }
    Journal* journal_;
    std::string label_;
};

class EngineTest : public ::testing::Test {
protected:
    FrameLoop runner;
    World& world = runner.world();
    Journal journal;

    MemoryLog& Log() { return *runner.memoryLog(); }
    // The cast is there because memoryLog() is reached from a const method; the entries are just
    // read.
    int ErrorCount() const {
        int n = 0;
        for (const auto& e : const_cast<FrameLoop&>(runner).memoryLog()->Entries()) {
            if (e.level == LogLevel::Error) ++n;
        }
        return n;
    }
};

}  // namespace engine::testing
