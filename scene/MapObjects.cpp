/*
 * Drives the looks of three kinds of map object. MapLabel counts frame time itself and steps a
 * four-frame blink, while EffectDisplayObject leaves stepping and drawing to its driving action.
 * AnimatedMapObject is filled in two steps: Place stores the cell and model id, then Setup sets
 * the name and picks the clip from that id, so Place has to come first. Its frame animation has no
 * Update of its own here and advances when UpdatePosition or RefreshLabelBounds is called.
 */
#include "scene/MapObjects.h"

#include <map>

#include "core/DirectionUtil.h"
#include "core/GameGlobals.h"
#include "core/loading/ImageCache.h"
#include "core/map/MapView.h"
#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Texture2D.h"
#include "platform/sprite2d/tk2dBaseSprite.h"
#include "platform/sprite2d/tk2dSpriteCollection.h"
#include "platform/ui/UILabel.h"
#include "scene/EntityAction.h"
#include "scene/EntityActions.h"
#include "scene/SheetCollections.h"

// ---- MapLabel

void MapLabel::SetText(const std::string& text, int32_t x, int32_t y) {
    if (UILabel* label = LabelText.get()) label->SetText(text + std::string(TextSuffix));
    LabelCellX = x;
    LabelCellY = y;
    // Placed at its cell now: waiting for the first blink left a label at cell x 0 (which never blinks)
    // at the map's corner, and one whose sprite already had the blink sheet unplaced.
    PlaceAtCell();
}

void MapLabel::PlaceAtCell() {
    // Rows count downward on the map but y grows upward in the scene, hence the negated row.
    transform()->SetLocalPosition(
        {static_cast<float>(CellWidth * LabelCellX), static_cast<float>(-CellHeight * LabelCellY), -0.5f});
}

void MapLabel::Start() {
    BlinkSprite = gameObject()->GetComponent<tk2dBaseSprite>();
    CachedTransform = transform();
}

// The cast drops fractions of a millisecond, so a 16.7 ms frame counts as 16.
void MapLabel::Update() { Blink(static_cast<int32_t>(engine::Time::deltaTime() * 1000.0f)); }

void MapLabel::Blink(int32_t frameMilliseconds) {
    if (LabelCellX <= 0) return;
    BlinkElapsed += frameMilliseconds;
    if (BlinkElapsed < BlinkMilliseconds) return;
    // Subtracting instead of zeroing carries the remainder over: three frames of 50 ms reach 150,
    // step once and leave 30. A call makes one step at most, so after a 300 ms frame the next call
    // steps again.
    BlinkElapsed -= BlinkMilliseconds;
    tk2dSpriteCollection* holder = SheetCollections::For(WorldState::LabelSpriteHolder);
    if (!holder) return;
    // Runs 0, 1, 2, 3 and back to 0; the number is also the sprite's name.
    BlinkFrame = BlinkFrame >= 3 ? 0 : BlinkFrame + 1;
    tk2dBaseSprite* sprite = BlinkSprite.get();
    if (!sprite) return;
    // Done once per label: after the first holder is taken, later blinks only change the frame
    // name.
    if (!BlinkCollection) {
        BlinkCollection = holder;
        if (sprite->Collection() != holder) {
            sprite->SetCollection(holder);
            // The sprite's own scale: the label's object carries the sprite, and its text is a child
            // that a scaled transform would blow up off the map.
            sprite->SetScale({100, 100, 1});
            PlaceAtCell();
        }
    }
    sprite->SetSpriteByName(std::to_string(BlinkFrame));
}

// ---- EffectDisplayObject

bool EffectDisplayObject::StepIfDue(int32_t) {
    auto action = std::dynamic_pointer_cast<EntityActionKind>(DrivingAction);
    // False covers a missing action, one of another kind and one that has stopped.
    if (!action || !action->IsRunning()) return false;
    action->Step();
    return true;
}

void EffectDisplayObject::UpdatePosition() {
    // The driving action places the frame; without one the object stays where it is.
    if (!DrivingAction) return;
    PlaceAtPixel();
    // The frame's sprite is this object's child, which stands at the cell already.
    if (auto action = std::dynamic_pointer_cast<EntityActionKind>(DrivingAction)) action->ShowFrame(this, 0, 0);
}

void EffectDisplayObject::Release(bool destroy) {
    DrivingAction.reset();
    DisplayPixesObject::Release(destroy);
}

// ---- AnimatedMapObject

namespace {

// Five-digit model id text -> clip class 0-3.
const std::map<std::string, int32_t>& ClipKinds() {
    static const std::map<std::string, int32_t> kinds{
        {"00101", 0}, {"00102", 0}, {"00103", 0}, {"00201", 1},
        {"00202", 1}, {"00203", 1}, {"18999", 2}, {"19007", 3},
    };
    return kinds;
}

}  // namespace

std::string AnimatedMapObject::GetClipName(int32_t modelId) {
    std::string clip(DefaultClip);
    const std::string key = NumberFormat::ZeroPad(modelId);
    // Id 101 becomes "00101", class 0, and so "chest"; an id missing from the table keeps
    // "bundle".
    if (auto it = ClipKinds().find(key); it != ClipKinds().end()) {
        switch (it->second) {
            case 0: clip = ClipA; break;
            case 1: clip = ClipB; break;
            default: clip = key; break;  // classes 2 and 3 name their clip by the id itself
        }
    }
    const int32_t quotient = modelId / 10000;
    // Overrides the table's choice: 25000 has quotient 2 and gives "weapon", while 18999 has
    // quotient 1 and keeps its own id as clip. The bounds also keep the index inside the
    // twelve-entry array.
    if (quotient >= 2 && quotient <= 11 && quotient != 8) clip = QuotientClips[static_cast<size_t>(quotient)];
    return clip;
}

void AnimatedMapObject::Place(int32_t x, int32_t y, int32_t modelId, float scale) {
    ListedAsAnimated = true;
    ModelId = modelId;
    SetCell(x, y);
    FigureValue = 0;
    PlaceScale = scale;
}

void AnimatedMapObject::RefreshIfVisible() {
    // An object out of view is skipped, so its frame animation does not advance through this call
    // either.
    if (MapView::IsInView(PixelX, PixelY)) UpdatePosition();
}

std::shared_ptr<engine::Texture2D> AnimatedMapObject::LoadIconTexture(int32_t id) {
    // Null is the answer for an id of 0 or less, for a missing image cache and for an image
    // without bytes, so callers have to check it.
    if (id <= 0 || !GameGlobals::Images) return nullptr;
    auto bytes = GameGlobals::Images->GetImageBytes(
        std::string(IconPrefix) + NumberFormat::ZeroPad(id) + std::string(IconExtension), 0);
    if (!bytes) return nullptr;
    return GameGlobals::TextureFromBytes(*bytes);
}

void AnimatedMapObject::Setup(const std::string& name, int32_t rgb, int32_t a, int32_t b, bool) {
    DisplayName = name.empty() ? std::string(DefaultName) : name;
    DisplayPixesObject::Setup(DisplayName, rgb, a, b, false);
    if (UILabel* label = NameLabel.get()) {
        label->transform()->SetLocalScale(ClipSprite ? engine::Vector3{0.13f, 0.13f, 1} : engine::Vector3{17, 17, 1});
    }
    // Has to come last: it may replace the label scale and text set above.
    SetClip();
}

void AnimatedMapObject::SetClip() {
    UILabel* label = NameLabel.get();
    // Shown again first, because an earlier clip may have hidden it. The early returns below then
    // leave the name visible at the scale it already had.
    if (label) label->gameObject()->SetActive(true);
    tk2dBaseSprite* sprite = ClipSprite.get();
    if (!sprite || !sprite->Collection()) return;
    const std::string clip = GetClipName(ModelId);
    if (!sprite->Collection()->GetDefinition(clip)) return;
    sprite->SetSpriteByName(clip);
    const auto labelScale = engine::Vector3{0.16f, 0.16f, 1};
    if (clip == ClipA || clip == ClipB) {
        sprite->transform()->SetLocalScale({100, 100, 1});
        if (label) {
            label->transform()->SetLocalScale(labelScale);
            // Chests and crates show no name, nor do the two clips named by their id; the
            // remaining clips keep it.
            label->gameObject()->SetActive(false);
        }
    } else if (clip == NumberFormat::ZeroPad(18999) || clip == NumberFormat::ZeroPad(19007)) {
        sprite->transform()->SetLocalScale({120, 120, 1});
        if (label) label->gameObject()->SetActive(false);
    } else if (clip == DefaultClip) {
        sprite->transform()->SetLocalScale({100, 100, 1});
        if (label) {
            label->SetText(DisplayName + std::string(NameSuffix));
            label->transform()->SetLocalScale(labelScale);
        }
    } else {
        sprite->transform()->SetLocalScale({100, 100, 1});
        if (label) label->transform()->SetLocalScale(labelScale);
    }
}

void AnimatedMapObject::RefreshLabelBounds(int32_t) {
    const uint32_t now = GameGlobals::NowMilliseconds();
    // Unsigned subtraction gives the right gap even when the millisecond counter wraps past zero.
    if (now - LastFrameTime > static_cast<uint32_t>(FrameMilliseconds)) {
        ++FrameCounter;
        LastFrameTime = now;
        if (FrameCounter >= 20) FrameCounter = 0;
        // Twenty steps make one cycle: 0 to 9 each show their own sprite, 10 to 19 change nothing,
        // so sprite 9 rests before the animation starts over.
        if (FrameCounter < 10) {
            if (tk2dBaseSprite* frame = FrameSprite.get()) frame->SetSpriteByName(std::to_string(FrameCounter));
        }
    }
    DisplayPixesObject::RefreshLabelBounds(20);
}

void AnimatedMapObject::UpdatePosition() {
    if (UILabel* label = NameLabel.get()) {
        // The label is a separate object, so it is moved along whenever this object's layer has
        // changed.
        if (label->gameObject()->layer() != gameObject()->layer()) label->gameObject()->SetLayer(gameObject()->layer());
    }
    RefreshLabelBounds(0);
}

void AnimatedMapObject::Release(bool destroy) {
    if (destroy) {
        DisplayPixesObject::Release(true);
        return;
    }
    // Without destroy the object is only blanked and let go from its registry; the base Release is
    // not called.
    if (UILabel* label = NameLabel.get()) label->SetText("");
    if (tk2dBaseSprite* clip = ClipSprite.get()) clip->SetSpriteByName(EmptyClip);
    if (tk2dBaseSprite* frame = FrameSprite.get()) frame->SetSpriteByName(EmptyFrame);
    Registry.reset();
}
