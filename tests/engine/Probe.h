#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"

namespace engine::testing {

// What the probes saw, in order ("A.Awake", "B.Update", ...).
struct Journal {
    std::vector<std::string> events;
    // Called for every event, after it is recorded: tests act from inside a message with it.
    std::function<void(class Probe&, std::string_view event)> hook;

    void Clear() {
        events.clear();
        hook = nullptr;
    }
    std::string Joined() const {
        std::string s;
        for (auto& e : events) s += (s.empty() ? "" : " ") + e;
        return s;
    }
    // Joined, then cleared (the hook stays).
    std::string Take() {
        std::string s = Joined();
        events.clear();
        return s;
    }
};

inline Journal journal;

// Records its life-cycle messages and named methods under its object's name.
class Probe : public MonoBehaviour {
public:
    static void DescribeMessages(MessageTable& table) {
        MonoBehaviour::DescribeMessages(table);
        table.Add("Ping", &Probe::Ping);
        table.Add("Count", &Probe::Count);
        table.Add("Say", &Probe::Say);
    }

    void Ping() { Record("Ping"); }
    void Count(int value) { Record("Count" + std::to_string(value)); }
    void Say(const std::string& text) { Record("Say:" + text); }

    int updates = 0;

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override {
        ++updates;
        Record("Update");
    }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

    void Record(std::string_view event) {
        journal.events.push_back(gameObject()->name() + "." + std::string(event));
        if (journal.hook) {
            auto hook = journal.hook;  // the hook may replace itself
            hook(*this, event);
        }
    }
};

}  // namespace engine::testing
