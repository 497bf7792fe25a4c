#pragma once
// The component of one medal entry: references set on the medal prefab, read by the view that keeps the
// entries (keyed by the medal's id). It has no behaviour of its own.
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UILabel;
class UISprite;
class UITexture;

class MedalItem : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<UITexture> Icon;
    engine::Ref<UISprite> Frame;
    engine::Ref<UILabel> NameLabel;
    engine::Ref<UILabel> LevelLabel;
    engine::Ref<engine::GameObject> Mark;
};
