#pragma once
// One of the player's current tasks, as the task message gave it; kept by TaskManager in its task table.
#include <cstdint>
#include <string>

class TaskData {
public:
    std::string Text;  // the task's display text
    std::string Link;  // the link text: rich text with links, placeholders filled
    int32_t Id = 0;
    int32_t State = 0;
    int32_t Value1 = 0;  // with placeholder 1 in the link, the progress count; compared with Value2
    int32_t Value2 = 0;
    int32_t Value3 = 0;
    int32_t Value4 = 0;

    // Link before text, as the message handler passes them.
    void Set(std::string link, std::string text, int32_t id, int32_t state, int32_t value1, int32_t value2, int32_t value3,
             int32_t value4) {
        Link = std::move(link);
        Text = std::move(text);
        Id = id;
        State = state;
        Value1 = value1;
        Value2 = value2;
        Value3 = value3;
        Value4 = value4;
    }
};
