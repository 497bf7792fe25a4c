// What an actor shows above and around its body besides the body itself (rank icon, title and group
// labels, bars, set effect, worn slot item), the riding decision, and the cell-ahead search.
#include <algorithm>
#include <climits>
#include <mutex>
#include <optional>
#include <string>

#include "core/DirectionUtil.h"
#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/sprite2d/tk2dBaseSprite.h"
#include "platform/sprite2d/tk2dSprite.h"
#include "platform/sprite2d/tk2dSpriteCollection.h"
#include "platform/ui/UILabel.h"
#include "protocol/GameSession.h"
#include "protocol/SessionTables.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"
#include "scene/ActorObject.h"
#include "scene/CharacterValues.h"
#include "scene/MapInfoValues.h"
#include "scene/PlateLayout.h"
#include "scene/SceneController.h"
#include "scene/SceneEvents.h"

namespace {

// Height of one row in the stack above the body; LayoutOverlays multiplies it by the number of
// rows already taken.
constexpr float OverlayStep = 20.0f;
// Where the lowest overlay sits. With group label, rank icon and title all present, they land at y
// 108, 128 and 148.
constexpr engine::Vector3 OverlayAnchor{26.59f, 108.0f, -1.5f};
// Stands in for the anchor height when a monster has fewer than three entries in BarObjects.
constexpr float MonsterBarAnchorY = 91.0f;
using plate_layout::NameLabelY;
// The health bar has its own x. LayoutOverlays puts x back to the anchor after placing it, so
// whatever stacks on top keeps the anchor's column.
constexpr float HealthBarX = -32.44f;

using ItemTable = RecordTable<int32_t, std::shared_ptr<InterStatRecord>>;

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

bool Exists(const engine::Ref<engine::GameObject>& object) { return object.get() != nullptr; }

// Needs an existing object, as there is no null check here; LayoutOverlays tests with Exists
// first.
engine::Vector3 Position(const engine::Ref<engine::GameObject>& object) { return object->transform()->localPosition(); }

void Place(engine::GameObject* object, engine::Vector3 at) {
    if (object) object->transform()->SetLocalPosition(at);
}

// Null when the shared actor object or its collection component is absent, so the result has to be
// tested before use.
tk2dSpriteCollection* BlankCollection() {
    engine::GameObject* shared = WorldState::ActorShared.get();
    return shared ? shared->GetComponent<tk2dSpriteCollection>().get() : nullptr;
}

// The goods id of the first entry at the position, or none.
std::optional<int32_t> GoodsAt(const ItemTable& items, int32_t position) {
    // Null entries are skipped. The callers hold the monitor of the record that owns the table,
    // which keeps it stable during the walk.
    for (const auto& [key, item] : items) {
        if (item && item->Position.Get() == position) return item->GoodsId.Get();
    }
    return std::nullopt;
}

}  // namespace

void ActorObject::DescribeMessages(engine::MessageTable& table) {
    DisplayPixesObject::DescribeMessages(table);
    // Registers the coroutine under its name, because BlockRiding starts and stops it by that name
    // rather than through a handle.
    table.Add(RideUnblockRoutine, &ActorObject::RideUnblock);
}

// ---- Labels and icons

engine::Ref<engine::GameObject> ActorObject::MakeOverlayLabel(std::string_view name) {
    // Without a prefab the result is an empty reference, and the Show methods then return before
    // touching a label. The new object is also entered in OverlayEffects, which DropOverlay
    // undoes.
    if (!TitlePrefab) return {};
    engine::Transform* parent = OverlayRoot ? OverlayRoot.get() : transform();
    engine::Ref<engine::GameObject> object = engine::Object::Instantiate(*TitlePrefab, parent);
    if (!object) return {};
    object->SetName(std::string(name));
    object->transform()->SetLocalScale({18, 18, 1});
    OverlayEffects[std::string(name)] = object;
    return object;
}

// The parameter refers to the actor's own member, so clearing it here clears the member. That has
// to happen before LayoutOverlays, which tests the member to decide whether the row is still
// taken; the rows above then move down. An empty reference returns without a new layout.
void ActorObject::DropOverlay(engine::Ref<engine::GameObject>& object, std::string_view name) {
    if (!object) return;
    engine::Object::Destroy(object.get());
    object = nullptr;
    OverlayEffects.erase(std::string(name));
    LayoutOverlays();
}

// Creates the sprite on first use, at most once per flag: once made is set, a reference that has
// become empty is not filled again. A missing parent leaves the flag unset, so a later call can
// still create it. The new child starts inactive and the Show method turns it on.
tk2dBaseSprite* ActorObject::OverlaySprite(engine::Ref<tk2dBaseSprite>& sprite, bool& made, engine::Transform* parent,
                                           const char* name) {
    if (!sprite && !made && OverlaySpritesOnUse && parent) {
        made = true;
        engine::Ref<engine::GameObject> child = engine::GameObject::Create(name);
        child->transform()->SetParent(parent, false);
        sprite = child->AddComponent<tk2dSprite>();
        child->SetActive(false);
    }
    return sprite.get();
}

tk2dBaseSprite* ActorObject::RankIconPart() {
    // The flag is copied first to tell whether this very call created the sprite. Just in that
    // case is RankIconObject pointed at the new object; an object assigned earlier stays in place.
    const bool made = rankIconMade_;
    tk2dBaseSprite* sprite = OverlaySprite(RankIconSprite, rankIconMade_, OverlayRoot.get(), "RankIcon");
    if (sprite && !made && rankIconMade_) RankIconObject = sprite->gameObject();
    return sprite;
}

tk2dBaseSprite* ActorObject::SetEffectPart() { return OverlaySprite(SetEffectSprite, setEffectMade_, transform(), "SetEffect"); }

tk2dBaseSprite* ActorObject::SlotItemPart() { return OverlaySprite(SlotItemSprite, slotItemMade_, transform(), "SlotItem"); }

void ActorObject::ShowRankIcon(int32_t n) {
    RankIconPart();
    engine::GameObject* icon = RankIconObject.get();
    if (!icon) return;
    icon->SetName(std::string(RankIconOverlayName));
    // LayoutOverlays counts the rank icon as a row only while this key is in the map, so the entry
    // must exist before the layout call below. An existing entry is left as it is.
    OverlayEffects.try_emplace(std::string(RankIconOverlayName), RankIconObject);
    if (OverlayRoot) icon->transform()->SetParent(OverlayRoot.get(), false);
    icon->transform()->SetLocalScale({100, 100, 100});
    icon->SetActive(true);
    if (!RankIconSprite) RankIconSprite = icon->GetComponentInChildren<tk2dBaseSprite>(true);
    // Sprites are named by number and capped at 12: 3 selects "3", while 15 selects "12".
    if (tk2dBaseSprite* sprite = RankIconSprite.get()) sprite->SetSpriteByName(std::to_string(std::min(n, 12)));
    LayoutOverlays();
}

void ActorObject::ShowGroupLabel(const std::string& text, int32_t rgb) {
    // The object and its label component are made or looked up once and reused, so a second call
    // just changes text and colour.
    if (!GroupLabelObject) GroupLabelObject = MakeOverlayLabel(GroupOverlayName);
    if (!GroupLabelObject) return;
    if (!GroupLabel) GroupLabel = GroupLabelObject->GetComponentInChildren<UILabel>(true);
    if (UILabel* label = GroupLabel.get()) {
        label->SetText(text);
        label->SetEffectStyle(UILabel::Effect::Outline);
        label->SetEffectDistance({2, 2});
        // Unpacks 0xRRGGBB into fractions with full opacity: 0xFF8000 gives red 1.0, green 128/255
        // (about 0.5) and blue 0.
        label->SetColor({static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
                         static_cast<float>(rgb & 255) / 255.0f, 1.0f});
    }
    LayoutOverlays();
}

void ActorObject::HideGroupLabel() {
    // The component belongs to the object about to be destroyed. Clearing it makes the next
    // ShowGroupLabel look it up again on the new object.
    GroupLabel = nullptr;
    DropOverlay(GroupLabelObject, GroupOverlayName);
}

// Works like ShowGroupLabel but sets no colour, so the title keeps the one its prefab gives it.
void ActorObject::ShowTitleLabel(const std::string& text) {
    if (!TitleLabelObject) TitleLabelObject = MakeOverlayLabel(TitleOverlayName);
    if (!TitleLabelObject) return;
    if (!TitleLabel) TitleLabel = TitleLabelObject->GetComponentInChildren<UILabel>(true);
    if (UILabel* label = TitleLabel.get()) {
        label->SetText(text);
        label->SetEffectStyle(UILabel::Effect::Outline);
        label->SetEffectDistance({2, 2});
    }
    LayoutOverlays();
}

void ActorObject::HideTitleLabel() {
    TitleLabel = nullptr;
    DropOverlay(TitleLabelObject, TitleOverlayName);
}

void ActorObject::ShowSlotItem(int32_t iconId) {
    tk2dBaseSprite* sprite = SlotItemPart();
    if (!sprite) return;
    sprite->SetSpriteByName(std::to_string(iconId));
    // Activation comes before the layout, since LayoutOverlays skips an inactive slot sprite and
    // would leave it unplaced.
    sprite->gameObject()->SetActive(true);
    LayoutOverlays();
}

void ActorObject::HideSlotItem() {
    // Reads the member instead of calling SlotItemPart, so hiding does not create a sprite that
    // was not there. No other overlay's place depends on this one, hence no new layout.
    if (tk2dBaseSprite* sprite = SlotItemSprite.get()) sprite->gameObject()->SetActive(false);
}

// ---- Worn items

void ActorObject::RefreshSlotItem(uint32_t id) {
    // Finds the goods id worn at SlotItemPosition, then that template's icon. The hero's items
    // come from the session's player, another actor's from its character record on the map. A
    // missing session, player, map or character leaves the display untouched, whereas a found
    // record with nothing at the position hides the icon.
    std::shared_ptr<GameSession> session = GameGlobals::Session.Get();
    if (!session) return;
    std::optional<int32_t> goodsId;
    const bool hero = WorldState::Hero && WorldState::Hero->Id == id;
    if (hero) {
        std::shared_ptr<InterPlayer> player = session->GetPlayer();
        if (!player) return;
        std::lock_guard lock(player->Monitor());
        goodsId = GoodsAt(player->BagItems, SlotItemPosition);
    } else {
        std::shared_ptr<InterMapInfo> map = session->MapInfo.Get();
        if (!map) return;
        // The map's monitor is taken before the character's and held while the character is read.
        // RefreshSetEffect takes them in the same order; reversing it in one place could deadlock
        // the two.
        std::lock_guard lock(map->Monitor());
        const std::shared_ptr<InterCharacter>* character = map->CharactersByKey.Find(std::to_string(id));
        if (!character || !*character) return;
        std::lock_guard characterLock((*character)->Monitor());
        goodsId = GoodsAt((*character)->ExtraTableA, SlotItemPosition);
    }
    if (!goodsId) {
        HideSlotItem();
        return;
    }
    std::optional<int32_t> icon;
    if (std::shared_ptr<GoodsTemplateTable> templates = session->GetGoodsTemplates()) {
        std::lock_guard lock(templates->Monitor());
        if (const std::shared_ptr<InterGoodsTemplate>* goods = templates->Find(*goodsId)) {
            if (*goods) icon = (*goods)->IconId.Get();
        }
    }
    // A worn item whose template has not arrived yet keeps the icon as it is.
    if (icon) ShowSlotItem(*icon);
}

engine::Coroutine ActorObject::RefreshSlotItemAfterDelay(uint32_t id) {
    // The items are read after the wait, so the icon reflects what is worn then, not at the time
    // of the request.
    co_await engine::WaitForSeconds{RefreshDelaySeconds};
    RefreshSlotItem(id);
}

// Each call starts its own coroutine and cancels none, so two quick calls lead to two refreshes.
void ActorObject::RefreshSlotItemLater(uint32_t id) { StartCoroutine(RefreshSlotItemAfterDelay(id)); }

int32_t ActorObject::LastDigit(int32_t value) {
    // Taken from the text rather than with a remainder, so a negative value still gives a digit
    // from 0 to 9: -14 gives 4.
    const std::string text = std::to_string(value);
    return text.back() - '0';
}

// Rates one item from its four enhancement values. Each must be at least 130000 and end in 4 or
// more, otherwise the piece counts as 0. After that the weakest last digit decides: endings 4, 7,
// 7, 7 give 5; endings 5, 6, 8, 9 give 6; endings 6, 6, 7, 9 give 7.
int32_t ActorObject::PieceLevel(const std::array<int32_t, 4>& enhancements) {
    for (int32_t value : enhancements) {
        if (value < 130000 || LastDigit(value) < 4) return 0;
    }
    auto anyBelow = [&](int32_t digit) {
        return std::any_of(enhancements.begin(), enhancements.end(), [&](int32_t v) { return LastDigit(v) < digit; });
    };
    if (anyBelow(5)) return 5;
    if (anyBelow(6)) return 6;
    return 7;
}

void ActorObject::RefreshSetEffect() {
    std::shared_ptr<GameSession> session = GameGlobals::Session.Get();
    if (!session) return;
    std::shared_ptr<InterMapInfo> map = session->MapInfo.Get();
    std::shared_ptr<InterPlayer> player = session->GetPlayer();
    // What the worn list shows: none (nothing changes), or whether the set is complete and its level.
    std::optional<int32_t> level;
    // Gives the level of the weakest piece, or 0 when the set is incomplete. One piece rated 0
    // ends the walk at once, and pieces rated 7, 5 and 6 make the whole set 5.
    auto evaluate = [&](const ItemTable& items) {
        int32_t count = 0;
        int32_t lowest = INT32_MAX;
        for (const auto& [key, item] : items) {
            if (!item) continue;
            const int32_t position = item->Position.Get();
            if (std::find(SetPositions.begin(), SetPositions.end(), position) == SetPositions.end()) continue;
            ++count;
            const int32_t piece = PieceLevel(character_values::EnhancementValues(*item));
            if (piece == 0) return 0;
            lowest = std::min(lowest, piece);
        }
        return count == static_cast<int32_t>(SetPositions.size()) ? lowest : 0;
    };
    {
        // The map's monitor, when there is a map, is taken before that of the player or character.
        // This block ends before the sprites are touched, so no monitor is held during the display
        // work. The early returns keep the current effect.
        std::unique_lock<std::recursive_mutex> mapLock;
        if (map) mapLock = std::unique_lock(map->Monitor());
        if (IsHero == 1) {
            if (!player) return;
            std::lock_guard lock(player->Monitor());
            level = evaluate(player->BagItems);
        } else {
            if (!map) return;
            const std::shared_ptr<InterCharacter>* character = map->CharactersByKey.Find(std::to_string(Id));
            if (!character || !*character) return;
            std::lock_guard lock((*character)->Monitor());
            level = evaluate((*character)->ExtraTableA);
        }
    }
    // Each path that gets here has set the level. SetEffectPart is asked only for a level above 0,
    // so an actor without a set does not get a sprite created; a part that cannot be made leads to
    // the hide branch.
    if (*level > 0 && SetEffectPart()) {
        ShowSetEffect(*level);
    } else {
        HideSetEffect();
    }
}

engine::Coroutine ActorObject::RefreshSetEffectAfterDelay() {
    co_await engine::WaitForSeconds{RefreshDelaySeconds};
    RefreshSetEffect();
}

void ActorObject::RefreshSetEffectLater() { StartCoroutine(RefreshSetEffectAfterDelay()); }

void ActorObject::ShowSetEffect(int32_t level) {
    tk2dBaseSprite* sprite = SetEffectPart();
    if (!sprite) return;
    // A level outside 5 to 7 leaves both picture and flag as they were. The flag must be set
    // before the layout, which places the effect only while it is true.
    if (level >= 5 && level <= 7) {
        sprite->SetSpriteByName(level == 5 ? SetEffectSprite5 : level == 6 ? SetEffectSprite6 : SetEffectSprite7);
        SetEffectShown = true;
    }
    sprite->gameObject()->SetActive(true);
    LayoutOverlays();
}

void ActorObject::HideSetEffect() {
    // Uses the existing sprite and creates none. The flag is cleared even without a sprite, so the
    // following layout no longer reserves height for the effect.
    if (tk2dBaseSprite* sprite = SetEffectSprite.get()) {
        sprite->SetSpriteByName(SceneController::EffectIdleSprite);
        sprite->gameObject()->SetActive(false);
    }
    SetEffectShown = false;
    LayoutOverlays();
}

// ---- Riding

bool ActorObject::CheckRiding() {
    // Decides whether the actor rides and also switches the related objects, effects and server
    // requests. In auto-play modes 1 and 2 the answer is false before any of these are touched.
    if (WorldState::AutoPlayMode == 1 || WorldState::AutoPlayMode == 2) return false;
    std::shared_ptr<GameSession> session = GameGlobals::Session.Get();
    std::shared_ptr<InterMapInfo> map = session ? session->MapInfo.Get() : nullptr;
    // A missing session or map counts as riding not allowed.
    const bool mapAllows = map && map_info_values::RidingForbidden(*map) == 0;
    // Body.Action tells which state is on screen. The effect and the hidden part are handled only
    // when it differs from the decision, so repeated calls in a settled state do not replay them.
    const bool ridingAnimation = Body.Action == RideIdleAnimation || Body.Action == RideWalkAnimation;
    auto blankThirdLayer = [&]() {
        tk2dBaseSprite* third = Parts[3].get();
        if (!third) return;
        const tk2dSpriteDefinition* shown = third->CurrentSprite();
        tk2dSpriteCollection* blank = BlankCollection();
        // Skips the switch when the part already shows the empty sprite of the shared collection.
        // Comparing the collection as well matters because a sprite id has meaning only within its
        // own collection.
        if (blank && (third->Collection() != blank || !shown || third->spriteId() != blank->GetSpriteIdByName(EmptySprite))) {
            third->SetCollection(blank);
            third->SetSpriteByName(EmptySprite);
            third->gameObject()->SetActive(false);
        }
    };
    auto markerObject = [&]() -> engine::GameObject* { return Marker ? Marker->gameObject() : nullptr; };

    // For the hero, Alive does not affect the decision but picks the request: 1 is sent here while
    // it is unset, 2 below while it is set. Other actors need it set to ride.
    if (!RideBlocked && RideEnabled && mapAllows && CanAct && (IsHero == 1 || Alive)) {
        if (!ridingAnimation) {
            scene_events::PlayDismountEffect(Id);  // the mount effect, for the hero only
            SetActive(RideHiddenPart.get(), false);
        }
        SetActive(markerObject(), false);
        blankThirdLayer();
        if (IsHero == 1 && !Alive) SendRideRequest(1);
        return true;
    }
    if (ridingAnimation) {
        scene_events::PlayDismountEffect(Id);
        if (Kind == OtherPlayerKind || IsHero == 1) SetActive(RideHiddenPart.get(), true);
        if (IsHero == 1 && Alive) SendRideRequest(2);
    }
    SetActive(markerObject(), true);
    blankThirdLayer();
    return false;
}

void ActorObject::SendRideRequest(int32_t kind) {
    std::shared_ptr<GameSession> session = GameGlobals::Session.Get();
    std::shared_ptr<InterPlayer> player = session ? session->GetPlayer() : nullptr;
    // Without a session or player nothing is sent.
    if (!player) return;
    const auto values = character_values::RideRequestValues(*player);
    session->SendEntityTripleRequest(kind, values[0], values[1]);
}

engine::Coroutine ActorObject::RideUnblock() {
    co_await engine::WaitForSeconds{RideBlockSeconds};
    CanAct = true;
}

void ActorObject::BlockRiding() {
    CanAct = false;
    // A timer still running has to be stopped first; otherwise it would set CanAct again too early
    // and cut the new block short. CheckRiding refuses to ride while CanAct is false.
    StopCoroutine(RideUnblockRoutine);
    StartCoroutine(RideUnblockRoutine);
}

// ---- Layout

void ActorObject::LayoutOverlays() {
    // Stacks the visible overlays from the anchor upward. p holds the point the next part builds
    // on, so the order of the steps below fixes the order on screen. Show and hide methods that
    // change the stack call this after updating their member or flag.
    engine::Vector3 p = OverlayAnchor;
    bool above = false;
    const bool plateKind = Kind == OtherPlayerKind || Kind == HeroKind || Kind == MonsterKind || Kind == CompanionKind;
    if (plateKind) {
        for (engine::Component* part : {static_cast<engine::Component*>(NameLabel.get()), MarkIcon.get()}) {
            if (!part) continue;
            engine::Vector3 at = part->transform()->localPosition();
            // Only the height is forced; x and z stay as they were. The slot item further down
            // reads this position, so it must be settled first.
            at.y = NameLabelY;
            part->transform()->SetLocalPosition(at);
        }
    }

    const bool group = Exists(GroupLabelObject);
    const bool rank = Exists(RankIconObject) && OverlayEffects.count(std::string(RankIconOverlayName)) != 0;
    const bool title = Exists(TitleLabelObject);
    if (group) Place(GroupLabelObject.get(), p);
    // Rows close up over absent ones: the rank icon sits at 108 alone and at 128 over a group
    // label. A title without either takes 108 itself.
    if (rank) Place(RankIconObject.get(), group ? p + engine::Vector3{0, OverlayStep, 0} : p);
    if (title) {
        const int others = (group ? 1 : 0) + (rank ? 1 : 0);
        Place(TitleLabelObject.get(), p + engine::Vector3{0, OverlayStep * static_cast<float>(others), 0});
    }
    // Continues from the topmost label present, tested from the top row down.
    if (title) {
        p = Position(TitleLabelObject);
    } else if (rank) {
        p = Position(RankIconObject);
    } else if (group) {
        p = Position(GroupLabelObject);
    }
    above = group || rank || title;

    const bool playerKind = Kind == OtherPlayerKind || Kind == HeroKind;
    const bool monsterReset = Kind == MonsterKind && BarObjects.size() < 3;
    for (const auto& bar : BarObjects) {
        // Restarts each bar from height 91 instead of stacking it on the one before. This runs
        // before the active check, so even an inactive bar resets p.
        if (monsterReset) p = {OverlayAnchor.x, MonsterBarAnchorY, OverlayAnchor.z};
        engine::GameObject* object = bar.get();
        if (!object || !object->activeSelf()) continue;
        // True while p is still around the anchor's 108 and no label takes that row. It is worked
        // out again for each bar, since a health bar moves p.
        const bool low = p.y > 107.0f && p.y < 112.0f && !above;
        if (object->name() == HealthTextName) {
            if (playerKind) {
                Place(object, p);
            } else {
                // From p at 108 the text goes to 128 with no labels, or to 148 when a label
                // occupies 108. p itself does not move, so the bar is placed independently of the
                // text.
                Place(object, p + engine::Vector3{0, low ? OverlayStep : 2 * OverlayStep, 0});
            }
        } else if (object->name() == HealthBarName) {
            // With nothing above the actor the bar takes row 108 itself; over a lone group label
            // at 108 it goes to 128. p then follows the bar, so the order of BarObjects matters.
            const engine::Vector3 at{HealthBarX, low ? p.y : p.y + OverlayStep, p.z};
            Place(object, at);
            p = {OverlayAnchor.x, at.y, at.z};
        }
    }

    if (SetEffectShown) {
        if (tk2dBaseSprite* sprite = SetEffectSprite.get()) {
            // With no labels or bars the effect sits at 108 + 15 = 123 and p becomes 128. Over
            // labels the gap is 25.
            const engine::Vector3 at = p + engine::Vector3{0, above ? 25.0f : 15.0f, 0};
            sprite->transform()->SetLocalPosition(at);
            p = at + engine::Vector3{0, 5, 0};
        }
    }

    tk2dBaseSprite* slot = SlotItemSprite.get();
    UILabel* name = NameLabel.get();
    if (slot && slot->gameObject()->activeSelf() && name) {
        // Moves the icon left of the name by the measured text width, less 55 when NameStyle is 1
        // or more: a width of 120 then gives 65. The small z difference keeps the two from sharing
        // a depth.
        const int32_t width = MeasuredWidth(name->text()) - (NameStyle >= 1 ? 5 * 11 : 0);
        const engine::Vector3 at = name->transform()->localPosition();
        slot->transform()->SetLocalPosition({at.x - static_cast<float>(width), at.y, at.z - 0.001f});
    }

    scene_events::RefreshAreaBanner();
    if (IsHero == 1 && static_cast<int32_t>(Id) != SceneController::StatusEffectOwner) {
        if (engine::GameObject* mark = HeroMarkObject.get()) {
            // Above an empty stack the mark stays at 108; once something has raised p it gets 15
            // more, so p at 128 puts it at 143. Its z is fixed whatever it stands on.
            engine::Vector3 at = p.y > 108.0f ? p + engine::Vector3{0, 15, 0} : p;
            at.z = -60.0f;
            mark->transform()->SetLocalPosition(at);
        }
    }
}

// ---- Cells ahead

engine::Vector2 ActorObject::CellAhead(ActorObject* actor, int32_t direction, int32_t count, bool withActors) {
    // Walks up to count cells in the direction and returns the last one reached, as floats.
    // Without an actor the result is {0, 0}; a count of 0 gives the actor's own cell.
    if (!actor) return {0, 0};
    int32_t x = actor->GetCellX();
    int32_t y = actor->GetCellY();
    for (int32_t i = 0; i < count; ++i) {
        const int32_t cx = DirectionUtil::StepX(x, direction);
        const int32_t cy = DirectionUtil::StepY(y, direction);
        const int32_t value = WorldState::GetCellValueAt(cx, cy, withActors);
        // Values of 0 or less let anyone through, 1 to 100 only an Unselectable actor, and higher
        // ones nobody. A blocked step leaves x and y alone, so the remaining rounds test the same
        // cell: with count 3 and the second cell blocked, the result is one cell ahead.
        if (value <= 0 || (value <= 100 && actor->Unselectable)) {
            x = cx;
            y = cy;
        }
    }
    return {static_cast<float>(x), static_cast<float>(y)};
}
