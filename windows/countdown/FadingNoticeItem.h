#pragma once
// One notice line of the countdown panel: places itself 200 units below its reference and fades out by
// itself, destroying its object at the end. The layout's delays say when each step runs.
#include "platform/engine/Coroutine.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UILabel;

class FadingNoticeItem : public engine::MonoBehaviour {
public:
    static constexpr float Drop = 200;
    static constexpr float FadeStep = 0.2f;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void PlaceBelowReference();
    void StartFade();

    engine::Ref<engine::Transform> ReferenceTransform;
    engine::Ref<UILabel> NoticeLabel;
    float PlaceDelay = 0;  // seconds after start
    float FadeDelay = 4;

protected:
    void Start() override;

private:
    engine::Coroutine FadeOut();
};
