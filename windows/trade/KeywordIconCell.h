#pragma once
// A goods icon of the keyword grid window's icon row: the picture with its text, faded in when made,
// and the animated quality effect of the goods named. A name without a definition asks the server for
// it, at most ten times, 0.2 s apart.
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Coroutine.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class MainUiManager;
class UILabel;
class UISprite;
class UITexture;
class UIWidget;

class KeywordIconCell : public engine::MonoBehaviour {
public:
    static constexpr int32_t IconRequester = 6408;
    static constexpr int MaxRetries = 10;
    static constexpr float RetryDelay = 0.2f;
    static constexpr std::string_view RetryRoutine = "RetryFill";

    struct FillArgs {
        std::string iconKey;
        std::string text;
        std::string goodsName;
    };

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void Fill(const std::string& iconKey, const std::string& text, const std::string& goodsName);
    engine::Coroutine RetryFill(std::shared_ptr<FillArgs> args);

    engine::Ref<UITexture> Icon;
    engine::Ref<UILabel> TextLabel;
    engine::Ref<UIWidget> FrameWidget;
    engine::Ref<UISprite> EffectSprite;
    engine::Ref<MainUiManager> Owner;
    std::string GoodsName;
    float EffectTimer = 0;
    float EffectInterval = 0.25f;
    bool EffectOn = false;
    int RetryCount = 0;

protected:
    void Start() override;
    void Update() override;
};
