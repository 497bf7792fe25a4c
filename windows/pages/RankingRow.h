#pragma once
// One row of the ranking list: place number or medal, name, kind caption, value. A tap reports the
// name and the tap's world position to the list (OnNameClicked).
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UILabel;
class UISprite;

class RankingRow : public engine::MonoBehaviour {
public:
    static constexpr std::string_view TapMessage = "OnNameClicked";

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<UILabel> NumberLabel;
    engine::Ref<UILabel> NameLabel;
    engine::Ref<UILabel> KindLabel;
    engine::Ref<UILabel> ValueLabel;
    engine::Ref<UISprite> MedalSprite;
    engine::Ref<engine::GameObject> MedalWidget;
    engine::Ref<UISprite> BackgroundSpriteA;
    engine::Ref<UISprite> BackgroundSpriteB;
    engine::Ref<engine::GameObject> Target;
    float TapX = 0;
    float TapY = 0;

    void DropOwnPanel();
    void ReportTap();
    void SetTarget(engine::Ref<engine::GameObject> target) { Target = std::move(target); }

protected:
    void Start() override { DropOwnPanel(); }
};
