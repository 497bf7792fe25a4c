/*
 * Runs a page of goods slots with a pop-up tip, driven by named messages. Open asks the session
 * for content; ApplyState stores the mode and the entry names, and FillGoods looks those names up
 * among the session's goods templates to fill labels, icons and GoodsIds. OnIconReady handles
 * icons that arrive later. ShowTip relies on GoodsIds and the slots' textures, so it refuses to
 * run before FillGoods, while Update tracks the page's height and decides when the tip closes.
 * Confirm, SendMode, PostRelated and Close report outwards by session request or interface event.
 */
#include "ui/GoodsShowcasePage.h"

#include <utility>

#include "core/GameGlobals.h"
#include "core/loading/DisplayOffsets.h"
#include "platform/base/Text.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/SessionTables.h"
#include "protocol/records/CurrencyNames.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "ui/GoodsIcons.h"

namespace {

// Command texts of the pages that ask for their content by a text command.
std::string_view CommandFor(int32_t id) {
    // Other ids give an empty view, which Open takes as having no text command before it tests for
    // page 130.
    switch (id) {
        case 119: return "sh19";
        case 120: return "sh20";
        case 121: return "sh21";
        case 123: return "sh23";
        case 126: return "sh26";
        default: return {};
    }
}

using base::ReplaceAll;

}  // namespace

void GoodsShowcaseTip::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("RequestClose", &GoodsShowcaseTip::RequestClose);
    table.Add("HoldOpen", &GoodsShowcaseTip::HoldOpen);
}

void GoodsShowcaseTip::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<GoodsShowcaseTip>("GoodsShowcaseTip")
        .Field("anchor", &GoodsShowcaseTip::Anchor)
        .Field("icon", &GoodsShowcaseTip::Icon);
}

void GoodsShowcasePage::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Open", &GoodsShowcasePage::Open);
    table.Add("ApplyState", &GoodsShowcasePage::ApplyState);
    table.Add("FillGoods", &GoodsShowcasePage::FillGoods);
    table.Add("ApplyResult", &GoodsShowcasePage::ApplyResult);
    table.Add("OnIconReady", &GoodsShowcasePage::OnIconReady);
    table.Add("Confirm", &GoodsShowcasePage::Confirm);
    table.Add("SendMode", &GoodsShowcasePage::SendMode);
    table.Add("PostRelated", &GoodsShowcasePage::PostRelated);
    table.Add("Close", &GoodsShowcasePage::Close);
    table.Add("PlayClick", &GoodsShowcasePage::PlayClick);
    table.Add("ShowTip", &GoodsShowcasePage::ShowTip);  // the five slots' buttons, each with its slot
}

void GoodsShowcasePage::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<GoodsShowcasePage>("GoodsShowcasePage")
        .Field("slots", &GoodsShowcasePage::Slots)
        .Field("names", &GoodsShowcasePage::NameLabels)
        .Field("prices", &GoodsShowcasePage::PriceLabels)
        .Field("decorationA", &GoodsShowcasePage::DecorationA)
        .Field("decorationB", &GoodsShowcasePage::DecorationB)
        .Field("decorationSource", &GoodsShowcasePage::DecorationSource)
        .Field("modeLabel", &GoodsShowcasePage::ModeLabel);
    GoodsShowcaseTip::RegisterLayout();
}

std::string GoodsShowcasePage::CleanText(const std::string& text) {
    if (text.empty()) return text;
    // Applied in this order, each pair over the text left by the one before. The "\\n" entry
    // matches a literal backslash followed by n. So "[c][ffd700]Sword[-][/c][sep][tab]5" becomes
    // "Sword", a line break, two spaces and "5".
    static constexpr std::pair<std::string_view, std::string_view> kMarkup[] = {
        {"[url=goods]", ""}, {"[/url]", ""}, {"[sep]", "\n"}, {"[tab]", "  "}, {"[c][ffd700]", ""}, {"\\n", "\n"}, {"[-][/c]", ""},
    };
    std::string out = text;
    for (const auto& [from, to] : kMarkup) ReplaceAll(out, from, to);
    // Comes last, so these replacements see text already stripped of the markup above.
    return DisplayOffsets::TextReplacements.Apply(std::move(out));
}

// Trailing commas are dropped, but empty names in the middle are kept so that later names hold
// their positions: "a,,b,," gives "a", "" and "b", while "," gives no names at all.
std::vector<std::string> GoodsShowcasePage::SplitNames(std::string list) {
    while (!list.empty() && list.back() == ',') list.pop_back();
    std::vector<std::string> names;
    if (list.empty()) return names;
    size_t start = 0;
    for (size_t comma = list.find(','); comma != std::string::npos; comma = list.find(',', start)) {
        names.push_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    names.push_back(list.substr(start));
    return names;
}

std::string GoodsShowcasePage::IconFileName(const InterGoodsTemplate& goods) { return goods_icons::FileName(goods); }

void GoodsShowcasePage::Start() {
    TipTemplate = engine::Resources::Load<engine::Prefab>(TipPath);
    // When no such object exists Anchor stays as it was, and ShowTip counts an unset anchor as
    // height 0.
    if (auto anchor = engine::GameObject::Find(AnchorName)) Anchor = engine::Ref<engine::Transform>(anchor->transform());
    // The baseline for Update, which compares the page's height with it to notice movement.
    LastHeight = transform()->localPosition().y;
}

void GoodsShowcasePage::Open(int32_t pageId) {
    TipAway.Disarm();
    // Discards the names of an earlier page, leaving one empty name per slot until ApplyState
    // brings the real list.
    EntryNames.assign(Slots.size(), std::string());
    auto session = GameGlobals::Session.Get();
    const std::string_view command = CommandFor(pageId);
    if (!command.empty()) {
        if (session) session->SendTextCommand(command, "", CommandTail);
        // This page finds its decorations by child name, replacing what the layout set. A child
        // that is missing leaves an empty reference, which ApplyState skips.
        if (pageId == 123) {
            auto child = [this](std::string_view name) {
                auto t = transform()->Find(name);
                return t ? t->gameObject()->GetComponent<UISprite>() : engine::Ref<UISprite>{};
            };
            DecorationA = child("DecorA");
            DecorationB = child("DecorB");
            DecorationSource = child("DecorSource");
            if (auto label = gameObject()->GetComponentInChildren<UILabel>(true)) label->SetText("");
        }
    } else if (pageId == 130) {
        if (session) session->SendInterfaceListRequest(1);
    }
}

void GoodsShowcasePage::ApplyState(std::shared_ptr<KeyedTable> table) {
    if (!table) return;
    // Kept beyond this call: Confirm chooses the price by it and SendMode sends it.
    Mode = table->Get(PayloadKey::Kind).AsInt32(0);
    struct Look {
        std::string_view a, b, label;
    };
    const Look* look = nullptr;
    static constexpr Look kMode6{"deco_gold_a1", "deco_gold_b", "Gold offer"},
        kMode4{"deco_jade_a", "deco_jade_b", "Jade offer"};
    // Modes other than 6 and 4 leave look null, so the decorations and the mode label stay as they
    // are.
    if (Mode == 6) look = &kMode6;
    else if (Mode == 4) look = &kMode4;
    if (look) {
        for (auto* deco : {DecorationA.get(), DecorationB.get()}) {
            if (!deco) continue;
            // The atlas is set first because the sprite name is looked up in it, and
            // MakePixelPerfect runs last because it takes its size from the chosen sprite.
            if (DecorationSource) deco->SetAtlas(DecorationSource->atlas());
            deco->SetSpriteName(std::string(deco == DecorationA.get() ? look->a : look->b));
            deco->MakePixelPerfect();
        }
        if (ModeLabel) ModeLabel->SetText(std::string(look->label));
    }
    EntryNames = SplitNames(table->Get(PayloadKey::Feature3F97Text).AsText());
    // The page has a slot per entry at most; names beyond the slots are not shown.
    if (EntryNames.size() > Slots.size()) EntryNames.resize(Slots.size());
}

// Bytes that give no texture leave the slot unchanged. Each slot gets a material of its own, so
// setting one slot's texture does not alter another's.
void GoodsShowcasePage::SetSlotTexture(size_t slot, const std::vector<uint8_t>& bytes) {
    if (slot >= Slots.size() || !Slots[slot]) return;
    auto texture = GameGlobals::TextureFromBytes(bytes);
    if (!texture) return;
    auto material = std::make_shared<engine::Material>(IconShader);
    material->SetMainTexture(texture);
    Slots[slot]->SetMaterial(material);
    Slots[slot]->SetMainTexture(texture);
}

void GoodsShowcasePage::FillGoods() {
    // Emptied before the lookup, so a slot whose new icon is not at hand does not go on showing
    // the previous goods.
    for (auto& slot : Slots) {
        if (!slot) continue;
        slot->SetShader(nullptr);
        slot->SetMainTexture(nullptr);
        slot->SetMaterial(nullptr);
    }
    Goods.clear();
    // An id of 0 stands for an entry whose name matched no template.
    GoodsIds.assign(EntryNames.size(), 0);
    // Covers all the slots, not just the named ones: with three names and five slots, the last two
    // get blank labels. Prices start blank and are filled in below on a match.
    for (size_t i = 0; i < Slots.size(); ++i) ShowNameAndPrice(i, i < EntryNames.size() ? EntryNames[i] : std::string(), {});
    GoodsFilled = true;
    auto session = GameGlobals::Session.Get();
    auto templates = session ? session->GoodsTemplates.Get() : nullptr;
    if (!templates) return;
    for (size_t i = 0; i < EntryNames.size(); ++i) {
        // The table's monitor is held for the walk over the templates and taken anew for each
        // entry, so it is released between names.
        std::lock_guard lock(templates->Monitor());
        for (const auto& [id, goods] : *templates) {
            if (!goods || goods->Name.Get() != EntryNames[i]) continue;
            Goods.push_back(goods);
            GoodsIds[i] = goods->Id.Get();
            ShowNameAndPrice(i, EntryNames[i], std::to_string(goods->Price.Get()) + std::string(currency_names::GoldUnit));
            // Without bytes the slot stays bare for now; OnIconReady asks for the image again when
            // it is told the file name.
            if (auto bytes = GameGlobals::Images->GetImageBytes(IconFileName(*goods), IconRequester)) SetSlotTexture(i, *bytes);
        }
    }
}

// The two label lists are checked separately, since either may be shorter than Slots or have gaps.
void GoodsShowcasePage::ShowNameAndPrice(size_t slot, const std::string& name, const std::string& price) {
    if (slot < NameLabels.size() && NameLabels[slot]) NameLabels[slot]->SetText(name);
    if (slot < PriceLabels.size() && PriceLabels[slot]) PriceLabels[slot]->SetText(price);
}

void GoodsShowcasePage::ApplyResult(std::shared_ptr<KeyedTable> table) {
    if (!table) return;
    // An empty notice text shows nothing.
    const std::string notice = table->Get(PayloadKey::Notice3F75B).AsText();
    if (!notice.empty()) GameGlobals::ShowNotice(CleanText(notice));
}

void GoodsShowcasePage::OnIconReady(std::string name) {
    for (size_t k = 0; k < Goods.size(); ++k) {
        // The name must be the full file name that IconFileName builds, such as "icons/00042.png".
        // The loop goes on after a match because several goods may share one icon.
        if (!Goods[k] || IconFileName(*Goods[k]) != name) continue;
        if (auto bytes = GameGlobals::Images->GetImageBytes(name, IconRequester)) SetSlotTexture(k, *bytes);
    }
}

// Clears the references and the flag along with the object, so Update leaves the closed tip alone
// from then on.
void GoodsShowcasePage::DropTip() {
    if (Tip) engine::Object::Destroy(Tip);
    Tip = {};
    TipComponent = {};
    TipOpen = false;
}

void GoodsShowcasePage::ShowTip(int32_t slot) {
    if (!GoodsFilled || slot < 0 || static_cast<size_t>(slot) >= Slots.size()) return;
    // Starts the count of releases afresh, so a count left from an earlier tip cannot close the
    // new one at its first release.
    TipAway.Disarm();
    std::string text;
    // A slot beyond the listed entries looks up id 0.
    const int32_t goodsId = static_cast<size_t>(slot) < GoodsIds.size() ? GoodsIds[static_cast<size_t>(slot)] : 0;
    if (auto session = GameGlobals::Session.Get())
        if (auto templates = session->GoodsTemplates.Get()) {
            // The description is copied into text while the monitor is held; the lock's scope ends
            // before the tip object is built.
            std::lock_guard lock(templates->Monitor());
            for (const auto& [id, goods] : *templates)
                if (goods && goods->Id.Get() == goodsId)
                    text = CleanText(session->BuildGoodsDescription(nullptr, *goods, nullptr, nullptr, false, false, false, 0, -1, 0));
        }
    // At most one tip exists at a time, so the old one goes before the new one is created.
    if (Tip) engine::Object::Destroy(Tip);
    Tip = {};
    TipComponent = {};
    if (!TipTemplate) {
        engine::Debug::LogWarning("goods showcase: the tip " + std::string(TipPath) + " is missing");
        return;
    }
    Tip = engine::Object::Instantiate(TipTemplate);
    if (!Tip) return;
    TipComponent = Tip->GetComponent<GoodsShowcaseTip>();
    if (TipComponent) TipComponent->OwnerHeight = LastHeight;
    Tip->transform()->SetParent(transform(), false);
    // The tip never goes further right than the third slot.
    const size_t column = static_cast<size_t>(slot) < 2 ? static_cast<size_t>(slot) : 2;
    // The slot's place on the page (a slot's widget may sit inside a slot object of its own).
    const float x = column < Slots.size() && Slots[column] ? transform()->InverseTransformPoint(Slots[column]->transform()->position()).x : 0.0f;
    const float anchorY = Anchor ? Anchor->localPosition().y : 0.0f;
    const float tipAnchorY = TipComponent && TipComponent->Anchor ? TipComponent->Anchor->localPosition().y : 0.0f;
    // The tip is a child of the page, so the page's own y is taken off. With the anchor at 120,
    // the tip's anchor at 30 and the page at 20, y is 70; the tip's anchor then lies at 100 on the
    // page, which is 120 once the page's offset is added back. The z of -10 sets the tip apart
    // from the page in depth.
    Tip->transform()->SetLocalPosition({x, anchorY - tipAnchorY - transform()->localPosition().y, -10});
    Tip->transform()->SetLocalScale({1, 1, 1});
    if (TipComponent && TipComponent->Icon && Slots[static_cast<size_t>(slot)]) {
        // Uses the pressed slot and not the limited column: slot 4 places the tip at slot 2 but
        // shows slot 4's own icon.
        TipComponent->Icon->SetMaterial(Slots[static_cast<size_t>(slot)]->material());
        TipComponent->Icon->SetMainTexture(Slots[static_cast<size_t>(slot)]->mainTexture());
    }
    if (auto label = Tip->GetComponentInChildren<UILabel>(true)) label->SetText(text);
    TipOpen = true;
}

void GoodsShowcasePage::Update() {
    const float y = transform()->localPosition().y;
    // Exact comparison is enough here, as it just detects that the height has been changed since
    // it was last stored.
    if (y != LastHeight && TipComponent) {
        LastHeight = y;
        TipComponent->OwnerHeight = LastHeight;
    }
    if (!TipOpen) return;
    // Read before the flag is cleared below. A release in a frame where KeepOpen is set does not
    // count towards closing.
    const bool keepOpen = TipComponent && TipComponent->KeepOpen;
    // The release of the touch that opened the tip arms it; the second one closes it.
    if (TipAway.Due(engine::Input::GetMouseButtonUp(0) && !keepOpen)) {
        TipAway.Disarm();
        DropTip();
        return;
    }
    // A close request wins over KeepOpen. Otherwise KeepOpen lasts for one pass of Update, so it
    // must be set again to hold the tip open longer.
    if (TipComponent && TipComponent->CloseRequested) DropTip();
    else if (TipComponent && TipComponent->KeepOpen) TipComponent->KeepOpen = false;
}

void GoodsShowcasePage::Confirm() {
    auto session = GameGlobals::Session.Get();
    auto player = session ? session->Player.Get() : nullptr;
    // Without a session or player the balance counts as 0.
    const int32_t currency = player ? player->CurrencyB.Get() : 0;
    // The event goes out when the balance covers the price of the present mode; a balance equal to
    // the price is enough. Nothing is deducted here.
    if ((Mode == 6 && currency >= Mode6Price) || (Mode == 4 && currency >= Mode4Price))
        GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(PurchaseEvent, EnvelopeData()));
    // Sent whether or not the purchase event went out.
    SendMode();
}

void GoodsShowcasePage::SendMode() {
    // Without a session the request is dropped silently.
    if (auto session = GameGlobals::Session.Get()) session->SendTabWindowRequest(Mode);
}

void GoodsShowcasePage::PostRelated() { GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(RelatedEvent, EnvelopeData())); }

// Destroys nothing itself: it sends the page's own game object along with the event, leaving the
// receiver to act on it.
void GoodsShowcasePage::Close() {
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(AnnounceEvent, EnvelopeData(std::make_shared<engine::Ref<engine::GameObject>>(gameObject()))));
}

void GoodsShowcasePage::PlayClick() { GameGlobals::PlayClickSound(); }
