#pragma once
// One item cell of the item list, grid and entry windows: an icon, a label, a loading mark that turns
// while the icon has no texture and an animated quality frame. The host that builds the cell fills it;
// the cell only animates and reports a click with its item id.
#include <cstdint>
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UILabel;
class UISprite;
class UITexture;

class SpinnerIconCell : public engine::MonoBehaviour {
public:
    // The message a click sends to ClickTarget; hosts answer it with their item information.
    static constexpr std::string_view ClickMessage = "ShowItemInfo";
    static constexpr std::string_view FrameSeparator = "_";
    static constexpr float SpinStep = 0.04f;
    static constexpr float SpinDegrees = 25.0f;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<UILabel> Label;
    engine::Ref<UITexture> Icon;
    engine::Ref<engine::GameObject> LoadingMark;
    engine::Ref<engine::GameObject> ClickTarget;
    engine::Ref<UISprite> FrameSprite;
    // Where a cell has room for it, the goods' name under its picture (its host writes it with the icon).
    engine::Ref<UILabel> NameLabel;
    std::string FramePrefix;
    int32_t ItemId = 0;
    float SpinTimer = 0;
    bool SpinEnabled = false;
    bool FrameEnabled = false;
    int32_t FrameIndex = 0;
    float FrameTimer = 0;
    float FrameInterval = 0.25f;

    void SetClickTarget(engine::Ref<engine::GameObject> target) { ClickTarget = std::move(target); }
    virtual void OnClick();

protected:
    void Update() override;
    // The per-frame step, shared with the entry cells of the item entry list.
    void Animate();
};
