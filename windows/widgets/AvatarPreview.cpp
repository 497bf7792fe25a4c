/*
 * Lays out and shows an item tip of up to three panes: the main goods and one or two worn goods
 * compared with it. Bind comes first and hands the anchors to the frames; BuildLayeredView then
 * places and sizes the panes and starts the delayed reveal. StandBeside measures the drawn frames,
 * so it needs them laid out and active. The second compare pane counts just while the first is
 * shown. Update animates the quality overlays on a timer of its own, and LateUpdate keeps the
 * press hold in step with the tip's visibility.
 */
#include "windows/widgets/AvatarPreview.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <span>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISpringPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "platform/ui/layout/UILayout.h"
#include "ui/MainUiManager.h"
#include "ui/WindowBody.h"
#include "windows/widgets/DrawnBoxes.h"
#include "windows/widgets/IconCell.h"
#include "windows/widgets/ManagerParts.h"
#include "windows/widgets/TextFrame.h"
#include "windows/widgets/TipPlacement.h"

namespace {
using manager_parts::InterfaceCameraSize;
using manager_parts::LocalY;

// Asks for the object's own switch, not its parents', so a pane counts as shown even while the tip
// around it is still inactive.
bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

// The quality frames an owner hangs on the frame, directly or under a node of its own.
void EachQualityFrame(engine::Transform& t, const std::function<void(engine::Transform&)>& visit) {
    // The search goes down through nodes of other names and stops at a match, so nothing below a
    // quality frame is visited.
    for (engine::Transform* child : t.children()) {
        if (child->gameObject()->name() == AvatarPreview::QualityFrameName)
            visit(*child);
        else
            EachQualityFrame(*child, visit);
    }
}

// The frame's picture inside it, off the edge its layout puts it on, and the quality frame an owner
// hangs on the frame around the picture centred on it again.
void PlacePictureInside(const engine::Ref<TextFrame>& frame) {
    // Runs before and after a frame is resized. A quality frame already centred on the picture
    // gets a zero offset, so repeated calls do not make it drift.
    if (!frame || !frame->Picture) return;
    tip_place::PlacePicture(*frame, nullptr, {});
    engine::Transform* space = frame->transform();
    const engine::Vector3 at = frame->Picture->transform()->localPosition();
    EachQualityFrame(*space, [&](engine::Transform& square) {
        auto widget = square.gameObject()->GetComponent<UIWidget>();
        if (!widget) return;
        engine::Vector2 min, max;
        widget->LocalCorners(min, max);
        // The centre comes from the widget's corners, because its pivot need not lie in the
        // middle. It is brought into the frame's space, where the picture's position is read as
        // well.
        const engine::Vector3 centre = space->InverseTransformPoint(square.TransformPoint({(min.x + max.x) / 2, (min.y + max.y) / 2, 0}));
        // The square moves in its own parent's space, which may be scaled. With the picture at
        // (40, -40) and the centre at (30, -50) the offset is (10, 10) in the frame's space, and
        // (5, 5) under a parent of twice the frame's scale.
        const engine::Vector3 offset = square.parent()->InverseTransformVector(space->TransformVector({at.x - centre.x, at.y - centre.y, 0}));
        const engine::Vector3 p = square.localPosition();
        square.SetLocalPosition({p.x + offset.x, p.y + offset.y, p.z});
    });
}
}  // namespace

void AvatarPreview::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Bind", &AvatarPreview::Bind);
    table.Add("SetPartsVisible", &AvatarPreview::SetPartsVisible);
    // BuildLayeredView starts the reveal by this name.
    table.Add(RevealRoutine, &AvatarPreview::RevealPartsLater);
}

void AvatarPreview::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<AvatarPreview>("AvatarPreview")
        .Field("mainLabel", &AvatarPreview::MainLabel)
        .Field("firstCompareLabel", &AvatarPreview::FirstCompareLabel)
        .Field("firstCompareFrame", &AvatarPreview::FirstCompareFrame)
        .Field("mainFrame", &AvatarPreview::MainFrame)
        .Field("firstCompareHolder", &AvatarPreview::FirstCompareHolder)
        .Field("mainHolder", &AvatarPreview::MainHolder)
        .Field("secondCompareLabel", &AvatarPreview::SecondCompareLabel)
        .Field("secondCompareFrame", &AvatarPreview::SecondCompareFrame)
        .Field("secondCompareHolder", &AvatarPreview::SecondCompareHolder)
        .Field("bottomAnchor", &AvatarPreview::BottomAnchor)
        .Field("topAnchor", &AvatarPreview::TopAnchor)
        .Field("rightAnchor", &AvatarPreview::RightAnchor)
        .Field("ownObject", &AvatarPreview::OwnObject)
        .Field("tipParentObject", &AvatarPreview::TipParentObject)
        .Field("lowerShiftObject", &AvatarPreview::LowerShiftObject)
        .Field("partPanels", &AvatarPreview::PartPanels)
        .Field("overlaySprites", &AvatarPreview::OverlaySprites)
        .Field("overlayInterval", &AvatarPreview::OverlayInterval);
}

void AvatarPreview::Start() {
    if (MainHolder) MainHolderPanel = MainHolder->GetComponent<UIPanel>();
    // Update changes just the sprite names, so the atlas holding those names has to be set here
    // beforehand.
    const auto atlas = ManagerParts::SharedAtlas(Manager);
    for (auto& sprite : OverlaySprites)
        if (sprite) sprite->SetAtlas(atlas);
}

void AvatarPreview::Bind() {
    // Without a manager the anchors and objects given by the layout stay in use.
    if (Manager) {
        if (auto parts = ManagerParts::Of(Manager)) {
            BottomAnchor = parts->BottomAnchor;
            TopAnchor = parts->TopAnchor;
            RightAnchor = parts->RightAnchor;
            TipParentObject = parts->TipParent;
        }
        OwnObject = engine::Ref<engine::GameObject>(gameObject());
    }
    // A tip bound while inactive has not started yet: its first opening is hidden by the holder's panel too.
    if (!MainHolderPanel && MainHolder) MainHolderPanel = MainHolder->GetComponent<UIPanel>();
    // WireFrame hands each frame the current anchors, so these calls must follow the block that
    // takes them from the manager.
    WireFrame(FirstCompareFrame, FirstCompareHolder, FirstCompareLabel);
    WireFrame(SecondCompareFrame, SecondCompareHolder, SecondCompareLabel);
    WireFrame(MainFrame, MainHolder, MainLabel);
    // Each pane takes the presses on its empty parts: the tip stands over its window's cells and
    // buttons, and a tap on it must reach none of them.
    for (const auto& holder : {MainHolder, FirstCompareHolder, SecondCompareHolder})
        if (holder) WindowBody::Give(*holder);
    // An owner's buttons draw by a panel of their own, which the holder's fading does not reach: they
    // are hidden and revealed with the tip's parts, or they stand alone until the tip shows.
    for (const auto& holder : {MainHolder, FirstCompareHolder, SecondCompareHolder}) {
        auto buttons = holder ? holder->transform()->Find(ButtonsName) : nullptr;
        auto panel = buttons ? buttons->gameObject()->GetComponent<UIPanel>() : engine::Ref<UIPanel>();
        // Bind may run more than once; the search keeps a panel from being listed twice.
        if (panel && std::find(PartPanels.begin(), PartPanels.end(), panel) == PartPanels.end()) PartPanels.push_back(panel);
    }
}

// The frame gets references of its own, so a later change of this tip's anchors or objects reaches
// it through another Bind.
void AvatarPreview::WireFrame(const engine::Ref<TextFrame>& frame, const engine::Ref<engine::GameObject>& holder,
                              const engine::Ref<UILabel>& label) {
    if (!frame) return;
    frame->BottomLimit = BottomAnchor;
    frame->RightLimit = RightAnchor;
    frame->ShiftedRoot = OwnObject;
    frame->ParentObject = TipParentObject;
    frame->Holder = holder;
    if (label) label->transform()->SetLocalScale({LabelScale, LabelScale, 1});
}

// The holders' heights are worked out as if the tip and its parent stood at y 0. BuildLayeredView
// subtracts this sum to make up for where they really are: an offset of 20 puts a holder 20 lower.
float AvatarPreview::HostOffsetY() const { return LocalY(OwnObject) + LocalY(TipParentObject); }

// Puts a pane's scrolled text back to its start. The y of the clip range changes, while its x and
// size are kept.
void AvatarPreview::ResetClip(const engine::Ref<TextFrame>& frame, float y) {
    if (!frame || !frame->ClipPanel) return;
    auto& panel = *frame->ClipPanel;
    auto range = panel.clipRange();
    range.y = y;
    panel.SetClipRange(range);
    panel.transform()->SetLocalPosition({0, 0, 0});
    if (auto spring = panel.GetComponent<UISpringPanel>()) {
        // The spring is aimed at the same zero position; one still heading for an earlier scroll
        // offset would pull the text away again.
        spring->target = {0, 0, 0};
        spring->SetEnabled(true);
    }
}

void AvatarPreview::BuildLayeredView(int32_t mainLineCount, std::shared_ptr<engine::Texture> mainPicture,
                                     std::shared_ptr<engine::Texture> firstComparePicture,
                                     std::shared_ptr<engine::Texture> secondComparePicture) {
    // The pane height is the distance between these two anchors, so without them the method leaves
    // before it has changed anything.
    if (!TopAnchor || !BottomAnchor) {
        engine::Debug::LogWarning("item tip: laid out before its anchors were bound");
        return;
    }
    const std::pair<const engine::Ref<TextFrame>*, const std::shared_ptr<engine::Texture>*> pictures[] = {
        {&MainFrame, &mainPicture}, {&FirstCompareFrame, &firstComparePicture}, {&SecondCompareFrame, &secondComparePicture}};
    // The tip is used again for other goods: a pane without a new picture has to drop the material
    // of the last one.
    for (auto [frame, picture] : pictures)
        if (*frame && !*picture && (*frame)->Picture) (*frame)->Picture->SetMaterial(nullptr);

    const float span = TopAnchor->localPosition().y - BottomAnchor->localPosition().y;
    // The finite check comes before the cast, since converting an infinite or NaN float to an
    // integer is undefined. A span of 640.7 gives 640, a negative one 0.
    const int32_t height = std::isfinite(span) ? std::max(0, static_cast<int32_t>(span)) : 0;
    if (LowerShiftObject) LowerShiftObject->transform()->SetLocalPosition({0, 0, 0});
    const float cameraSize = InterfaceCameraSize();
    const float hostY = HostOffsetY();

    // Kept apart from the frame because the compare panes stand this far to the right of the main
    // holder even when there is no main frame.
    int32_t mainWidth = MainFrameWidth;
    if (MainFrame) {
        MainFrame->Height = height;
        MainFrame->Width = MainFrameWidth;
        mainWidth = MainFrame->Width;
    }
    engine::Vector3 mainPlace;
    if (MainHolder) {
        auto p = MainHolder->transform()->localPosition();
        // A height of 640 with a host offset of 20 gives 320 - 190 - 20 = 110. The halving is done
        // in integers, so 641 gives the same.
        mainPlace = {p.x, static_cast<float>(height / 2) - 190 - hostY, p.z};
        MainHolder->transform()->SetLocalPosition(mainPlace);
    }
    if (MainFrame) {
        MainFrame->FitToLabel(mainLineCount, mainPicture);
        // The clip goes lower as the interface camera grows: -252 at size 1, and -252 - 37 = -289
        // at size 1.1.
        ResetClip(MainFrame, -252 - (cameraSize - 1) * 370);
    }

    if (Shown(FirstCompareHolder)) {
        const bool both = Shown(SecondCompareHolder);
        const float x = mainPlace.x + static_cast<float>(mainWidth);
        // Two compare panes share the height. At 640 without a host offset the first stands at 160
        // - 30 = 130 and the second at -30 - 160 = -190, half the height apart; a single one
        // stands level with the main pane.
        const engine::Vector3 firstPlace =
            both ? engine::Vector3{x, static_cast<float>(height / 4) - 30 - hostY, mainPlace.z} : engine::Vector3{x, mainPlace.y, mainPlace.z};
        FirstCompareHolder->transform()->SetLocalPosition(firstPlace);
        if (FirstCompareFrame) {
            FirstCompareFrame->Height = both ? height / 2 : height;
            FirstCompareFrame->FitToLabel(FirstCompareLabel ? FirstCompareLabel->lineCount() : 0, firstComparePicture);
            FirstCompareFrame->gameObject()->SetActive(true);
            ResetClip(FirstCompareFrame, -252 - (cameraSize - 1) * 370);
        }
        if (both) {
            SecondCompareHolder->transform()->SetLocalPosition({firstPlace.x, -30 - static_cast<float>(height / 4) - hostY, firstPlace.z});
            if (SecondCompareFrame) {
                SecondCompareFrame->Height = height / 2;
                SecondCompareFrame->gameObject()->SetActive(true);
                SecondCompareFrame->LowerShiftObject = LowerShiftObject;
                SecondCompareFrame->FitToLabel(SecondCompareLabel ? SecondCompareLabel->lineCount() : 0, secondComparePicture);
            }
            // With two panes of half height this value replaces the one the first pane was given
            // above: -63.2 at camera size 1, and -80.7 at size 1.1.
            const float y = -63.2f + (1 - cameraSize) * 175;
            ResetClip(FirstCompareFrame, y);
            ResetClip(SecondCompareFrame, y);
        }
    }

    // Works on the places and full heights set above, so it comes last, and it moves the second
    // compare pane up under the first.
    FitFramesToContent(height);
    // An inactive tip is laid out as well, but its reveal is not started.
    if (gameObject()->activeSelf()) {
        if (MainFrame) MainFrame->gameObject()->SetActive(true);
        StartCoroutine(RevealRoutine);
    }
}

void AvatarPreview::StandBeside(const engine::Transform& pressed) {
    // The boxes compared below are measured in the parent's space, which stays put while the tip
    // itself is moved and scaled.
    engine::Transform* space = transform()->parentPointer();
    if (!space) return;
    const auto screen = tip_place::ScreenIn(*space, gameObject()->layer());
    if (!screen) return;
    const std::pair<const engine::Ref<TextFrame>*, bool> frames[] = {
        {&MainFrame, true}, {&FirstCompareFrame, Shown(FirstCompareHolder)}, {&SecondCompareFrame, Shown(FirstCompareHolder) && Shown(SecondCompareHolder)}};
    // Joins the boxes of the frames now drawn. It is called again after each change of scale,
    // since the box found before no longer holds.
    const auto drawnTip = [&] {
        std::optional<tip_place::Box> tip;
        for (const auto& [frame, on] : frames) {
            if (!on || !*frame || !(*frame)->gameObject()->activeInHierarchy()) continue;
            if (auto box = tip_place::FrameBox(**frame, *space)) tip = tip ? tip->Joined(*box) : *box;
        }
        return tip;
    };
    if (!drawnTip()) return;
    std::optional<tip_place::Box> around;
    for (const auto& box : drawn::OfSubtree(*pressed.gameObject(), drawn::Shown::InSight, space, 4)) around = around ? around->Joined(box) : box;
    // A pressed object with nothing drawn is treated as a box of no size at its position.
    if (!around) {
        const engine::Vector3 at = space->InverseTransformPoint(pressed.position());
        around = tip_place::Box{at.x, at.x, at.y, at.y};
    }
    auto closes = tip_place::CloseBoxes(*space, gameObject());
    // The owner's parts join the close buttons in one list, so the placing below treats them
    // alike.
    for (const auto& part : keepClear_)
        if (part && part->activeInHierarchy())
            for (const auto& box : drawn::OfSubtree(*part, drawn::Shown::WithWords, space)) closes.push_back(box);
    const auto words = tip_place::DrawnWords(*space, gameObject()->layer(), gameObject());
    // Each try starts again from the place and scale found on entry; otherwise the shifts and
    // scales of the tries would pile up.
    const engine::Vector3 origin = transform()->localPosition(), scale = transform()->localScale();
    // With the worn goods beside it the tip is as wide as the screen: where it cannot stand whole on
    // the screen and clear of a close as it is, it stands a little smaller. Kept clear of its owner's
    // parts as well, it stands smaller still, in the room the window's words leave, where it would cut
    // some in half: else the first clear one, or where the least of the smaller scales put it.
    const bool roomy = !keepClear_.empty();
    const auto scales = roomy ? std::span<const float>(tip_place::RoomScales) : std::span<const float>(tip_place::SmallerScales);
    std::optional<std::pair<float, engine::Vector2>> fallback, least;
    for (const float smaller : scales) {
        transform()->SetLocalPosition(origin);
        transform()->SetLocalScale({scale.x * smaller, scale.y * smaller, scale.z});
        const auto tip = drawnTip();
        if (!tip) return;
        const auto placed = tip_place::Beside(*tip, *around, *screen, closes, PressedGap, words);
        transform()->SetLocalPosition({origin.x + placed.shift.x, origin.y + placed.shift.y, origin.z});
        const bool fits = placed.clear && tip_place::FitsOn(*tip, *screen);
        // The first scale that fits ends the search. With parts to keep clear of, the placing must
        // also be whole; without them that flag is not asked for.
        if (fits && (placed.whole || !roomy)) return;
        if (fits && !fallback) fallback = {smaller, placed.shift};
        // The scales are compared exactly, so this one is remembered just if the list in use holds
        // the very last value of SmallerScales.
        if (smaller == std::end(tip_place::SmallerScales)[-1]) least = {smaller, placed.shift};
    }
    if (!fallback) fallback = least;
    if (!fallback) return;
    // The loop has left the tip at the last scale it tried, so both scale and place are set again
    // from the chosen try.
    transform()->SetLocalScale({scale.x * fallback->first, scale.y * fallback->first, scale.z});
    transform()->SetLocalPosition({origin.x + fallback->second.x, origin.y + fallback->second.y, origin.z});
}

// Gives each shown frame the height its content needs, up to the given limit, or half of it for
// each of two compare panes.
void AvatarPreview::FitFramesToContent(int32_t most) {
    const float s = InterfaceCameraSize();
    const auto fit = [](const engine::Ref<TextFrame>& frame, int32_t tallest, float clipShift) {
        if (!frame) return 0;
        // The frame holds the picture where it stands, not where the frame's layout puts it.
        PlacePictureInside(frame);
        const engine::GameObject* buttons = nullptr;
        if (frame->Holder)
            if (auto found = frame->Holder->transform()->Find(ButtonsName)) buttons = found->gameObject();
        // The buttons under the holder count towards the height, so they need to be in place
        // before this runs.
        const int fitted = tip_place::FittedHeight(*frame, tallest, buttons);
        tip_place::FitFrame(*frame, fitted, clipShift);
        // FitFrame has changed the frame, so the picture and its quality frame are put in place
        // once more.
        PlacePictureInside(frame);
        return fitted;
    };
    // The shift is the camera's share of the clip offsets in BuildLayeredView: 0 at camera size 1,
    // and -37 at 1.1.
    fit(MainFrame, most, -370 * (s - 1));
    if (!Shown(FirstCompareHolder)) return;
    const bool both = Shown(SecondCompareHolder);
    const int upper = fit(FirstCompareFrame, both ? most / 2 : most, both ? 175 * (1 - s) : -370 * (s - 1));
    if (!both) return;
    // The second worn goods right under the first.
    const auto p = FirstCompareHolder->transform()->localPosition();
    // With the first pane at y 130 and 200 high, the second goes to 130 - 200 - 4 = -74, in place
    // of the height BuildLayeredView gave it.
    SecondCompareHolder->transform()->SetLocalPosition({p.x, p.y - static_cast<float>(upper) - 4, p.z});
    fit(SecondCompareFrame, most / 2, 175 * (1 - s));
}

void AvatarPreview::PlaceButtonsUnderWords() {
    auto buttons = MainHolder ? MainHolder->transform()->Find(ButtonsName) : nullptr;
    if (!buttons || !MainFrame || !MainLabel || !TopAnchor || !BottomAnchor) return;
    // Label, picture and buttons are compared in the space of the buttons' parent, the one in
    // which their position is set.
    engine::Transform* space = buttons->parent().get();
    float lowest = drawn::OfWidget(*MainLabel, space).bottom;
    if (MainFrame->Picture && MainFrame->Picture->gameObject()->activeInHierarchy())
        lowest = std::min(lowest, drawn::OfWidget(*MainFrame->Picture, space).bottom);
    std::optional<float> top;
    // The highest edge among the buttons' colliders is what has to clear the words. With no
    // collider found, neither the buttons nor the frames change.
    for (const auto& collider : buttons->gameObject()->GetComponentsInChildren<engine::BoxCollider>(false))
        if (collider) top = std::max(top.value_or(-1e9f), drawn::OfCollider(*collider, space).top);
    if (!top) return;
    const engine::Vector3 p = buttons->localPosition();
    // With the words ending at -200 and the buttons' top at -150, the group moves down by 50 and
    // the gap. A second call with the same content finds the top in place and moves nothing.
    buttons->SetLocalPosition({p.x, p.y + lowest - ButtonsGap - *top, p.z});
    // The buttons have moved, so the frame heights that take them in are worked out again.
    FitFramesToContent(static_cast<int32_t>(TopAnchor->localPosition().y - BottomAnchor->localPosition().y));
}

void AvatarPreview::PlacePicturesInside() {
    PlacePictureInside(MainFrame);
    if (Shown(FirstCompareHolder)) PlacePictureInside(FirstCompareFrame);
    if (Shown(FirstCompareHolder) && Shown(SecondCompareHolder)) PlacePictureInside(SecondCompareFrame);
}

engine::Coroutine AvatarPreview::RevealPartsLater() {
    co_await engine::WaitForSeconds{RevealDelay};
    SetPartsVisible(true);
}

// When hiding, the main holder's panel goes first, and when showing it comes last, so within a
// call it is not visible over parts that are still hidden.
void AvatarPreview::SetPartsVisible(bool shown) {
    const float alpha = shown ? 1.0f : 0.0f;
    if (!shown && MainHolderPanel) MainHolderPanel->SetAlpha(alpha);
    for (auto& panel : PartPanels)
        if (panel) panel->SetAlpha(alpha);
    if (shown && MainHolderPanel) MainHolderPanel->SetAlpha(alpha);
    // Hiding tells the press hold at once; after showing, LateUpdate does so once the parts are
    // drawn.
    if (!shown) pressHold_.Follow(*gameObject(), false);
}

// A tip without a holder panel counts as revealed. The limit of 0.99 leaves room for an alpha that
// is not exactly 1.
void AvatarPreview::LateUpdate() {
    // Every frame: the owner may show a part or a button while the tip is still hidden.
    pressHold_.Follow(*gameObject(), (!MainHolderPanel || MainHolderPanel->alpha() >= 0.99f) && RevealHold::Drawn(PartPanels));
}

void AvatarPreview::Update() {
    OverlayTimer += engine::Time::deltaTime();
    // What follows runs once per interval, so a changed effect switch shows at the next step and
    // not at once.
    if (OverlayTimer < OverlayInterval) return;
    OverlayTimer = 0;
    const engine::Ref<TextFrame>* frames[] = {&MainFrame, &FirstCompareFrame, &SecondCompareFrame};
    // Sprite, switch, name and frame belong together by index: 0 main, 1 first compare, 2 second
    // compare. A shorter sprite list ends the loop early.
    for (size_t i = 0; i < 3 && i < OverlaySprites.size(); ++i) {
        const auto& sprite = OverlaySprites[i];
        if (!sprite) continue;
        auto& object = *sprite->gameObject();
        if (!EffectSwitches[i]) {
            if (object.activeSelf()) object.SetActive(false);
            continue;
        }
        const auto& frame = *frames[i];
        const auto at = frame && frame->Picture ? frame->Picture->transform()->localPosition() : engine::Vector3{};
        // The picture's local position is used as the sprite's own, which puts the two together as
        // long as their parents share one space.
        sprite->transform()->SetLocalPosition({at.x, at.y, -5});
        sprite->SetSpriteName(EffectNames[i] + std::string(IconCell::FrameInfix) + std::to_string(OverlayFrame));
        sprite->SetColor({1, 1, 1, 0.5f});
        if (!object.activeSelf()) object.SetActive(true);
    }
    // One counter serves the three overlays, which keeps them in step; it runs 0, 1, 2, 3 and
    // starts over, even while no effect is on.
    if (++OverlayFrame > 3) OverlayFrame = 0;
}
