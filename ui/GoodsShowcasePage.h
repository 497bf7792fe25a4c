#pragma once
// A server-driven page of up to five goods slots (windows 19 and 20): it asks for its content when it
// opens, matches the goods names of the state reply with the session's goods definitions, shows their
// icons, and shows a tip with a goods description next to a touched slot.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "ui/TapAway.h"

class InterGoodsTemplate;
class KeyedTable;
class UILabel;
class UISprite;
class UITexture;
namespace engine {
class Prefab;
class Shader;
}  // namespace engine

// The tip a showcase page opens: it places itself from the page's height and says when it wants to
// close or to stay open.
class GoodsShowcaseTip : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    void RequestClose() { CloseRequested = true; }
    void HoldOpen() { KeepOpen = true; }

    engine::Ref<engine::Transform> Anchor;
    engine::Ref<UITexture> Icon;
    float OwnerHeight = 0;
    bool CloseRequested = false;
    bool KeepOpen = false;
};

class GoodsShowcasePage : public engine::MonoBehaviour {
public:
    static constexpr int32_t IconRequester = 4150;
    static constexpr int32_t RelatedEvent = 0x1702;
    static constexpr int32_t AnnounceEvent = 0x3000;
    static constexpr int32_t PurchaseEvent = 0x1011;
    static constexpr std::string_view TipPath = "Layouts/GoodsShowcaseTip";
    static constexpr std::string_view AnchorName = "TipAnchor";
    static constexpr std::string_view CommandTail = "gsp";
    static constexpr int32_t Mode6Price = 4500;
    static constexpr int32_t Mode4Price = 10800;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    // Markup cleanup and then the shared replacement pairs.
    static std::string CleanText(const std::string& text);
    // The names of a comma-separated list, trailing commas dropped.
    static std::vector<std::string> SplitNames(std::string list);
    static std::string IconFileName(const InterGoodsTemplate& goods);

    void Open(int32_t pageId);
    void ApplyState(std::shared_ptr<KeyedTable> table);
    void FillGoods();
    void ApplyResult(std::shared_ptr<KeyedTable> table);
    void OnIconReady(std::string name);
    void ShowTip(int32_t slot);
    void Confirm();
    void SendMode();
    void PostRelated();
    void Close();
    void PlayClick();

    std::vector<std::shared_ptr<InterGoodsTemplate>> Goods;
    std::shared_ptr<engine::Prefab> TipTemplate;
    std::shared_ptr<engine::Shader> IconShader;
    std::vector<engine::Ref<UITexture>> Slots;
    // Under each slot: the goods' name and its price, so that a slot says what it offers without a tip.
    std::vector<engine::Ref<UILabel>> NameLabels;
    std::vector<engine::Ref<UILabel>> PriceLabels;
    std::vector<std::string> EntryNames;
    std::vector<int32_t> GoodsIds;
    bool GoodsFilled = false;
    engine::Ref<engine::GameObject> Tip;
    engine::Ref<GoodsShowcaseTip> TipComponent;
    engine::Ref<engine::Transform> Anchor;
    engine::Ref<UISprite> DecorationA;
    engine::Ref<UISprite> DecorationB;
    engine::Ref<UISprite> DecorationSource;
    engine::Ref<UILabel> ModeLabel;
    int32_t Mode = 0;
    TapAway TipAway;
    bool TipOpen = false;
    float LastHeight = 0;

protected:
    void Start() override;
    void Update() override;

private:
    void SetSlotTexture(size_t slot, const std::vector<uint8_t>& bytes);
    void DropTip();
    void ShowNameAndPrice(size_t slot, const std::string& name, const std::string& price);
};
