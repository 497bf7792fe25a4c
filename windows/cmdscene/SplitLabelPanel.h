#pragma once
// The server's current notice in a fixed layout: three texts and up to five key/value rows. The text's
// first field is the index of its last field, which says how many rows follow the three texts.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UILabel;
class UIWidget;
namespace engine {
class GameObject;
}

class SplitLabelPanel : public engine::MonoBehaviour {
public:
    static constexpr size_t RowCount = 5;
    static constexpr std::array<std::string_view, RowCount> RowPrefixes{"1. ", "2. ", "3. ", "4. ", "5. "};

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    std::vector<engine::Ref<UILabel>> TextLabels;
    std::vector<engine::Ref<UILabel>> KeyLabels;
    std::vector<engine::Ref<UILabel>> ValueLabels;
    // The widget enabled only while four or five rows show (the lower frame's background).
    engine::Ref<UIWidget> ExtraSwitch;
    engine::Ref<engine::GameObject> ExtraObject;

    // Seconds a notice stays before the panel goes; the server's next notice text makes a new one.
    static constexpr float ShownSeconds = 20;
    float ShownFor = 0;

    void Show(std::string text);
    // A press on the notice puts it away: it has no controls, and it lies over the task panel for as
    // long as it stays.
    void Dismiss();

protected:
    void Awake() override;
    void Update() override;
};
