/*
 * Holds one entry of the shortcut bar, shows its icon, and turns touches into using, dragging or
 * page turning. OnPress starts a hold that Update turns into a drag after HoldSeconds; the release
 * drops the entry, rotates the pages or calls Activate, which branches to UseGoods or UseSkill by
 * Kind. SetEntry is the way an entry is placed or cleared, and it also resets cooldown, icon
 * position and active effect. Player tables are shared with the receive thread and are read under
 * their Monitor. The selection mark and the sending of skills belong to Bar, which may be null.
 */
#include "windows/shortcut/ShortcutSlot.h"

#include <cmath>
#include <mutex>

#include "core/GameGlobals.h"
#include "core/loading/CachedIcon.h"
#include "core/loading/ImageCache.h"
#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/SessionTables.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterProgressEntry.h"
#include "protocol/records/InterSkillEntry.h"
#include "protocol/records/InterStatRecord.h"
#include "scene/ActorObject.h"
#include "scene/PlayerActor.h"
#include "scene/WorldLookup.h"
#include "tasks/TaskManager.h"
#include "windows/shortcut/ShortcutBar.h"

namespace {

// Takes the first finger, or the mouse where there is no touch. Press and release both measure
// through it, so their positions can be compared.
engine::Vector2 FirstTouch() {
    if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).position;
    const engine::Vector3 m = engine::Input::mousePosition();
    return {m.x, m.y};
}

}  // namespace

void ShortcutSlot::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnPress", &ShortcutSlot::OnPress);
    table.Add("OnClick", &ShortcutSlot::OnClick);
    table.Add("Activate", &ShortcutSlot::Activate);
    table.Add("RefreshActiveEffect", &ShortcutSlot::RefreshActiveEffect);
    table.Add("DelayedRefresh", &ShortcutSlot::DelayedRefresh);
}

void ShortcutSlot::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<ShortcutSlot>("ShortcutSlot")
        .Field("icon", &ShortcutSlot::Icon)
        .Field("cooldown", &ShortcutSlot::Cooldown)
        .Field("normalSize", &ShortcutSlot::NormalSize)
        .Field("small", &ShortcutSlot::Small);
}

engine::GameObject* ShortcutSlot::IconObject() const { return Icon ? Icon->gameObject() : nullptr; }

bool ShortcutSlot::IsPointSkillId(int32_t id) {
    switch (id) {
        case 408: case 409: case 414: case 507: case 508: case 509: case 512: case 514: return true;
        default: return false;
    }
}

// A missing session or map counts as allowed; otherwise the map's name must be a key of
// MapKeyTable.
bool ShortcutSlot::MapAllowsTargetMode() const {
    auto session = GameGlobals::Session.Get();
    auto map = session ? session->MapInfo.Get() : nullptr;
    if (!map) return true;
    const auto& table = ShortcutBar::MapKeyTable();
    return table.find(map->MapName.Get()) != table.end();
}

// ---- Entry

void ShortcutSlot::SetEntry(int32_t id, int32_t kind, int32_t position, int32_t iconId) {
    // Made on first use and then kept by this slot, so changing its texture does not alter the
    // icons of other slots.
    if (!IconMaterial) IconMaterial = std::make_shared<engine::Material>(engine::Shader::Find("Sprites/Default"));
    // Id still holds the outgoing entry here. If its point selection is open it must be closed
    // now, since after the assignment below the two ids could no longer be matched.
    if (Bar && Bar->CurrentPointSkill == Id) {
        ShortcutBar::Selecting = false;
        Bar->HideSelectionMark();
    }
    engine::GameObject* icon = IconObject();
    // An entry is empty when id, kind and position are all zero; iconId does not count.
    ShowRim(id == 0 && kind == 0 && position == 0);
    if (id == 0 && kind == 0 && position == 0) {
        if (icon) icon->SetActive(false);
    } else {
        std::string key;
        if (kind == GoodsKind) key = ShortcutBar::GoodsIconKey(iconId);
        else if (kind == SkillKind) key = ShortcutBar::SkillIconKey(id);
        // Checking Icon also covers icon, which IconObject derives from it.
        if (!key.empty() && GameGlobals::Images && Icon) {
            if (auto texture = cached_icon::Texture(key, ShortcutBar::IconRequester)) {
                IconMaterial->SetMainTexture(texture);
                Icon->SetMaterial(IconMaterial);
                Icon->SetMainTexture(texture);
                icon->SetActive(true);
            }
        }
        if (icon) {
            const float s = IconScale();
            icon->transform()->SetLocalScale({s, s, 1});
        }
    }
    // A new entry starts without the old one's cooldown, with its collider enabled and its icon
    // back at the slot's centre, which also ends the visual side of a drag.
    if (Cooldown) Cooldown->SetValue(0);
    Cooling = false;
    if (auto collider = gameObject()->GetComponent<engine::Collider>()) collider->SetEnabled(true);
    if (icon) icon->transform()->SetLocalPosition({0, 0, 0});
    Kind = kind;
    Id = id;
    Position = position;
    IconId = iconId;
    // Has to follow the assignments, because it looks up the skill by the new Id.
    RefreshActiveEffect();
    if ((id == 103 || id == 104) && WorldState::Hero && Bar) Bar->CastToggle(id, false);
    if (Bar) Bar->UpdateModeValue();
}

// ---- Use

void ShortcutSlot::Activate() {
    if (EditMode) return;
    TaskManager::FollowRequested = false;
    // The pick-up skill skips the cost check, and so do goods.
    if (Kind == SkillKind && Id != ShortcutBar::PickUpSkillId && !CostAllows()) return;
    if (Kind == GoodsKind) UseGoods();
    else if (Kind == SkillKind) UseSkill();
}

// Refuses only on a known shortfall: when the player, the definitions or the skill's record is
// missing it returns true and the use goes ahead. A refusal shows the notice and clears the drag
// state.
bool ShortcutSlot::CostAllows() {
    if (Id == 103 || Id == 104) return true;
    auto session = GameGlobals::Session.Get();
    auto player = session ? session->Player.Get() : nullptr;
    auto definitions = session ? session->GetProgressCounters() : nullptr;
    if (!player || !definitions) return true;
    int32_t cost = 0;
    {
        // The receive thread rewrites both tables: read them under their locks, definitions outside.
        std::lock_guard definitionLock(definitions->Monitor());
        std::lock_guard skillLock(player->Monitor());
        const auto* definition = definitions->Find(Id);
        const auto* skill = player->Skills.Find(Id);
        if (!definition || !*definition || !skill || !*skill) return true;
        const int64_t perLevel = (*definition)->Value6.Get();
        const int64_t level = (*skill)->ValueA.Get();
        // The product is formed before the division by 4, which drops the fraction. With Value5 =
        // 20, Value6 = 10 and level 3 the cost is 20 + 40 / 4 = 30; at level 0 it is 20 + 10 / 4 =
        // 22.
        cost = static_cast<int32_t>((*definition)->Value5.Get() + perLevel * (level + 1) / 4);
    }
    if (player->BarBCurrent.Get() >= cost) return true;
    GameGlobals::ShowNotice(ShortcutBar::ManaNotice);
    Dragging = false;
    HoldTime = 0;
    return false;
}

void ShortcutSlot::UseGoods() {
    auto session = GameGlobals::Session.Get();
    auto player = session ? session->Player.Get() : nullptr;
    if (!player) return;
    std::lock_guard lock(player->Monitor());
    // The first pass accepts the goods only at the remembered Position, the second at whichever
    // bag place from 0 to 99 holds them. If goods remembered at place 3 now lie at 12, pass 0
    // finds nothing, pass 1 stores 12 in Position and sends the request for it.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& [key, record] : player->BagItems) {
            if (!record) continue;
            const int32_t position = record->Position.Get();
            if (position < 0 || position >= 100 || record->GoodsId.Get() != Id) continue;
            if (pass == 0 && position != Position) continue;
            Position = position;
            session->SendUseRequest(position, Id);
            return;
        }
    }
    // Used up: nothing of it is left in the bag.
    SetEntry(0, 0, 0, 0);
    if (Bar) Bar->BuildLayoutXml();
    if (auto* icon = IconObject()) icon->transform()->SetLocalPosition({0, 0, 0});
}

// Picks how a skill is cast by going down a list of cases, each of which returns: pick-up, ids
// with their own rule, class code 100, a selected target, point selection, and last a search for a
// monster. The order matters, because later cases assume that earlier ones have taken their ids
// out.
void ShortcutSlot::UseSkill() {
    if (TaskManager::Seams.TargetMarkerShown && TaskManager::Seams.TargetMarkerShown() && TaskManager::Seams.HideTargetMarker)
        TaskManager::Seams.HideTargetMarker();
    TaskManager::PickupActive = false;
    if (!Bar) return;
    auto session = GameGlobals::Session.Get();
    auto player = session ? session->Player.Get() : nullptr;
    PlayerActor* hero = Hero();
    DisplayPixesObject* target = hero ? hero->SelectedTarget.get() : nullptr;
    // Reads target without a check, so callers must know that one is selected. atHero tests hero
    // itself and does nothing without one.
    auto atTarget = [&](int32_t mode) {
        Bar->SendSkill(Id, target->GetCellX(), target->GetCellY(), target->Id, mode);
    };
    auto atHero = [&] {
        if (hero) Bar->SendSkill(Id, hero->GetCellX(), hero->GetCellY(), hero->Id, 2);
    };

    if (Id == ShortcutBar::PickUpSkillId) {
        int32_t count = 0;
        if (player) {
            std::lock_guard lock(player->Monitor());
            // Only places from 0 to BagPlaces - 1 count as bag space; records at other positions
            // are passed over.
            for (const auto& [key, record] : player->BagItems)
                if (record && record->Position.Get() >= 0 && record->Position.Get() < ShortcutBar::BagPlaces) ++count;
        }
        if (count >= ShortcutBar::BagPlaces) {
            GameGlobals::ShowNotice(ShortcutBar::BagFullNotice);
            return;
        }
        // Current actions, the selected target and the previous collect target are cleared before
        // PickupActive is set, so picking up does not start with leftovers.
        if (hero) {
            hero->CancelActions();
            hero->SelectedTarget = nullptr;
        }
        WorldState::CollectTargetId = 0;
        WorldState::CollectName.clear();
        TaskManager::PickupActive = true;
        WorldState::PickupWait = 0;
        return;
    }
    if (Id == 412 && hero && hero->StateFlag != 0) {
        GameGlobals::ShowNotice(ShortcutBar::RefusedNotice);
        return;
    }
    // With a target selected, 105 sends 106 first and then itself, unless SkillQueueActive is set;
    // 503 sends just itself. Without a target both fall through to the switch below and are cast
    // on the hero.
    if ((Id == 105 || Id == 503) && target) {
        if (Id == 105 && !WorldState::SkillQueueActive)
            Bar->SendSkill(106, target->GetCellX(), target->GetCellY(), target->Id, 1);
        atTarget(1);
        return;
    }
    switch (Id) {
        case 101: case 105: case 402: case 406: case 411: case 412: case 501: case 503: case 505: case 506: {
            // The cast of a null target gives null, so 501 without a target goes to the hero like
            // the other ids.
            auto* actor = dynamic_cast<ActorObject*>(target);
            if (Id == 501 && actor && actor->Kind == 501)
                atTarget(1);
            else
                atHero();
            return;
        }
        default: break;
    }
    // For this class code a skill other than MainSkillId is sent at once and does not reach the
    // automatic attack or point selection below. 103 and 104 go to the hero even when a target is
    // selected.
    if (player && player->PlayerClassCode.Get() == 100 && Id != ShortcutBar::MainSkillId) {
        if (Id == 103 || Id == 104 || !target)
            atHero();
        else
            atTarget(1);
        return;
    }
    const bool alwaysPoint = Id == 507 || Id == 508 || Id == 509 || Id == 512;
    // A target can only have come from hero, so hero is not null inside this block. The four ids
    // in alwaysPoint ignore the target and go on to point selection.
    if (target && !alwaysPoint) {
        if (Id == 409) {
            atTarget(MapAllowsTargetMode() ? 1 : 0);
            return;
        }
        // The skill is not sent from here: its id and the request flag are left in WorldState
        // before AttackNearest is called.
        WorldState::AutoSkillId = Id;
        WorldState::SkillRequested = true;
        hero->AttackNearest(false);
        return;
    }
    // Nothing is sent yet. The mark is moved onto this slot and CurrentPointSkill remembers the
    // skill, which lets SetEntry close the selection if the entry is replaced.
    if (IsPointSkill()) {
        ShortcutBar::Selecting = true;
        if (auto* mark = Bar->SelectionMark.get()) {
            mark->transform()->SetParent(transform(), false);
            const float s = MarkScale();
            mark->transform()->SetLocalScale({s, s, 1});
            mark->transform()->SetLocalPosition({0, 0, -2});
            mark->SetActive(true);
        }
        Bar->CurrentPointSkill = Id;
        return;
    }
    if (!hero) return;
    if (ActorObject* monster = hero->FindTarget()) {
        // With a registry, the target is the object it holds under the monster's id; without one,
        // the monster itself is taken.
        hero->SelectedTarget = engine::Ref<DisplayPixesObject>(
            WorldState::Registry ? WorldState::Registry->FindById(monster->Id) : static_cast<DisplayPixesObject*>(monster));
        WorldState::AutoSkillId = Id;
        WorldState::SkillRequested = true;
        WorldState::TargetChosen = true;
        return;
    }
    // No monster was found, so the skill is sent to the hero's own cell.
    WorldState::SkillRequested = true;
    atHero();
}

// ---- Touches

void ShortcutSlot::Start() {
    UICamera* events = UICamera::MainEventCamera();
    engine::Camera* camera = events ? events->gameObject()->GetComponent<engine::Camera>().get() : nullptr;
    const double o = camera ? camera->orthographicSize() : 1.0;
    SwipeHalfX = static_cast<float>(engine::Screen::width() / 11.5 * (2 - o));
    SwipeHalfY = static_cast<float>(engine::Screen::height() / 7.0 * (2 - o));
    ShowRim(Kind == 0 && Id == 0 && Position == 0);
}

void ShortcutSlot::ShowRim(bool empty) {
    auto frame = transform()->Find("Frame");
    auto sprite = frame ? frame->gameObject()->GetComponent<UISprite>() : engine::Ref<UISprite>();
    if (!sprite) return;
    // A negative frameType_ means that the frame's own look has not been saved yet. It is saved
    // before the first change, whether Start or SetEntry gets here first, so a filled slot can
    // return to it.
    if (frameType_ < 0) {
        frameSprite_ = sprite->spriteName();
        frameType_ = static_cast<int>(sprite->type());
    }
    sprite->SetSpriteName(empty ? std::string(EmptyFrame) : frameSprite_);
    sprite->SetType(empty ? UISprite::Type::Sliced : static_cast<UISprite::Type>(frameType_));
    sprite->SetFillCenter(!empty);
}

void ShortcutSlot::OnPress(bool pressed) {
    if (pressed) {
        if (!NormalSize) return;
        if (Cooling) {
            GameGlobals::ShowNotice(ShortcutBar::CooldownNotice);
            return;
        }
        Pressed = true;
        const engine::Vector2 at = FirstTouch();
        // With a second finger down the press still counts, but it sets no start point and begins
        // no hold.
        if (engine::Input::touchCount() > 1) return;
        PressStartX = at.x;
        PressStartY = at.y;
        Holding = true;
        HoldTime = 0;
        return;
    }
    // A press refused during cooldown never set Pressed, so its release is ignored here.
    if (!NormalSize || !Pressed) return;
    Pressed = false;
    const engine::Vector2 at = FirstTouch();
    Holding = false;
    if (Dragging) {
        // The entry and the icon's world position are read before SetEntry, which wipes the first
        // and resets the second.
        const ShortcutEntry kept = Entry();
        engine::GameObject* icon = IconObject();
        const engine::Vector3 drop = icon ? icon->transform()->position() : transform()->position();
        SetEntry(0, 0, 0, 0);
        if (Bar) {
            Bar->CastSkillAt(drop.x, drop.y, drop.z, kept.Id, kept.Kind, kept.Position);
            Bar->BuildLayoutXml();
        }
        if (icon) icon->transform()->SetLocalPosition({0, 0, 0});
    } else {
        const bool oneFinger = engine::Input::touchCount() < 2;
        // A page turn needs both axes past their limits. With a start at (500, 300) and limits of
        // 100, a release at (380, 180) is left and down, which turns to the next page in the
        // normal layout; a release at (380, 290) is only left and counts as a tap.
        const bool left = at.x < PressStartX - SwipeHalfX;
        const bool right = at.x > PressStartX + SwipeHalfX;
        const bool down = at.y < PressStartY - SwipeHalfY;
        const bool up = at.y > PressStartY + SwipeHalfY;
        const bool mirrored = ShortcutBar::MirroredLayout == 1;
        if (Bar && oneFinger && left && (mirrored ? up : down))
            Bar->RotatePages(std::string(ShortcutBar::NextPage));
        else if (Bar && oneFinger && right && (mirrored ? down : up))
            Bar->RotatePages(std::string(ShortcutBar::PreviousPage));
        else
            Activate();
    }
    Dragging = false;
    HoldTime = 0;
    // The skill's active state can change after the press, so the effect is checked again half a
    // second later.
    StartCoroutine(DelayedRefresh());
}

void ShortcutSlot::OnClick() {
    // In edit mode Activate returns at once, and the click chooses this slot for the bar instead.
    if (EditMode && Bar) Bar->PickEditSlot(this);
}

void ShortcutSlot::Update() {
    // HoldTime keeps growing until the release, so once the limit is passed the icon follows the
    // finger in each frame.
    if (Holding && !EditMode) {
        HoldTime += engine::Time::deltaTime();
        if (HoldTime >= HoldSeconds) {
            Dragging = true;
            FollowFinger();
        }
    }
    // The large slot's cooldown belongs to its input forwarder.
    if (NormalSize && Cooling) {
        CooldownElapsed += engine::Time::deltaTime();
        const float span = CooldownDuration * engine::Time::timeScale();
        // A duration of 8 at time scale 2 gives a span of 16, and after 4 elapsed the slider
        // stands at 12 / 16 = 0.75. A span of zero gives 0 instead of a division by zero.
        const float value = span > 0 ? (span - CooldownElapsed) / span : 0;
        if (Cooldown) Cooldown->SetValue(value > 0 ? value : 0);
        if (value <= 0) Cooling = false;
    }
}

void ShortcutSlot::FollowFinger() {
    engine::GameObject* icon = IconObject();
    // Falls back to the main camera when no current one is set; without either, or without an
    // icon, nothing moves.
    engine::Camera* camera = UICamera::CurrentCamera();
    if (!camera) camera = UICamera::MainCamera();
    if (!icon || !camera) return;
    const engine::Vector2 touch = UICamera::GetTouch(0).pos;
    const engine::Vector3 world = camera->ScreenToWorldPoint({touch.x, touch.y, 0});
    icon->transform()->SetPosition({world.x, world.y, -1});
}

engine::Coroutine ShortcutSlot::DelayedRefresh() {
    co_await engine::WaitForSeconds{0.5f};
    RefreshActiveEffect();
}

// Keeps the effect object in step with the player's skill of this Id: it exists while ValueC is
// non-zero and is destroyed otherwise. Repeated calls are harmless to a running effect, because an
// existing instance is kept.
void ShortcutSlot::RefreshActiveEffect() {
    auto session = GameGlobals::Session.Get();
    auto player = session ? session->Player.Get() : nullptr;
    bool active = false;
    if (player) {
        // The lock ends with this block, before effect objects are destroyed or created.
        std::lock_guard lock(player->Monitor());
        for (const auto& [key, entry] : player->Skills)
            if (entry && entry->Id.Get() == Id) {
                active = entry->ValueC.Get() != 0;
                break;
            }
    }
    if (!active) {
        if (EffectInstance) engine::Object::Destroy(EffectInstance.get());
        EffectInstance = nullptr;
        return;
    }
    if (EffectInstance || !EffectTemplate) return;
    EffectInstance = UILayoutClone(*EffectTemplate, transform());
    if (!EffectInstance) return;
    EffectInstance->SetActive(true);
    // A small slot scales the effect to 18.5, a normal one to 22 and the large one to 34.5; the
    // large one also sets it at depth -30 instead of -10.
    const float s = NormalSize ? (Small ? 18.5f : 22.0f) : 34.5f;
    EffectInstance->transform()->SetLocalScale({s, s, s});
    EffectInstance->transform()->SetLocalPosition({0, 0, NormalSize ? -10.0f : -30.0f});
}
