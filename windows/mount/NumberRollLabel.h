#pragma once
// A short heads-up effect of a value changing: the signed difference slides in towards the value,
// the value counts from the old number to the new one, and the effect fades out and removes itself.
// The interface manager shows one for queue kind 0x0301 (Show) and closes the one before.
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class KeyedTable;
class MainUiManager;
class UILabel;
class UIPanel;
class UISprite;

class NumberRollLabel : public engine::MonoBehaviour {
public:
    static constexpr std::string_view PrefabName = "NumberRollLabel";
    static constexpr std::string_view RisePrefix = "+";
    static constexpr float AlphaStep = 0.05f;
    static constexpr float SlideStep = 3.4f;
    static constexpr float SlideEnd = 40.0f;
    // The effect the manager showed last; a newer one closes it.
    static inline engine::Ref<NumberRollLabel> Current;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    // The manager's part: with the value before (not 0) and after that differ, a new effect under the
    // upper window root, the one before asked to close.
    static void Show(MainUiManager& manager, const std::shared_ptr<KeyedTable>& table);

    engine::Ref<UIPanel> Panel;
    engine::Ref<UISprite> FillSprite;
    engine::Ref<UILabel> ValueLabel;
    engine::Ref<UILabel> DifferenceLabel;
    int32_t Difference = 0;
    bool RisingValue = false;
    int32_t CurrentValue = 10;
    int32_t Target = 10;
    bool CloseRequest = false;
    bool DifferenceStarted = false;
    int32_t Divisor = 5;
    int32_t StepSize = 1;

    void SetRange(int32_t from, int32_t to);
    void StartCount();

protected:
    void Update() override;

private:
    engine::Coroutine RollDeltaRoutine();
    engine::Coroutine RollCountRoutine();
    engine::Coroutine RollDeltaFadeRoutine();
    engine::Coroutine RollCloseRoutine();
    engine::Coroutine RollAppearRoutine();
};
