#pragma once
// One goods cell of the cost action window's lists: picture with a loading spinner, name, price with its
// currency sprite, an optional mark, a remaining count in list mode and the animated quality effect.
// A name without a definition asks the server for it and fills the cell again 0.2 s later, at most ten
// times.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Coroutine.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class InterGoods;
class MainUiManager;
class UILabel;
class UISprite;
class UITexture;

class GoodsEntryCell : public engine::MonoBehaviour {
public:
    static constexpr int32_t IconRequester = 1040;
    static constexpr int MaxRetries = 10;
    static constexpr float RetryDelay = 0.2f;
    static constexpr std::string_view RetryRoutine = "RetryFill";
    static constexpr std::string_view RemovedNameText = "[bind]";
    // What a list's cell says of its remaining count ("5 left").
    static constexpr std::string_view LeftText = " left";
    static constexpr std::string_view SoldOutText = "Sold out";
    // Currency sprites A (list prices, paid in the shop's extra balance, whose coin the list shows beside
    // it), B (kinds 1 and 2) and C (kinds 0 and 3); B and C are the quantity dialog's too.
    static constexpr std::string_view CurrencySpriteA = "coin_extra";
    static constexpr std::string_view CurrencySpriteB = "icon_4";
    static constexpr std::string_view CurrencySpriteC = "icon_3";

    struct FillArgs {
        std::string name;
        int32_t price = 0;
        int32_t kind = 0;
        std::string iconKey;
        bool mark = false;
        bool listMode = false;
        int32_t number = 0;
    };

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void Fill(const std::string& name, int32_t price, int32_t kind, const std::string& iconKey, bool mark, bool listMode,
              int32_t number, std::shared_ptr<InterGoods> entry);
    void Release();
    void OnClick();
    engine::Coroutine RetryFill(std::shared_ptr<FillArgs> args);
    static std::string CountText(int32_t count);

    engine::Ref<UILabel> NameLabel;
    engine::Ref<UILabel> PriceLabel;
    engine::Ref<UITexture> Picture;
    std::string IconKey;
    engine::Ref<engine::GameObject> MarkObject;
    engine::Ref<engine::GameObject> KindBadge;
    engine::Ref<engine::GameObject> NumberObject;
    engine::Ref<UILabel> NumberLabel;
    engine::Ref<UISprite> CurrencySprite;
    std::string GoodsName;
    engine::Ref<engine::GameObject> ButtonHolder;
    engine::Ref<engine::GameObject> PriceGroup;
    engine::Ref<MainUiManager> Manager;
    engine::Ref<UISprite> EffectSprite;
    engine::Ref<engine::GameObject> Spinner;
    std::shared_ptr<InterGoods> Entry;
    int32_t Price = 0;
    int32_t CurrencyKind = 0;
    bool Mark = false;
    int32_t Number = 0;
    bool EffectOn = false;
    int RetryCount = 0;
    float EffectTimer = 0;
    float EffectInterval = 0.25f;

protected:
    void Start() override;
    void Update() override;

private:
    void FindManager();
};
