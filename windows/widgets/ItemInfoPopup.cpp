/*
 * Shows the description of one item in a main pane and, beside it, up to two worn items to compare
 * it with. Show finds the goods and fills the panes unseen; after a delay LayOut gives them their
 * rough places, Settle fits the frames and moves the popup beside the tapped point, and
 * FadeRoutine reveals it. Without a template Show asks the session for one and RetryRoutine calls
 * it again. Icons not yet in the cache wait in PendingIcons until OnIconReady. Update closes the
 * popup on a release and animates the quality marks.
 */
#include "windows/widgets/ItemInfoPopup.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "core/loading/CachedIcon.h"
#include "core/DirectionUtil.h"
#include "core/GameGlobals.h"
#include "core/loading/ImageCache.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
#include "platform/engine/Physics.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"
#include "ui/MainUiManager.h"
#include "windows/widgets/DrawnBoxes.h"
#include "windows/widgets/PopupCommon.h"
#include "windows/widgets/ManagerParts.h"
#include "windows/widgets/TextFrame.h"
#include "windows/widgets/TipPlacement.h"

namespace {
using manager_parts::InterfaceCameraSize;
using manager_parts::LocalY;
}  // namespace

// ---- Registration

void ItemInfoPopup::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnIconReady", &ItemInfoPopup::OnIconReady);
    table.Add("Close", &ItemInfoPopup::Close);
    table.Add("SendToTarget", &ItemInfoPopup::SendToTarget);
    table.Add("OnBodyPressed", &ItemInfoPopup::OnBodyPressed);
    table.Add("OnClickSound", &ItemInfoPopup::OnClickSound);
}

void ItemInfoPopup::RegisterLayout() {
    auto fields = UILayoutRegistry::AddBehaviour<ItemInfoPopup>("ItemInfoPopup");
    fields.Field("heightTop", &ItemInfoPopup::HeightTop)
        .Field("heightBottom", &ItemInfoPopup::HeightBottom)
        .Field("headerA", &ItemInfoPopup::HeaderA)
        .Field("headerB", &ItemInfoPopup::HeaderB)
        .Field("leftEdge", &ItemInfoPopup::LeftEdge)
        .Field("markedBorder", &ItemInfoPopup::MarkedBorderPath)
        .Field("normalBorder", &ItemInfoPopup::NormalBorderPath)
        .Field("neutralBorder", &ItemInfoPopup::NeutralBorderPath)
        .Field("iconShader", &ItemInfoPopup::IconShader)
        .Field("actionButtons", &ItemInfoPopup::ActionButtons)
        .Field("grid", &ItemInfoPopup::GridRoot)
        .Field("panels", &ItemInfoPopup::Panels);
    // Each pane's parts sit under Pane<n>: Frame (TextFrame with its label and picture), Ring/Border, Mark.
    fields.Requires({"Pane0/Frame", "Pane0/Ring/Border", "Pane0/Mark", "Pane1/Frame", "Pane1/Ring/Border", "Pane1/Mark", "Pane2/Frame",
                     "Pane2/Ring/Border", "Pane2/Mark"});
    // Registered along with the popup, so one call covers both behaviours of this window.
    PopupActionButton::RegisterLayout();
}

void ItemInfoPopup::Awake() {
    FindPanes();
    baseScale_ = transform()->localScale();
}

void ItemInfoPopup::FindPanes() {
    // Awake and Show both call this, and the flag lets only the first call search. A pane whose
    // root is missing then keeps empty references, which is why later code tests the parts before
    // using them.
    if (panesFound_) return;
    panesFound_ = true;
    for (size_t i = 0; i < Panes.size(); ++i) {
        auto root = transform()->Find("Pane" + std::to_string(i));
        if (!root) continue;
        Pane& pane = Panes[i];
        pane.Root = engine::Ref<engine::GameObject>(root->gameObject());
        auto find = [&](const char* name) -> engine::GameObject* {
            auto t = root->Find(name);
            return t ? t->gameObject() : nullptr;
        };
        if (auto* o = find("Frame")) {
            pane.Frame = o->GetComponent<TextFrame>();
            // The frame's picture is the pane's icon: the layout pass installs the texture there.
            if (pane.Frame) {
                pane.Label = pane.Frame->Label;
                if (pane.Frame->Picture) pane.Icon = pane.Frame->Picture->gameObject()->GetComponent<UITexture>();
            }
        }
        if (auto* o = find("Ring/Border")) pane.Border = o->GetComponent<UITexture>();
        if (auto* o = find("Mark")) pane.Mark = o->GetComponent<UISprite>();
    }
}

void ItemInfoPopup::Start() {
    auto manager = GameGlobals::UiRoot ? GameGlobals::UiRoot->GetComponent<MainUiManager>() : engine::Ref<MainUiManager>();
    const auto atlas = ManagerParts::SharedAtlas(manager);
    for (Pane& pane : Panes) {
        if (pane.Mark && atlas) pane.Mark->SetAtlas(atlas);
        if (pane.Label) pane.Label->transform()->SetLocalScale({26, 26, 1});
    }
    // The buttons need the way back to this popup: their OnClick does nothing until Popup is set.
    for (auto& button : ActionButtons)
        if (button) button->Popup = engine::Ref<ItemInfoPopup>(this);
}

void ItemInfoPopup::OnDestroy() {}

// ---- Helpers

std::vector<int32_t> ItemInfoPopup::EquipmentPositions(int32_t goodsId) {
    // The kind is the id without its last four digits: 70012 gives kind 7 and the single position
    // -14. Kinds 5 and 6 have two positions each, so 50001 gives -10 and -11 and two worn items
    // can be compared. Ids of other kinds give an empty list, and nothing is compared.
    const int32_t kind = goodsId / 10000;
    if (kind == 2 || kind == 3 || kind == 4 || (kind >= 7 && kind <= 12)) return {-2 * kind};
    if (kind == 5) return {-10, -11};
    if (kind == 6) return {-12, -13};
    if (kind == 31) return {-62};
    return {};
}

std::string ItemInfoPopup::ConvertDescriptionMarkup(const std::string& text) { return pops::FilterText(text); }

std::string ItemInfoPopup::IconKeyOf(const InterGoodsTemplate& goods) {
    // The result is both the key for the cache and the text OnIconReady compares with, so a change
    // of its form must suit both.
    return std::string(IconKeyPrefix) + NumberFormat::ZeroPad(goods.IconId) + std::string(IconKeySuffixText);
}

std::shared_ptr<engine::Texture> ItemInfoPopup::BorderTexture(const std::string& path) const {
    return path.empty() ? nullptr : engine::Resources::Load<engine::Texture>(path);
}

ItemInfoPopup::Worn ItemInfoPopup::FindWorn(int32_t position) const {
    // Returns the record and its goods together or neither: a record whose template is unknown is
    // dropped again. Callers therefore test the record alone and may then use the goods. The
    // player's lock is released before the templates' lock is taken, so the two are not held at
    // once here.
    Worn worn;
    auto session = pops::Session();
    auto player = session ? session->GetPlayer() : nullptr;
    if (!player) return worn;
    {
        std::lock_guard lock(player->Monitor());
        if (auto* found = player->BagItems.Find(position)) worn.record = *found;
    }
    if (!worn.record) return worn;
    const int32_t id = worn.record->GoodsId.Get();
    auto templates = session->GetGoodsTemplates();
    if (!templates) return {};
    std::lock_guard lock(templates->Monitor());
    if (auto* found = templates->Find(id)) worn.goods = *found;
    if (!worn.goods) worn.record = nullptr;
    return worn;
}

void ItemInfoPopup::SetNote(Pane& pane, int32_t quality) {
    // Quality 1 to 5 picks text 0 to 4. For other values, or a quality that is not to be shown,
    // the old text stays in Note and just the flag is cleared, so readers must test NoteShown
    // first, as Update does.
    if (quality >= 1 && quality <= 5 && pops::QualityShown(quality)) {
        pane.Note = std::string(NoteTexts[static_cast<size_t>(quality - 1)]);
        pane.NoteShown = true;
    } else {
        pane.NoteShown = false;
    }
}

void ItemInfoPopup::SetBorder(Pane& pane, const InterStatRecord* record, int32_t goodsId) {
    // Without a record the pane keeps the neutral border that Show has already set.
    if (!pane.Border || !record) return;
    const int32_t flags = record->Flags.Get();
    const bool marked = (flags & 3) != 0;
    // Either of the two low flag bits marks an item, but equipment needs bit 0. With flags 2 an
    // equipment item gets the normal border and other goods the marked one; with flags 1 both get
    // the marked one.
    const bool equipmentUnbound = InterGoodsTemplate::IsEquipmentId(goodsId) && (flags & 1) == 0;
    pane.Border->SetMainTexture(BorderTexture(!equipmentUnbound && marked ? MarkedBorderPath : NormalBorderPath));
}

std::shared_ptr<engine::Texture> ItemInfoPopup::LoadIcon(size_t index) {
    Pane& pane = Panes[index];
    std::shared_ptr<engine::Texture> texture = cached_icon::Texture(pane.IconKey, IconRequester);
    // Noted under the pane, not under the icon, so two panes that wait for the same icon both get
    // it in OnIconReady.
    if (!texture) PendingIcons[std::string(PaneKeys[index])] = pane.IconKey;
    return texture;
}

// ---- Show

void ItemInfoPopup::Show(std::shared_ptr<InterStatRecord> record, int32_t goodsId, std::string goodsName, int32_t optionA, int32_t optionB) {
    // The goods can be given in three ways: a record wins over an id, and the name counts only
    // without a record and with an id of 0 or less. Calling it again while the popup is open
    // starts over with the new goods.
    FindPanes();
    // A layout or retry left from an earlier call would otherwise run later and put the old goods
    // over the new ones.
    if (fade_.running()) StopCoroutine(fade_);
    if (retry_.running()) StopCoroutine(retry_);
    if (layout_.running()) StopCoroutine(layout_);
    if (Panes[0].Root) Panes[0].Root->transform()->SetLocalPosition({0, 0, 0});
    for (size_t i = 1; i < Panes.size(); ++i)
        if (Panes[i].Root) Panes[i].Root->transform()->SetLocalPosition({-105, -62.8f, -40});
    transform()->SetLocalPosition({0, 62, -200});
    // Settle may have left the popup at a smaller scale, so each showing starts again from the
    // scale read in Awake.
    transform()->SetLocalScale(baseScale_);
    // The tip is laid out unseen and fades in once it stands, also while it waits for its goods.
    SetPanelsVisible(false);
    // The collider takes no room until Settle has measured the drawn frames and sized it to them.
    if (auto body = GetComponent<engine::BoxCollider>()) body->SetSize({0, 0, 0});
    // Taken after the popup is put at its starting place: LayOut compares with it to tell whether
    // a caller has moved the popup in the meantime.
    shownAt_ = transform()->localPosition();
    // A retry answers the same tap as the first call, so it keeps the anchor and the parts to
    // stand clear of. Reading the touch again would take a point that has nothing to do with the
    // request.
    if (!retrying_) {
        keepClear_.clear();
        // A person asked for it by a tap: it stands beside the tapped point.
        auto* parent = transform()->parent().get();
        anchor_ = parent ? tip_place::TouchIn(*parent, gameObject()->layer()) : std::nullopt;
    }
    const auto neutral = BorderTexture(NeutralBorderPath);
    for (Pane& pane : Panes) {
        if (pane.Icon) pane.Icon->SetMaterial(nullptr);
        if (pane.Border) pane.Border->SetMainTexture(neutral);
    }
    IsArmed.Arm();
    KeepOpenOnce = false;
    // Update needs this frame number so that the release of the opening tap does not close the
    // popup at once.
    shownOnFrame_ = engine::Time::frameCount();
    PendingIcons.clear();

    auto session = pops::Session();
    auto templates = session ? session->GetGoodsTemplates() : nullptr;
    const bool byName = !record && goodsId <= 0;
    if (record) {
        goodsId = record->GoodsId.Get();
    } else if (byName) {
        if (goodsName.empty()) {
            engine::Debug::Log(NoGoodsLine);
            return;
        }
        if (templates) {
            std::lock_guard lock(templates->Monitor());
            // Names are compared one by one and the first match is taken; the search runs under
            // the templates' lock, because the table is walked in place.
            for (const auto& [id, goods] : *templates)
                if (goods && goods->Name.Get() == goodsName) {
                    goodsId = goods->Id.Get();
                    break;
                }
        }
    }
    std::shared_ptr<InterGoodsTemplate> goods;
    if (templates && goodsId > 0) {
        std::lock_guard lock(templates->Monitor());
        if (auto* found = templates->Find(goodsId)) goods = *found;
    }
    if (!goods) {
        // Names and ids are counted apart, as in "id:70012" and "name:Ring". A new key starts at
        // 0, and once the limit is reached the popup is hidden rather than waiting on.
        const std::string key = byName ? "name:" + goodsName : "id:" + std::to_string(goodsId);
        int& sent = TemplateRequests[key];
        if (sent >= MaxTemplateRequests) {
            engine::Debug::LogWarning("item information: no template for " + key + " after " + std::to_string(sent) + " requests");
            gameObject()->SetActive(false);
            return;
        }
        // Without a session nothing is sent and nothing counted, so the retries go on until there
        // is one to ask.
        if (session) {
            ++sent;
            if (byName)
                session->SendGoodsCommand(0, goodsName);
            else
                session->SendGoodsCommand(goodsId, "");
        }
        gameObject()->SetActive(true);
        // A search by name passes 0 as its id, so the next Show looks the name up again in the
        // templates that have arrived by then.
        retry_ = StartCoroutine(RetryRoutine({record, byName ? 0 : goodsId, goodsName}));
        return;
    }
    // A success clears the counts of the other goods too, so a later request for any of them has
    // its full number of tries again.
    TemplateRequests.clear();

    Pane& main = Panes[0];
    main.IconKey = IconKeyOf(*goods);
    main.GoodsId = goodsId;
    SetNote(main, goods->Quality.Get());
    std::array<Worn, 2> worn;
    const bool compared = InterGoodsTemplate::IsItemId(goodsId) || InterGoodsTemplate::IsIdFrom120001(goodsId);
    if (compared) {
        const auto positions = EquipmentPositions(goodsId);
        // The order of the positions decides the pane: the first worn item goes to pane 1, the
        // second to pane 2. A position with nothing worn leaves its entry empty.
        for (size_t i = 0; i < positions.size() && i < worn.size(); ++i) worn[i] = FindWorn(positions[i]);
    }
    // True when the first position holds an item and the second does not, as with kinds that have
    // a single position.
    const bool onlyOne = worn[0].record && !worn[1].record;
    const std::string text = session ? session->BuildGoodsDescription(record.get(), *goods, worn[0].record.get(), worn[0].goods.get(),
                                                                      onlyOne, false, false, 0, optionA, optionB)
                                     : std::string();
    if (main.Label) main.Label->SetText(ConvertDescriptionMarkup(text));
    std::array<std::shared_ptr<engine::Texture>, PaneCount> textures;
    textures[0] = LoadIcon(0);
    SetBorder(main, record.get(), goodsId);

    for (size_t i = 0; i < worn.size(); ++i) {
        Pane& pane = Panes[i + 1];
        if (!worn[i].record) {
            // LayOut and Settle read from the panes' active state how many items stand beside the
            // main one, so an unused pane must be switched off here.
            if (pane.Root) pane.Root->SetActive(false);
            continue;
        }
        // The session is not null at this point, since the goods came from its templates; FindWorn
        // vouches for the worn goods. The comparison is turned round here: the worn item is
        // described against the shown one.
        const std::string wornText = session->BuildGoodsDescription(worn[i].record.get(), *worn[i].goods, record.get(), goods.get(), true,
                                                                    false, false, 0, -1, 0);
        if (pane.Label) pane.Label->SetText(ConvertDescriptionMarkup(wornText));
        if (pane.Root) pane.Root->SetActive(true);
        pane.GoodsId = worn[i].goods->Id.Get();
        pane.IconKey = IconKeyOf(*worn[i].goods);
        SetNote(pane, worn[i].goods->Quality.Get());
        textures[i + 1] = LoadIcon(i + 1);
        SetBorder(pane, worn[i].record.get(), pane.GoodsId);
    }
    gameObject()->SetActive(true);
    layout_ = StartCoroutine(LayoutRoutine(textures));
}

engine::Coroutine ItemInfoPopup::RetryRoutine(Retry retry) {
    co_await engine::WaitForSeconds{RetryDelay};
    // The flag stands just for this call, which runs through without a pause. Left set, it would
    // make the next tap reuse the old anchor.
    retrying_ = true;
    Show(retry.record, retry.goodsId, retry.goodsName, 0, 0);
    retrying_ = false;
}

engine::Coroutine ItemInfoPopup::LayoutRoutine(std::array<std::shared_ptr<engine::Texture>, PaneCount> textures) {
    co_await engine::WaitForSeconds{LayoutDelay};
    LayOut(textures);
}

void ItemInfoPopup::PlacePicture(Pane& pane) {
    if (!pane.Frame) return;
    tip_place::PlacePicture(*pane.Frame, pane.Border ? pane.Border->transform() : nullptr, BorderOffset);
}

void ItemInfoPopup::LayOut(const std::array<std::shared_ptr<engine::Texture>, PaneCount>& textures) {
    // Must be read before the label header and the left edge move the popup further down, or the
    // popup's own shift would look like a caller's.
    const auto at = transform()->localPosition();
    const bool untouched = std::fabs(at.x - shownAt_.x) < 0.01f && std::fabs(at.y - shownAt_.y) < 0.01f;
    const int32_t h = static_cast<int32_t>(std::lround(LocalY(HeightTop) - LocalY(HeightBottom)));
    const float header = LocalY(HeaderA) + LocalY(HeaderB);
    const float s = InterfaceCameraSize();
    auto resetPanel = [](const engine::Ref<TextFrame>& frame, float y) {
        if (!frame || !frame->ClipPanel) return;
        auto& panel = *frame->ClipPanel;
        auto range = panel.clipRange();
        range.y = y;
        panel.SetClipRange(range);
        panel.transform()->SetLocalPosition({0, 0, 0});
        if (auto drag = panel.GetComponent<UIScrollPanel>()) {
            // A spring still running from an earlier scroll would pull the panel away from the
            // start position just set.
            drag->DisableSpring();
            drag->SetEnabled(true);
        }
    };
    auto fit = [&](Pane& pane, int32_t height, const std::shared_ptr<engine::Texture>& texture) {
        if (!pane.Frame) return;
        pane.Frame->Height = height;
        pane.Frame->FitToLabel(pane.Label ? pane.Label->lineCount() : 0, texture);
    };
    Pane& main = Panes[0];
    engine::Vector3 mainAt;
    if (main.Frame) main.Frame->Width = 400;
    if (main.Root) {
        const auto p = main.Root->transform()->localPosition();
        // With a height of 800 and a header of 0 the main pane stands at y 400 - 190 = 210. Its x
        // and z stay as Show set them.
        mainAt = {p.x, static_cast<float>(h) / 2 - 190 - header, p.z};
        main.Root->transform()->SetLocalPosition(mainAt);
    }
    fit(main, h, textures[0]);
    // The clip centre follows the camera size: -252 at size 1, and -252 - 37 = -289 at size 1.1.
    const float singleClip = -252 - 370 * (s - 1);
    resetPanel(main.Frame, singleClip);
    const bool first = Panes[1].Root && Panes[1].Root->activeSelf();
    const bool second = Panes[2].Root && Panes[2].Root->activeSelf();
    if (first && !second) {
        // The main frame is 400 wide, so the worn item starts where it ends and shares its height.
        Panes[1].Root->transform()->SetLocalPosition({mainAt.x + 400, mainAt.y, mainAt.z});
        fit(Panes[1], h, textures[1]);
        resetPanel(Panes[1].Frame, singleClip);
    } else if (first && second) {
        // Two worn items share the height: at 800, with a header of 0, they stand at y 170 and
        // -230, half the height apart. Settle later moves the second one up or down to suit the
        // fitted first.
        Panes[1].Root->transform()->SetLocalPosition({mainAt.x + 400, static_cast<float>(h) / 4 - 30 - header, mainAt.z});
        Panes[2].Root->transform()->SetLocalPosition({mainAt.x + 400, -static_cast<float>(h) / 4 - 30 - header, mainAt.z});
        const float doubleClip = -63.2f + 175 * (s - 1);
        for (size_t i = 1; i < 3; ++i) {
            fit(Panes[i], h / 2, textures[i]);
            resetPanel(Panes[i].Frame, doubleClip);
        }
    }
    if (main.Frame) main.Frame->gameObject()->SetActive(true);
    if (fade_.running()) StopCoroutine(fade_);
    fade_ = StartCoroutine(FadeRoutine());
    // The popup follows its label header and never starts left of the left edge.
    auto p = transform()->localPosition();
    if (HeaderA) {
        const auto offset = HeaderA->transform()->localPosition();
        p.x += offset.x;
        p.y += offset.y;
    }
    // With the left edge at x -400 the popup starts at -310 or further right. The correction also
    // puts z back to -200.
    if (LeftEdge && p.x < LeftEdge->transform()->localPosition().x + 90) p = {LeftEdge->transform()->localPosition().x + 90, p.y, -200};
    transform()->SetLocalPosition(p);
    // A caller that placed the tip itself after showing it keeps its place.
    placeBeside_ = anchor_.has_value() && untouched;
    Settle(placeBeside_);
}

void ItemInfoPopup::Settle(bool place) {
    // Fits the frames, then the collider and, if asked to, the place and scale. It runs again when
    // buttons appear or the anchor or the parts to avoid change, so it measures afresh what is
    // active now and relies on the rough places from LayOut.
    const float s = InterfaceCameraSize();
    const bool first = Panes[1].Root && Panes[1].Root->activeSelf();
    const bool second = first && Panes[2].Root && Panes[2].Root->activeSelf();
    const int32_t h = std::max(0, static_cast<int32_t>(std::lround(LocalY(HeightTop) - LocalY(HeightBottom))));
    // Each frame as tall as what it holds: its words, its picture and (the main one) its action buttons.
    auto fit = [&](Pane& pane, int32_t most, float clipShift, const engine::GameObject* extras) {
        if (!pane.Frame) return 0;
        // The frame holds the picture where it stands, not where the frame's layout puts it.
        PlacePicture(pane);
        const int32_t height = tip_place::FittedHeight(*pane.Frame, most, extras);
        tip_place::FitFrame(*pane.Frame, height, clipShift);
        PlacePicture(pane);
        return height;
    };
    fit(Panes[0], h, -370 * (s - 1), GridRoot ? GridRoot->gameObject() : nullptr);
    if (first) {
        const int32_t upper = fit(Panes[1], second ? h / 2 : h, second ? 175 * (s - 1) : -370 * (s - 1), nullptr);
        if (second) {
            // The second worn goods right under the first.
            const auto p = Panes[1].Root->transform()->localPosition();
            // A first pane at y 170 that was fitted to 300 puts the second at 170 - 300 - 4 =
            // -134, which leaves a gap of 4.
            Panes[2].Root->transform()->SetLocalPosition({p.x, p.y - static_cast<float>(upper) - 4, p.z});
            fit(Panes[2], h / 2, 175 * (s - 1), nullptr);
        }
    }
    // Presses on the tip are the tip's, and only where it is drawn: a tap beside it is a tap outside.
    std::optional<tip_place::Box> drawn;
    auto join = [&](const engine::Transform& space, const Pane& pane) {
        if (!pane.Frame || !pane.Root || !pane.Root->activeSelf()) return;
        if (auto box = tip_place::FrameBox(*pane.Frame, space)) drawn = drawn ? drawn->Joined(*box) : *box;
    };
    for (const Pane& pane : Panes) join(*transform(), pane);
    if (auto body = GetComponent<engine::BoxCollider>(); body && drawn) {
        // The box is measured in the popup's own space, so the scale and shift applied below carry
        // the collider along. Frames from -200 to 600 give the centre 200 and the width 800.
        body->SetCenter({(drawn->left + drawn->right) / 2, (drawn->bottom + drawn->top) / 2, 0});
        body->SetSize({drawn->right - drawn->left, drawn->top - drawn->bottom, 1});
    }
    auto* parent = transform()->parent().get();
    // Frames and collider are finished by now; without a wish to place it, a parent or an anchor
    // the popup stays where it is.
    if (!place || !parent || !anchor_) return;
    const auto screen = tip_place::ScreenIn(*parent, gameObject()->layer());
    if (!screen) return;
    auto closes = tip_place::CloseBoxes(*parent, gameObject());
    // The part the tip was asked for from (the tapped cell with its words): it stands beside the whole of it.
    std::optional<tip_place::Box> pressed;
    for (const auto& part : keepClear_) {
        if (!part || !part->activeInHierarchy()) continue;
        std::optional<tip_place::Box> box;
        for (const auto& b : drawn::OfSubtree(*part, drawn::Shown::InSight, parent)) box = box ? box->Joined(b) : b;
        if (!box) continue;
        closes.push_back(*box);
        // The anchor is widened to a square of one unit for the test. The first part that holds it
        // becomes the pressed one; further parts are still kept clear.
        if (!pressed && box->Crosses({anchor_->x - 0.5f, anchor_->x + 0.5f, anchor_->y - 0.5f, anchor_->y + 0.5f})) pressed = box;
    }
    const engine::Vector3 origin = transform()->localPosition();
    // With the worn goods beside it the tip is as wide as the screen: where it cannot stand clear of a
    // close as it is, it stands a little smaller.
    const auto scales = keepClear_.empty() ? std::span<const float>(tip_place::SmallerScales) : std::span<const float>(tip_place::RoomScales);
    for (const float scale : scales) {
        // Each try starts from the same origin, since the shift is worked out from the frames as
        // they stand there. Without this the shifts of failed tries would add up.
        transform()->SetLocalPosition(origin);
        transform()->SetLocalScale({baseScale_.x * scale, baseScale_.y * scale, baseScale_.z});
        // The frames are measured again, now in the parent's space, where the screen, the anchor
        // and the boxes to avoid are given and where the scale just set counts.
        drawn.reset();
        for (const Pane& pane : Panes) join(*parent, pane);
        if (!drawn) return;
        const tip_place::Placement placed = pressed ? tip_place::Beside(*drawn, *pressed, *screen, closes, PressedGap)
                                                    : tip_place::Beside(*drawn, *anchor_, *screen, closes);
        transform()->SetLocalPosition({origin.x + placed.shift.x, origin.y + placed.shift.y, origin.z});
        // The first scale that stands clear wins. If none does, the popup keeps the place found
        // for the last one.
        if (placed.clear) return;
    }
}

engine::Coroutine ItemInfoPopup::FadeRoutine() {
    co_await engine::WaitForSeconds{FadeDelay};
    SetPanelsVisible(true);
}

void ItemInfoPopup::SetPanelsVisible(bool shown) {
    for (auto& panel : Panels)
        if (panel) panel->SetAlpha(shown ? 1.0f : 0.0f);
    for (Pane& pane : Panes) {
        if (!pane.Frame || !pane.Frame->ClipPanel) continue;
        auto* object = pane.Frame->ClipPanel->gameObject();
        // The clip panel ends active whether the popup is shown or not; what hides the popup is
        // the alpha set above.
        object->SetActive(false);
        object->SetActive(true);
    }
    // Unseen, it takes no press until it is drawn again.
    if (!shown) pressHold_.Follow(*gameObject(), false);
}

void ItemInfoPopup::LateUpdate() { pressHold_.Follow(*gameObject(), RevealHold::Drawn(Panels)); }

// ---- Icons, taps, marks, actions

void ItemInfoPopup::StandBeside(engine::Vector3 world) {
    auto* parent = transform()->parent().get();
    if (!parent) return;
    // Settle compares the anchor with boxes in the parent's space, so the world point is converted
    // before it is kept.
    const engine::Vector3 at = parent->InverseTransformPoint(world);
    anchor_ = engine::Vector2{at.x, at.y};
    // Already standing: it moves there now; otherwise its layout puts it there.
    if (gameObject()->activeSelf() && !layout_.running() && !retry_.running()) {
        placeBeside_ = true;
        Settle(true);
    }
}

void ItemInfoPopup::KeepClearOf(std::vector<engine::Ref<engine::GameObject>> parts) {
    // To be called after Show, which empties this list unless it runs as a retry. While a layout
    // or retry is pending the list is just stored, and the coming layout uses it.
    keepClear_ = std::move(parts);
    if (gameObject()->activeSelf() && !layout_.running() && !retry_.running()) Settle(placeBeside_);
}

void ItemInfoPopup::OnIconReady(std::string iconKey) {
    for (auto it = PendingIcons.begin(); it != PendingIcons.end();) {
        if (it->second != iconKey) {
            ++it;
            continue;
        }
        size_t index = 0;
        while (index < PaneKeys.size() && PaneKeys[index] != it->first) ++index;
        // Erased before the checks below, so the entry goes even if the pane has no icon or the
        // texture is missing after all. The pane index is taken first because it comes from the
        // entry's key.
        it = PendingIcons.erase(it);
        if (index >= Panes.size() || !Panes[index].Icon) continue;
        auto texture = cached_icon::Texture(iconKey, IconRequester);
        if (!texture) continue;
                auto material = cached_icon::MaterialOf(texture, IconShader);
        Panes[index].Icon->SetMaterial(material);
        Panes[index].Icon->gameObject()->SetActive(true);
    }
}

void ItemInfoPopup::Close() {
    ActionTarget = {};
    // ActionsRoutine only switches buttons on, so they are switched off here; otherwise the next
    // item would show the actions of this one.
    for (auto& button : ActionButtons)
        if (button) button->gameObject()->SetActive(false);
    SetPanelsVisible(false);
    for (Pane& pane : Panes) {
        if (pane.Icon) pane.Icon->gameObject()->SetActive(false);
        pane.IconKey.clear();
        pane.GoodsId = 0;
    }
    IsArmed.Disarm();
    gameObject()->SetActive(false);
}

// A press on the popup comes before its release, and Update uses the flag up on that release
// instead of closing.
void ItemInfoPopup::OnBodyPressed() { KeepOpenOnce = true; }

void ItemInfoPopup::OnClickSound() { GameGlobals::PlayClickSound(); }

void ItemInfoPopup::Update() {
    const bool released = engine::Input::GetMouseButtonUp(0);
    if (released && engine::Time::frameCount() == shownOnFrame_) {
        // The release of the tap that asked for the tip: what a caller's keep-open flag was for.
        KeepOpenOnce = false;
    } else if (IsArmed.Due(released)) {
        if (KeepOpenOnce)
            KeepOpenOnce = false;
        else
            Close();
        // Close has switched the object off, so the marks are left alone for the rest of this
        // frame.
        if (!gameObject()->activeSelf()) return;
    }
    MarkTimer += engine::Time::deltaTime();
    if (MarkTimer < MarkInterval) return;
    MarkTimer = 0;
    for (Pane& pane : Panes) {
        if (!pane.Mark) continue;
        if (!pane.NoteShown) {
            pane.Mark->gameObject()->SetActive(false);
            continue;
        }
        const auto at = pane.Icon ? pane.Icon->transform()->localPosition() : engine::Vector3{};
        // The mark follows the icon, whose place changes when the frame is fitted, and stands in
        // front of it at z -5.
        pane.Mark->transform()->SetLocalPosition({at.x, at.y, -5});
        pane.Mark->SetSpriteName(pane.Note + std::string(MarkInfix) + std::to_string(MarkFrame));
        pane.Mark->SetColor({1, 1, 1, 0.5f});
        pane.Mark->gameObject()->SetActive(true);
    }
    // One frame number serves the three panes, so their marks move in step: 0, 1, 2, 3 and back to
    // 0.
    if (++MarkFrame > 3) MarkFrame = 0;
}

void ItemInfoPopup::ShowActions(std::map<std::string, std::string> actions, engine::Ref<engine::GameObject> target) {
    // An empty list or a missing target changes nothing, so a target set earlier stays. The map's
    // keys are the names of the button objects and its values the messages they send.
    if (actions.empty() || !target) return;
    ActionTarget = std::move(target);
    StartCoroutine(ActionsRoutine(std::move(actions)));
}

engine::Coroutine ItemInfoPopup::ActionsRoutine(std::map<std::string, std::string> actions) {
    co_await engine::WaitForSeconds{ActionsDelay};
    if (!GridRoot) co_return;
    auto* grid = GridRoot->transform();
    grid->SetLocalPosition({-154.11f, -140, 0});
    for (auto& button : ActionButtons) {
        if (!button) continue;
        auto found = actions.find(button->gameObject()->name());
        if (found == actions.end()) continue;
        const auto p = grid->localPosition();
        // The grid starts at y -140; the first matching button moves it to 0 and each further one
        // raises it by 20, so three buttons end at 40.
        grid->SetLocalPosition(p.y < -20 ? engine::Vector3{-154.11f, 0, 0} : engine::Vector3{p.x, p.y + 20, p.z});
        button->Message = found->second;
        button->gameObject()->SetActive(true);
    }
    // Laid out after the loop, when the buttons to be shown are active and the grid's own place is
    // final.
    GridRoot->Reposition();
    // The buttons are the tip's too: it grows to hold them.
    Settle(placeBeside_);
}

void ItemInfoPopup::SendToTarget(std::string message) {
    // Close clears the target, so a button message that comes later goes nowhere.
    if (ActionTarget) ActionTarget->SendMessage(message);
}

void PopupActionButton::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnClick", &PopupActionButton::OnClick);
}

void PopupActionButton::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<PopupActionButton>("PopupActionButton").Field("message", &PopupActionButton::Message);
}

void PopupActionButton::OnPress(bool pressed) {
    // Acts on the press and not on the release: a release can close the popup, which clears the
    // target before the message is sent.
    if (pressed) OnClick();
}

void PopupActionButton::OnClick() {
    if (Popup) Popup->SendToTarget(Message);
}
