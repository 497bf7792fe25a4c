#pragma once
// The record a task row carries: its description text, the task id and six further values, stored in
// one call.
#include <array>
#include <cstdint>
#include <string>

#include "platform/engine/MonoBehaviour.h"

class TaskEntryRecord : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table) { MonoBehaviour::DescribeMessages(table); }
    static void RegisterLayout();

    void Set(int32_t id, std::string text, const std::array<int32_t, 6>& values) {
        Id = id;
        Text = std::move(text);
        Values = values;
    }

    std::string Text;
    int32_t Id = 0;
    std::array<int32_t, 6> Values{};
};
