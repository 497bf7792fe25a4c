#pragma once
// One entry of the activity window: the entry's object, its three "new" marks (the last one turns while
// shown) and the handler of the window it names when touched.
#include <cstdint>
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class ActivityItem : public engine::MonoBehaviour {
public:
    // The spin mark turns by this many degrees every SpinInterval seconds.
    static constexpr float SpinInterval = 0.04f;
    static constexpr float SpinStep = 25.0f;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void HideMarks();
    void SetMarks(bool show);
    // Sends MethodName to Target, with the activity id when the entry has one.
    void OnClick();

    engine::Ref<engine::GameObject> MarkA;
    engine::Ref<engine::GameObject> MarkB;
    engine::Ref<engine::GameObject> SpinMark;
    engine::Ref<engine::GameObject> Target;
    std::string MethodName;
    int32_t ActivityId = 0;  // 0: a fixed entry, always shown, without marks
    float SpinTimer = 0;

protected:
    void Update() override;
};
