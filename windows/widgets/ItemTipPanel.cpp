/*
 * Draws an item tip from stretched frame pieces, makes it as tall as its picture or words need,
 * and keeps it inside the camera's view. ShowAt is the full entry: it looks up the quality, picks
 * the mark, parents and places the tip, then pushes it back on screen. Start measures the first
 * height and lays the pieces out; from then on Update compares the words with the height and lays
 * out again when they differ. Quality comes from the session's goods table by name, and a missing
 * template is requested and looked up again by a chain of Retry coroutines.
 */
#include "windows/widgets/ItemTipPanel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterStatRecord.h"
#include "ui/MainUiManager.h"
#include "windows/widgets/PopupCommon.h"

namespace {
constexpr std::string_view MarkTextureAPath = "Textures/tip_mark_bound";
constexpr std::string_view MarkTextureBPath = "Textures/tip_mark_free";

// Parts that the layout did not supply are skipped, so LayOut can name each piece without testing
// it.
void Place(const engine::Ref<UIWidget>& w, engine::Vector3 at) {
    if (w) w->transform()->SetLocalPosition(at);
}
void Scale(const engine::Ref<UIWidget>& w, engine::Vector3 s) {
    if (w) w->transform()->SetLocalScale(s);
}
}  // namespace

void ItemTipPanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnCloseClicked", &ItemTipPanel::OnCloseClicked);
    table.Add("OnPanelPressed", &ItemTipPanel::OnPanelPressed);
}

void ItemTipPanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<ItemTipPanel>("ItemTipPanel")
        .Field("centre", &ItemTipPanel::Centre)
        .Field("bottomEdge", &ItemTipPanel::BottomEdge)
        .Field("bottomLeft", &ItemTipPanel::BottomLeft)
        .Field("leftEdge", &ItemTipPanel::LeftEdge)
        .Field("topLeft", &ItemTipPanel::TopLeft)
        .Field("bottomRight", &ItemTipPanel::BottomRight)
        .Field("rightEdge", &ItemTipPanel::RightEdge)
        .Field("topRight", &ItemTipPanel::TopRight)
        .Field("topEdge", &ItemTipPanel::TopEdge)
        .Field("topWidget", &ItemTipPanel::TopWidget)
        .Field("qualityFrame", &ItemTipPanel::QualityFrame)
        .Field("clipPanel", &ItemTipPanel::ClipPanel)
        .Field("picture", &ItemTipPanel::Picture)
        .Field("mark", &ItemTipPanel::Mark)
        .Field("secondBackground", &ItemTipPanel::SecondBackground)
        .Requires({std::string(AnchorAName), std::string(AnchorBName), std::string(AnchorCName)});
}

void ItemTipPanel::Start() {
    CloseRequested = false;
    Pressed = false;
    Width = 400;
    auto find = [this](std::string_view name) {
        auto t = transform()->Find(name);
        return t ? engine::Ref<engine::Transform>(t) : engine::Ref<engine::Transform>();
    };
    AnchorA = find(AnchorAName);
    AnchorB = find(AnchorBName);
    AnchorC = find(AnchorCName);
    if (!TextureA) TextureA = engine::Resources::Load<engine::Texture>(MarkTextureAPath);
    if (!TextureB) TextureB = engine::Resources::Load<engine::Texture>(MarkTextureBPath);
    // The first height is the distance between the two marks, cut to whole units; without both
    // marks it is 0 until FitToWords sets one.
    Height = AnchorA && AnchorB ? std::abs(static_cast<int>(AnchorB->localPosition().y - AnchorA->localPosition().y)) : 0;
    if (ClipPanel) Words = ClipPanel->GetComponentInChildren<UILabel>(true);
    // Needed before FitToWords, which returns without laying anything out when the height already
    // fits. It also sets the words' line width, on which their printed height depends.
    LayOut();
    FitToWords();
}

// Everything hangs from o, the frame's top left corner, with x running right and y running down
// into negatives. With o at 0,0, a width of 400 and a height of 200, the left edge stands at y
// -100 and is 150 tall, the top edge at x 200 and is 350 wide; the 50 taken off leaves 25 at each
// end for the corner pieces.
void ItemTipPanel::LayOut() {
    const float W = static_cast<float>(Width), H = static_cast<float>(Height);
    const int halfW = Width / 2, halfH = Height / 2;
    const engine::Vector3 o = Centre ? Centre->transform()->localPosition() : engine::Vector3{};
    Scale(Centre, {W, H, 1});
    Scale(SecondBackground, {W, H, 1});
    Place(LeftEdge, {o.x, o.y - static_cast<float>(halfH), -2});
    Scale(LeftEdge, {50, H - 50, 1});
    Place(BottomLeft, {o.x, o.y - H, -2});
    Place(TopLeft, {o.x, o.y, -2});
    Scale(RightEdge, {50, H - 50, 1});
    Place(RightEdge, {o.x + W, o.y - static_cast<float>(halfH), -1});
    Place(BottomRight, {o.x + W, o.y - H, -2});
    Place(TopRight, {o.x + W, o.y, -2});
    Place(TopEdge, {o.x + static_cast<float>(halfW), o.y, -1});
    Scale(TopEdge, {W - 50, 50, 0});
    Place(BottomEdge, {o.x + static_cast<float>(halfW), o.y - H, -1});
    Scale(BottomEdge, {W - 50, 50, 0});
    // The clip range is a middle point and a size: for o at 0,0 and 400 by 200 it is 200, -100,
    // 400, 189.
    if (ClipPanel) ClipPanel->SetClipRange({W / 2 + o.x, -(H / 2 - o.y), W, H - 11});
    // The picture in the frame's top-left corner, its middle PictureInset in from the corner, the bound
    // mark on its corner; the words beside it, under the close.
    const float half = PictureSize / 2;
    const engine::Vector3 picture{o.x + PictureInset - half, o.y - PictureInset + half, -5};
    Place(Picture, picture);
    Scale(Picture, {PictureSize, PictureSize, 1});
    if (QualityFrame) QualityFrame->transform()->SetLocalPosition({picture.x - 3, picture.y + 3, -6});
    if (Mark) Mark->transform()->SetLocalPosition({picture.x + 20, picture.y - 20, -6});
    if (Words) {
        const auto at = Words->transform()->localPosition();
        const float left = picture.x + PictureSize + WordsInset;
        Words->transform()->SetLocalPosition({left, o.y - WordsTop, at.z});
        // The line ends WordsInset short of the frame's right side, and never goes below zero when
        // the frame is too narrow for the picture and both insets.
        Words->SetLineWidth(std::max(0, static_cast<int>(o.x + W - WordsInset - left)));
    }
}

// Cheap enough to run from every Update, since an unchanged height returns at once. Missing or
// empty words count as no height, which leaves the picture to decide. The result is rounded up so
// that a fraction of a line is not lost.
void ItemTipPanel::FitToWords() {
    // As tall as the picture or the words beside it, whichever reaches lower, with a margin; the frame
    // keeps its top.
    const float words = Words && !Words->text().empty() ? Words->printedSize().y : 0.0f;
    const float picture = PictureInset + PictureSize / 2;
    const int fitted = static_cast<int>(std::ceil(std::max(picture, WordsTop + words) + WordsInset));
    if (fitted == Height) return;
    Height = fitted;
    if (AnchorA && AnchorB) {
        const auto b = AnchorB->localPosition();
        // KeepOnScreen reads the height from the marks and not from Height, so the lower mark has
        // to move with it: an upper mark at y 30 and a height of 240 put it at -210.
        AnchorB->SetLocalPosition({b.x, AnchorA->localPosition().y - static_cast<float>(Height), b.z});
    }
    LayOut();
    // A frame that grew downwards may now reach past the screen's lower border.
    KeepOnScreen();
}

void ItemTipPanel::Update() {
    // Checked again here because the words can change after Start.
    FitToWords();
    if (FrameAnimating && QualityFrame) {
        if (FrameTimer < FrameInterval) {
            FrameTimer += engine::Time::deltaTime();
        } else {
            FrameTimer = 0;
            QualityFrame->SetSpriteName(NextFrameName(QualityFrame->spriteName()));
        }
    }
}

// Takes the number after the first underscore, adds one and wraps after 3: a tail of "2" gives 3,
// a tail of "3" gives 0. A tail that is not wholly a number, or a name without an underscore,
// counts as 0 and so gives 1.
std::string ItemTipPanel::NextFrameName(const std::string& name) {
    const size_t cut = name.find('_');
    int n = 0;
    if (cut != std::string::npos) {
        const char* first = name.data() + cut + 1;
        const char* last = name.data() + name.size();
        auto [ptr, ec] = std::from_chars(first, last, n);
        if (ec != std::errc() || ptr != last) n = 0;
    }
    n += 1;
    if (n > 3) n = 0;
    return name.substr(0, cut) + std::string(FrameStepInfix) + std::to_string(n);
}

// Writes quality only when it returns true. No session, no table and no template of that name all
// give false, so the caller treats them alike and tries again later. The table stays locked during
// the scan.
bool ItemTipPanel::FindQuality(const std::string& name, int& quality) const {
    auto session = pops::Session();
    auto goods = session ? session->GetGoodsTemplates() : nullptr;
    if (!goods) return false;
    std::lock_guard lock(goods->Monitor());
    for (const auto& [id, t] : *goods)
        if (t && t->Name.Get() == name) {
            quality = t->Quality;
            return true;
        }
    return false;
}

void ItemTipPanel::ShowFrame(int quality) {
    if (!QualityFrame) return;
    const bool shown = pops::QualityShown(quality);
    QualityFrame->gameObject()->SetActive(shown);
    // Quality counts from 1 and the sprite table from 0, so quality 1 takes the first entry.
    if (!shown) return;
    // The frame sprites live in the tip's own atlas.
    QualityFrame->SetSpriteName(std::string(FrameSprites[static_cast<size_t>(quality - 1)]));
}

void ItemTipPanel::ShowAt(const InterStatRecord& record, std::string name, engine::Transform& parent, engine::Vector3 point,
                          const engine::Transform* anchor, float z) {
    ShowItem(std::move(name));
    SetFrameKind(record);
    engine::Transform* tip = transform();
    tip->SetParent(&parent, false);
    // The world point settles just the sideways place; the next steps replace y and z in the
    // parent's space. Taking off the centre's own offset brings the frame's top to the anchor's
    // height: an anchor at 120 and a centre at 20 put the tip at 100. With no anchor the top lies
    // at the parent's zero.
    tip->SetPosition(point);
    const float anchorY = anchor ? anchor->localPosition().y : 0.0f;
    const float centreY = Centre ? Centre->transform()->localPosition().y : 0.0f;
    tip->SetLocalPosition({tip->localPosition().x, anchorY - centreY, z});
    tip->SetLocalScale({1, 1, 1});
    // Last, because it measures the tip with its final parent, position and scale.
    KeepOnScreen();
}

void ItemTipPanel::KeepOnScreen() {
    engine::Camera* camera = UICamera::MainCamera();
    if (!camera || !Centre) return;
    // The frame as the start layout draws it: the centre piece's corner O, width by the height between
    // the two marks, and the 50 thick edge pieces centred on its border.
    auto mark = [this](std::string_view name) { return transform()->Find(name).get(); };
    // Looked up by name here and not taken from AnchorA and AnchorB, which Start fills, so the
    // measurement does not depend on Start having run.
    const engine::Transform* a = mark(AnchorAName);
    const engine::Transform* b = mark(AnchorBName);
    const float h = a && b ? std::fabs(std::trunc(b->localPosition().y - a->localPosition().y)) : 0.0f;
    constexpr float edge = 25;
    const engine::Vector3 o = Centre->transform()->localPosition();
    engine::Transform* tip = transform();
    const engine::Vector3 lo = camera->WorldToScreenPoint(tip->TransformPoint({o.x - edge, o.y - h - edge, 0}));
    const engine::Vector3 hi = camera->WorldToScreenPoint(tip->TransformPoint({o.x + static_cast<float>(Width) + edge, o.y + edge, 0}));
    const float width = camera->pixelWidth(), height = camera->pixelHeight();
    const float left = std::min(lo.x, hi.x), right = std::max(lo.x, hi.x);
    const float bottom = std::min(lo.y, hi.y), top = std::max(lo.y, hi.y);
    // The far side first: a frame larger than the screen keeps its top left corner in view.
    float dx = 0, dy = 0;
    // On a screen 1280 wide, a frame from 850 to 1300 moves by -20. One from 10 to 1400 would
    // first move by -120, but that puts its left side at -110, so the second test makes it -10 and
    // the left side lands on 0. Upwards and downwards work alike, with the top winning.
    if (right > width) dx = width - right;
    if (left + dx < 0) dx = -left;
    if (bottom < 0) dy = -bottom;
    if (top + dy > height) dy = height - top;
    if (dx == 0 && dy == 0) return;
    const engine::Vector3 from = camera->WorldToScreenPoint(tip->position());
    // The shift is in pixels, so the tip's origin goes to screen space and back at its own depth.
    // The local z is put back afterwards, since it sets the tip's layer among its siblings.
    const engine::Vector3 to = camera->ScreenToWorldPoint({from.x + dx, from.y + dy, from.z});
    const float z = tip->localPosition().z;
    tip->SetPosition(to);
    const engine::Vector3 at = tip->localPosition();
    tip->SetLocalPosition({at.x, at.y, z});
}

void ItemTipPanel::ShowIcon(UIWidget& picture, std::shared_ptr<engine::Material> material) {
    // Read before the material is moved away on the next line. A picture without a texture is
    // switched off.
    const bool drawn = material && material->mainTexture();
    picture.SetMaterial(std::move(material));
    picture.gameObject()->SetActive(drawn);
}

void ItemTipPanel::ShowItem(std::string name) {
    if (QualityFrame) QualityFrame->gameObject()->SetActive(false);
    if (GameGlobals::UiRoot) Manager = GameGlobals::UiRoot->GetComponent<MainUiManager>();
    int quality = 0;
    if (!FindQuality(name, quality)) {
        // ShowItem and Retry draw on the same count, and an attempt counts even when there is no
        // session to send it, so the chain ends after MaxFetches.
        if (FetchCount < MaxFetches) {
            ++FetchCount;
            if (auto session = pops::Session()) session->SendGoodsCommand(0, name);
            // Drops a retry still waiting for an earlier name, which could otherwise put that
            // item's frame on this tip.
            StopAllCoroutines();
            StartCoroutine(Retry(name));
        }
        return;
    }
    ShowFrame(quality);
    FrameAnimating = pops::QualityShown(quality);
}

// The name is taken by value because it must outlive the wait. Each run looks once and, if the
// template is still missing, requests it again, starts its successor and ends.
engine::Coroutine ItemTipPanel::Retry(std::string name) {
    co_await engine::WaitForSeconds{0.5f};
    int quality = 0;
    if (FindQuality(name, quality)) {
        // A frame found by a retry is shown still.
        ShowFrame(quality);
        co_return;
    }
    if (FetchCount < MaxFetches) {
        ++FetchCount;
        if (auto session = pops::Session()) session->SendGoodsCommand(0, name);
        StartCoroutine(Retry(name));
    }
}

void ItemTipPanel::SetFrameKind(const InterStatRecord& record) {
    if (!Mark) return;
    const int32_t flags = record.Flags;
    // Bit 1 of the flags gives texture A for any goods, bit 2 just for goods that are not
    // equipment. Flags of 2 therefore give B on equipment and A on other goods.
    const bool a = (flags & 1) != 0 || (!InterGoodsTemplate::IsEquipmentId(record.GoodsId) && (flags & 2) != 0);
    Mark->SetMainTexture(a ? TextureA : TextureB);
}

// A tip shown for an item link removes itself and clears the shared flag first, so the next close
// is not taken for a link's. Otherwise the tip stays and merely records the request in
// CloseRequested.
void ItemTipPanel::OnCloseClicked() {
    if (WorldState::ItemLinkShown) {
        WorldState::ItemLinkShown = false;
        engine::Object::Destroy(gameObject());
    } else {
        CloseRequested = true;
    }
}

// Records the press and does nothing else; Start sets the flag back to false.
void ItemTipPanel::OnPanelPressed() { Pressed = true; }
