/*
 * Turns a character's status records into what the player sees: group flags on the actor, icons
 * and texts on the status bar, an aura object and a short visual. OnStatusChanged handles one
 * changed type, while ShowEntityStatus rebuilds an entity's whole state; both hold the map lock,
 * copy the effects under the character's lock and then go through AddStatusIcon or
 * ClearGroupFlags. Locks are taken in that order, map first. Flags are kept for other actors too,
 * but the bar is touched for the hero alone, through hooks that are skipped when unset.
 */
#include "scene/StatusEffects.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <mutex>
#include <vector>

#include "core/GameGlobals.h"
#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterSlotEntry.h"
#include "protocol/records/InterStatRecord.h"
#include "protocol/records/InterTextTables.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "scene/ActorObject.h"
#include "scene/SceneEventKeys.h"
#include "scene/SceneEvents.h"
#include "scene/WorldLookup.h"

namespace status_effects {
namespace {

using session_view::CurrentMap;

bool IsHeroId(uint32_t id) {
    DisplayPixesObject* hero = WorldState::Hero.get();
    return hero && hero->Id == id;
}

StatusEffect FromEntry(const InterSlotEntry& entry) {
    return {entry.SlotValueA.Get(), entry.SlotValueB.Get(), entry.SlotValueC.Get()};
}

// The record's status effects, copied under the character's own lock (map lock held by the caller).
std::vector<StatusEffect> EffectsOf(InterCharacter& record) {
    std::vector<StatusEffect> effects;
    // Held just for the copy, so the bar hooks and the visual run later without the character's
    // lock.
    std::lock_guard lock(record.Monitor());
    for (const auto& [type, entry] : record.SlotTable) {
        if (entry) effects.push_back(FromEntry(*entry));
    }
    return effects;
}

// Sends the visual through the scene event for actions, with the actor as both source and target.
void PlayVisual(ActorObject& actor) {
    EffectRequest visual;
    visual.Text = std::string(VisualText);
    visual.Kind = 412;
    visual.TargetId = visual.SourceId = actor.Id;
    visual.CellX = actor.PixelX;
    visual.CellY = actor.PixelY;
    scene_events::OnActionWithGains(*scene_events::ActionWithGainsPayload(visual));
}

// Lets callers fire a hook without checking that it is set. The arguments are worked out either
// way, so a description is built even when nobody receives it.
template <class F>
void Call(const F& f, auto&&... args) {
    if (f) f(args...);
}

std::string Number(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Whether a worn goods table holds the goods at one of the positions.
bool Wears(const RecordTable<int32_t, std::shared_ptr<InterStatRecord>>& items, int32_t goodsId,
           std::initializer_list<int32_t> positions) {
    // The table is read in place, so the caller must hold its owner's lock. One match at one of
    // the positions is enough; empty entries are passed over.
    for (const auto& [key, item] : items) {
        if (!item || item->GoodsId.Get() != goodsId) continue;
        for (int32_t p : positions) {
            if (item->Position.Get() == p) return true;
        }
    }
    return false;
}

}  // namespace

// Empty until a prefab is assigned through the returned reference; until then ShowStatusIcons
// creates no aura.
std::shared_ptr<engine::Prefab>& AuraPrefab() {
    static std::shared_ptr<engine::Prefab> prefab;
    return prefab;
}

// Brings the actor's aura in line with its worn goods: the hero's come from the player's BagItems,
// another actor's from its map record. If the session, player, map or record is missing, the aura
// stays as it is; it is removed when the table was read and the goods were not found.
void ShowStatusIcons(ActorObject& actor) {
    std::shared_ptr<GameSession> session = GameGlobals::Session.Get();
    if (!session) return;
    bool wears = false;
    if (actor.IsHero == 1) {
        std::shared_ptr<InterPlayer> player = session->GetPlayer();
        if (!player) return;
        std::lock_guard lock(player->Monitor());
        wears = Wears(player->BagItems, AuraGoodsId, {-10, -11});
    } else {
        std::shared_ptr<InterMapInfo> map = session->MapInfo.Get();
        if (!map) return;
        std::lock_guard lock(map->Monitor());
        std::shared_ptr<InterCharacter> record = map->CharactersByKey.Get(std::to_string(actor.Id));
        if (!record) return;
        std::lock_guard recordLock(record->Monitor());
        wears = Wears(record->ExtraTableA, AuraGoodsId, {-10, -11});
    }
    if (!wears) {
        if (engine::GameObject* aura = actor.ItemAura.get()) engine::Object::Destroy(aura);
        // Emptied so that a later call can create the aura again.
        actor.ItemAura = nullptr;
        return;
    }
    // An aura that already exists is kept, so repeated calls do not stack copies.
    if (actor.ItemAura || !AuraPrefab()) return;
    actor.ItemAura = engine::Object::Instantiate(*AuraPrefab(), actor.transform());
    if (engine::GameObject* aura = actor.ItemAura.get()) {
        aura->transform()->SetLocalPosition({-50, 47, 0});
        aura->transform()->SetLocalScale({100, 100, 100});
    }
}

// Matches the hero's item icons to the goods worn, restoring some and removing the rest. With
// 50104 alone worn, its icon is restored and the other seven in the list are removed.
void ClearStatusIcons() {
    std::shared_ptr<GameSession> session = GameGlobals::Session.Get();
    std::shared_ptr<InterPlayer> player = session ? session->GetPlayer() : nullptr;
    if (!player) return;
    // 50106 is missing from this list and is skipped again below, so its icon is neither restored
    // nor removed here.
    std::vector<int32_t> left{50103, 50104, 50105, 50107, 50108, 50109, 50110, 50111};
    std::vector<int32_t> worn;
    {
        // The block releases the player's lock before the hooks are called; they work from the
        // collected ids.
        std::lock_guard lock(player->Monitor());
        for (const auto& [key, item] : player->BagItems) {
            if (!item) continue;
            const int32_t position = item->Position.Get();
            const auto& positions = scene_keys::ItemIconPositions;
            if (std::find(positions.begin(), positions.end(), position) == positions.end()) continue;
            const int32_t goods = item->GoodsId.Get();
            if (goods >= 50103 && goods <= 50111) worn.push_back(goods);
        }
    }
    for (int32_t goods : worn) {
        std::erase(left, goods);
        if (goods != 50106) {
            Call(StatusBar().RestoreIcon, std::to_string(goods), goods, "item " + std::to_string(goods), 0.0f);
        }
    }
    for (int32_t goods : left) Call(StatusBar().RemoveIcon, goods);
}

StatusBarSeam& StatusBar() {
    static StatusBarSeam seam;
    return seam;
}

namespace {
[[maybe_unused]] const StatusBarSeam& listedStatusBar = StatusBar();  // its hooks are listed from the start
}  // namespace

// Type 29 gives "status_3" and type 27 "status_27". A type in neither list, such as 26, gives an
// empty string, which AddStatusIcon takes as having no icon.
std::string IconSprite(int32_t type) {
    // Types that share one icon name its first member.
    static const std::array<std::pair<std::vector<int32_t>, int32_t>, 11> shared{{
        {{3, 8, 29, 42}, 3}, {{2, 9, 30, 43}, 2}, {{10, 13, 31, 44}, 10}, {{11, 24, 32, 45}, 11},
        {{12, 33, 46}, 12},  {{14, 34}, 14},      {{1, 16}, 1},          {{4, 5}, 4},
        {{23, 28}, 23},      {{40, 41}, 40},      {{21, 22, 25}, 21},
    }};
    for (const auto& [types, icon] : shared) {
        for (int32_t t : types) {
            if (t == type) return "status_" + std::to_string(icon);
        }
    }
    for (int32_t t : {0, 6, 7, 15, 17, 18, 19, 20, 27, 35}) {
        if (t == type) return "status_" + std::to_string(t);
    }
    return {};
}

// Describe checks a type against MaxType alone before using it as an index, so the text table and
// MaxType must grow together.
static_assert(inter_text_tables::StatusTypeCount == MaxType + 1, "one description a status type");

// Built on first use and returned by reference, so a text changed by a caller appears in later
// descriptions.
StatusTexts& Texts() {
    static StatusTexts texts = [] {
        StatusTexts t;
        for (size_t type = 0; type < t.Descriptions.size(); ++type)
            t.Descriptions[type] = std::string(inter_text_tables::StatusDescription(static_cast<int>(type)));
        t.PairDescriptions = {"Health restored", "Magic restored"};
        // Attribute names are numbered from one, array places from zero.
        for (size_t k = 0; k < t.Attributes.size(); ++k)
            t.Attributes[k] = std::string(inter_text_tables::AttributeName(static_cast<int>(k + 1)));
        t.ClosingDescription = "Ends when the time runs out.";
        t.DoubleTexts = {"Twice the gain", "twice the yield"};
        return t;
    }();
    return texts;
}

// Factors in pairs, low then high, one pair per attribute: attribute k reads places 2k and 2k + 1.
// While all are 1, both ends of a range equal the effect's value.
std::array<int32_t, 10>& RangeBases() {
    static std::array<int32_t, 10> bases{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    return bases;
}

namespace {

// The heading and the five attribute lines of the range forms.
std::string RangeLines(const StatusEffect& e) {
    const StatusTexts& t = Texts();
    std::string text = t.Descriptions[static_cast<size_t>(e.Type)];
    const auto& bases = RangeBases();
    for (size_t k = 0; k < t.Attributes.size(); ++k) {
        // Widened to 64 bits before multiplying, as the product of two 32-bit numbers may not fit
        // in 32. Value 5 with bases 2 and 4 gives the range 10 to 20.
        const int64_t low = static_cast<int64_t>(e.Value) * bases[2 * k];
        const int64_t high = static_cast<int64_t>(e.Value) * bases[2 * k + 1];
        text += t.Separator + t.Attributes[k] + " " + std::to_string(low) + t.RangeSeparator + std::to_string(high);
    }
    return text;
}

}  // namespace

std::string Describe(const StatusEffect& e) {
    // Must come before the table lookup below, which uses the type as an index.
    if (e.Type < 0 || e.Type > MaxType) return {};
    const StatusTexts& t = Texts();
    const std::string& description = t.Descriptions[static_cast<size_t>(e.Type)];
    const std::string value = std::to_string(e.Value);
    switch (e.Type) {
        case 8: case 9: case 10: case 11: case 12: return description + " " + value + " " + t.Unit;
        case 18: return description + " " + value + t.Closing;
        // The value counts hundredths: 1250 is shown as 12.50.
        case 7: case 13: case 15: case 17: return description + " " + Number("%.2f", e.Value / 100.0) + t.PercentSuffix;
        case 23: case 24: case 28: case 29: case 30: case 31: case 32: case 33: case 35: return t.Label + value;
        // The value is a gain in ten-thousandths on top of 1: 5000 is shown as 1.50.
        case 27: case 40: case 41: return t.FactorPrefix + Number("%.2f", 1 + e.Value / 10000.0) + t.FactorSuffix;
        // One value carries two amounts of 0 to 255, the first in the second-lowest byte and the
        // other in the lowest: 2565 (0x0A05) reads as 10 and 5.
        case 6:
            return description + t.Separator + t.PairDescriptions[0] + " " + std::to_string((e.Value >> 8) & 0xFF) + " " +
                   t.Unit + t.Separator + t.PairDescriptions[1] + " " + std::to_string(e.Value & 0xFF) + " " + t.Unit;
        case 21: case 22: return RangeLines(e);
        case 25: return RangeLines(e) + t.Separator + t.ClosingValueLabel + value;
        case 19: return RangeLines(e) + t.Separator + value + t.TotalSuffix + t.Separator + t.ClosingDescription;
        case 42: case 43: case 44: case 45: case 46:
            return t.DoubleTexts[0] + " " + t.Unit + " " + t.DoubleTexts[1] + " " + t.Unit;
        default: return description;
    }
}

// Undoes the flags AddStatusIcon sets. Types without a flag leave the actor unchanged, and type 20
// has two that change together.
void ClearGroupFlags(int32_t type, ActorObject& actor) {
    switch (type) {
        case 0: actor.StatusGroup0 = false; break;
        case 1: actor.StatusGroup1 = false; break;
        case 5: actor.StatusGroup5 = false; break;
        case 20: actor.StatusGroup20A = actor.StatusGroup20B = false; break;
        default: break;
    }
}

// Returns whether the visual is due. Type 0 on an actor decides this itself; other types hand
// firstShown back, so in a run over several effects a true from type 0 survives a type 5 that
// follows.
bool AddStatusIcon(bool forHero, int32_t type, const StatusEffect& effect, ActorObject* actor, bool firstShown,
                   bool replace) {
    bool result = firstShown;
    if (type == 0 && actor) {
        // Read before the flag is set, so the result is true just when the flag was still clear.
        result = !actor->StatusGroup0;
        actor->StatusGroup0 = true;
    }
    if (actor) {
        if (type == 1) actor->StatusGroup1 = true;
        if (type == 5) actor->StatusGroup5 = true;
        if (type == 20) actor->StatusGroup20A = actor->StatusGroup20B = true;
    }
    const std::string sprite = IconSprite(type);
    // Comes after the flags, which other actors need as well; from here on it concerns the hero's
    // bar.
    if (!forHero || sprite.empty() || type < 0 || type > MaxType) return result;
    const auto seconds = static_cast<float>(effect.Seconds);
    Call(replace ? StatusBar().SetIcon : StatusBar().RestoreIcon, sprite, type, Describe(effect), seconds);
    return result;
}

// The payload's entry supplies the type alone. Value and time are read from the map's record, so
// the record must be updated before this event is raised.
void OnStatusChanged(const KeyedTable& payload) {
    const uint32_t id = static_cast<uint32_t>(payload.Get(PayloadKey::SlotOwnerId).AsInteger());
    auto changed = payload.Get(PayloadKey::SlotEntry).AsRecordOf<InterSlotEntry>();
    std::shared_ptr<InterMapInfo> map = CurrentMap();
    if (id == 0 || !WorldState::Registry || !map || !changed) return;
    // Held to the end, so the bar hooks and the visual run under the map lock.
    std::lock_guard lock(map->Monitor());
    std::shared_ptr<InterCharacter> record = map->CharactersByKey.Get(std::to_string(id));
    if (!record) return;
    const bool forHero = IsHeroId(id);
    ActorObject* actor = FindActor(id);
    if (!actor) return;
    const int32_t type = changed->SlotValueA.Get();
    std::optional<StatusEffect> current;
    // An effect that is absent and one with no seconds left both leave current empty and are
    // treated as ended.
    for (const StatusEffect& e : EffectsOf(*record)) {
        if (e.Type == type && e.Seconds > 0) current = e;
    }
    bool first = false;
    if (current) {
        first = AddStatusIcon(forHero, type, *current, actor, false, true);
    } else {
        ClearGroupFlags(type, *actor);
        if (forHero) Call(StatusBar().RemoveIcon, type);
    }
    if (first) PlayVisual(*actor);
    if (forHero) Call(StatusBar().Refresh);
}

void ShowEntityStatus(uint32_t id) {
    std::shared_ptr<InterMapInfo> map = CurrentMap();
    if (!map) return;
    std::lock_guard lock(map->Monitor());
    std::shared_ptr<InterCharacter> record = map->CharactersByKey.Get(std::to_string(id));
    if (!record) return;
    const bool forHero = IsHeroId(id);
    if (forHero) Call(StatusBar().MarkAllRemoved);
    ActorObject* actor = FindActor(id);
    if (!actor) return;
    // Cleared before the loop, so a type 0 effect that is still running counts as new and a full
    // rebuild plays the visual again.
    actor->StatusGroup0 = actor->StatusGroup1 = actor->StatusGroup5 = false;
    actor->StatusGroup20A = actor->StatusGroup20B = actor->StatusGroupC = actor->StatusGroupD = false;
    bool first = false;
    for (const StatusEffect& e : EffectsOf(*record)) {
        if (e.Seconds > 0) {
            first = AddStatusIcon(forHero, e.Type, e, actor, first, false);
        } else {
            ClearGroupFlags(e.Type, *actor);
            if (forHero) Call(StatusBar().RemoveIcon, e.Type);
        }
    }
    // Played after the loop, so once at most however many effects are running.
    if (first) PlayVisual(*actor);
    if (forHero) {
        // Item icons are not among the character's effects, so they are brought back separately
        // after MarkAllRemoved and before the bar refreshes.
        ClearStatusIcons();
        Call(StatusBar().Refresh);
    }
}

}  // namespace status_effects
