// Automatic item use of AutoPlayPanel: the threshold rules and the escape item.
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"
#include "scene/DisplayPixesObject.h"
#include "windows/autoplay/AutoPlayPanel.h"
#include "windows/autoplay/AutoPlayTexts.h"

namespace {

// What the rules read of a goods definition, copied out under the table's lock.
struct GoodsView {
    std::string name;
    int32_t subtype = 0;
    // The pool rules compare this with 1 or 7 for listed health items and 2 or 7 for listed mana
    // items. The low rules use 4 or 8 and 5 or 8.
    int32_t type = 0;
    // UseFirstMatch follows this id only when type is StandInType.
    int32_t standsFor = 0;
};

GoodsView ViewOf(const InterGoodsTemplate& goods) {
    // The goods' own id is its subtype code: the emergency and escape codes are goods ids.
    return {goods.Name.Get(), goods.Id.Get(), goods.TypeCode.Get(), goods.LinkedId.Get()};
}

// These are the two values a use request carries.
struct BagEntry {
    int32_t position = 0;
    int32_t goodsId = 0;
};

// The bag's usable entries in bag order, taken under the player's lock.
std::vector<BagEntry> BagEntries(const InterPlayer& player) {
    std::vector<BagEntry> out;
    std::lock_guard lock(player.Monitor());
    for (const auto& [position, record] : player.BagItems) {
        if (!record) continue;
        const int32_t at = record->Position.Get();
        const int32_t goodsId = record->GoodsId.Get();
        if (InterGoodsTemplate::IsBagPosition(at) && InterGoodsTemplate::IsEquipmentId(goodsId)) out.push_back({at, goodsId});
    }
    return out;
}

bool AtOrBelow(int32_t current, int32_t maximum, int32_t percent) {
    // The limit is computed in 64 bits and rounded down. With a maximum of 250 and 33 percent it
    // is 82, so 82 passes and 83 does not.
    return int64_t{current} <= int64_t{maximum} * percent / 100;
}

// The list is one text and this is a substring search, so a name counts wherever it appears in it.
bool Listed(const std::string& list, const std::string& name) { return list.find(name) != std::string::npos; }

}  // namespace

struct AutoPlayPanel::Match {
    std::function<bool(const GoodsView&)> test;
};

bool AutoPlayPanel::RuleOn(int index) const {
    // An index outside the stored rules reads as off, and so does any value other than 1.
    return index >= 0 && static_cast<size_t>(index) < Rules.size() && Rules[static_cast<size_t>(index)] == 1;
}

// Both tests look for a text inside the map's name. The first bars every item the threshold rules
// would use, the second only the emergency item.
bool AutoPlayPanel::MapAllows(const InterMapInfo& map, bool emergency) const {
    const std::string name = map.MapName.Get();
    if (name.find(autoplay_texts::NoItemMapText) != std::string::npos) return false;
    if (emergency)
        for (auto text : autoplay_texts::NoEmergencyMapTexts)
            if (name.find(text) != std::string::npos) return false;
    return true;
}

bool AutoPlayPanel::HeroNearZone(const InterMapInfo& map) const {
    int32_t x = 0;
    int32_t y = 0;
    // The hero on screen gives the position when there is one, otherwise the player record does.
    // With neither, cell 0, 0 is tested.
    if (auto hero = WorldState::Hero.get()) {
        x = hero->CellX;
        y = hero->CellY;
    } else if (auto player = session_view::Player()) {
        x = player->CellX.Get();
        y = player->CellY.Get();
    }
    return map.IsNearAnyZone(x, y);
}

bool AutoPlayPanel::PauseOver(int32_t pauseSeconds, int32_t& lastUse) {
    // A true answer also stamps the time, so ask only when the item is about to be used. With a
    // pause of 5 seconds and a last use at 10000, 15000 is still too early and 15001 passes.
    if (int64_t{NowMs} <= int64_t{lastUse} + int64_t{pauseSeconds} * 1000) return false;
    lastUse = NowMs;
    return true;
}

bool AutoPlayPanel::UseFirstMatch(const Match& match, int32_t* lastUse) {
    auto session = session_view::Session();
    auto player = session ? session->GetPlayer() : nullptr;
    auto table = session ? session->GetGoodsTemplates() : nullptr;
    if (!player || !table) return false;
    // The bag is copied under the player's lock before the table is locked, so the two locks are
    // not nested.
    const std::vector<BagEntry> bag = BagEntries(*player);

    std::optional<BagEntry> chosen;
    {
        std::lock_guard lock(table->Monitor());
        std::vector<std::pair<BagEntry, GoodsView>> known;
        for (const BagEntry& entry : bag)
            if (auto goods = table->Get(entry.goodsId)) known.emplace_back(entry, ViewOf(*goods));
        for (const auto& [entry, view] : known) {
            if (match.test(view)) {
                chosen = entry;
                break;
            }
        }
        if (!chosen) {
            for (const auto& [entry, view] : known) {
                GoodsView resolved = view;
                if (view.type == StandInType) {
                    if (auto target = table->Get(view.standsFor)) {
                        resolved = ViewOf(*target);
                        // This lifts the pause that RuleDue has just started. If an item is chosen
                        // after all, the stamp is set again below.
                        if (lastUse) *lastUse = 0;
                    }
                }
                if (match.test(resolved)) {
                    chosen = entry;
                    break;
                }
            }
        }
    }
    if (!chosen) return false;
    session->SendUseRequest(chosen->position, chosen->goodsId);
    if (lastUse) *lastUse = NowMs;
    return true;
}

void AutoPlayPanel::RunConsumableRules() {
    // Each rule decides and sends for itself, so one pass can request several items. The emergency
    // item comes first.
    UseEmergencyItem(false);
    UseHpItem(false);
    UseLowHpItem(false);
    UseMpItem(false);
    UseLowMpItem(false);
}

void AutoPlayPanel::CheckConsumablesIfAlive() {
    auto player = session_view::Player();
    // A health of 0 would satisfy every health threshold, so a dead hero must be kept out here.
    if (player && player->BarACurrent.Get() > 0) RunConsumableRules();
}

void AutoPlayPanel::UseEmergencyItem(bool) {
    if (!RuleOn(RuleEmergency)) return;
    auto map = session_view::CurrentMap();
    auto player = session_view::Player();
    if (!map || !player || !MapAllows(*map, true)) return;
    if (!AtOrBelow(player->BarACurrent.Get(), player->BarAMax.Get(), EmergencyHpPercent)) return;
    // Near a zone the emergency item is held back, however low health is.
    if (HeroNearZone(*map)) return;
    // The null stamp means this rule keeps no pause between uses.
    UseFirstMatch({[](const GoodsView& g) { return g.subtype == EmergencySubtype; }}, nullptr);
}

// The pool a rule watches, its settings and its item types.
struct AutoPlayPanel::PoolRule {
    int32_t (*current)(const InterPlayer&);
    int32_t (*maximum)(const InterPlayer&);
    int32_t percent;
    int32_t pause;
    // The reference points at the panel's own field, so a stamp written through a temporary rule
    // lasts until the next check.
    int32_t& lastUse;
    const std::string& names;
    const std::string& fallbackNames;
    int32_t listedType;   // with 7
    int32_t lowType;      // with 8
};

AutoPlayPanel::PoolRule AutoPlayPanel::ListedRule(bool mana) {
    if (mana)
        return {[](const InterPlayer& p) { return p.BarBCurrent.Get(); }, [](const InterPlayer& p) { return p.BarBMax.Get(); },
                MpHighPercent, MpHighPause, MpHighLastUse, MpItemNames, MpItemNamesFallback, 2, 5};
    return {[](const InterPlayer& p) { return p.BarACurrent.Get(); }, [](const InterPlayer& p) { return p.BarAMax.Get(); },
            HpHighPercent, HpHighPause, HpHighLastUse, HpItemNames, HpItemNamesFallback, 1, 4};
}

AutoPlayPanel::PoolRule AutoPlayPanel::LowRule(bool mana) {
    // Pool and names come from the listed rule, while threshold, pause and stamp are the low
    // rule's own, so the two pauses run apart. A new object is built because reference members
    // cannot be pointed elsewhere.
    PoolRule rule = ListedRule(mana);
    if (mana) return {rule.current, rule.maximum, MpLowPercent, MpLowPause, MpLowLastUse, rule.names, rule.fallbackNames, 2, 5};
    return {rule.current, rule.maximum, HpLowPercent, HpLowPause, HpLowLastUse, rule.names, rule.fallbackNames, 1, 4};
}

bool AutoPlayPanel::RuleDue(PoolRule& rule) {
    auto map = session_view::CurrentMap();
    auto player = session_view::Player();
    if (!map || !player || !MapAllows(*map, false)) return false;
    if (!AtOrBelow(rule.current(*player), rule.maximum(*player), rule.percent)) return false;
    // The pause must be tested last, because passing it stamps the time. Tested earlier, a full
    // pool would keep starting the pause and delay the item when it is needed.
    return PauseOver(rule.pause, rule.lastUse);
}

void AutoPlayPanel::UseListedItem(bool mana, bool fallback) {
    PoolRule rule = ListedRule(mana);
    if (!RuleDue(rule)) return;
    const int32_t type = rule.listedType;
    UseFirstMatch({[&](const GoodsView& g) {
                      return (g.type == type || g.type == 7) && (Listed(rule.names, g.name) || (fallback && Listed(rule.fallbackNames, g.name)));
                  }},
                  &rule.lastUse);
}

void AutoPlayPanel::UseLowItem(bool mana) {
    PoolRule rule = LowRule(mana);
    if (!RuleDue(rule)) return;
    const int32_t type = rule.lowType;
    // Without a low item the listed items are tried with the fallback names too. That call still
    // has to pass the listed rule's own threshold and pause, but not its on/off switch.
    if (!UseFirstMatch({[type](const GoodsView& g) { return g.type == type || g.type == 8; }}, &rule.lastUse)) UseListedItem(mana, true);
}

void AutoPlayPanel::UseHpItem(bool fallback) {
    if (RuleOn(RuleHpHigh)) UseListedItem(false, fallback);
}

void AutoPlayPanel::UseLowHpItem(bool) {
    if (RuleOn(RuleHpLow)) UseLowItem(false);
}

void AutoPlayPanel::UseMpItem(bool fallback) {
    if (RuleOn(RuleMpHigh)) UseListedItem(true, fallback);
}

void AutoPlayPanel::UseLowMpItem(bool) {
    if (RuleOn(RuleMpLow)) UseLowItem(true);
}

void AutoPlayPanel::AutoUseItems(bool) {
    auto session = session_view::Session();
    auto map = session ? session->MapInfo.Get() : nullptr;
    auto player = session ? session->GetPlayer() : nullptr;
    auto table = session ? session->GetGoodsTemplates() : nullptr;
    // Near a zone no escape item is spent.
    if (!map || !player || !table || HeroNearZone(*map)) return;
    const std::vector<BagEntry> bag = BagEntries(*player);
    std::optional<BagEntry> first;
    std::optional<BagEntry> second;
    for (const BagEntry& entry : bag) {
        int32_t subtype = 0;
        {
            std::lock_guard lock(table->Monitor());
            auto goods = table->Get(entry.goodsId);
            if (!goods) continue;
            subtype = ViewOf(*goods).subtype;
        }
        // Either of these codes ends the search at once and wins over the second choice, even one
        // found earlier in the bag. With the second choice in slot 2 and code A in slot 9, slot 9
        // is used.
        if (subtype == EscapeSubtypeA || subtype == EscapeSubtypeB) {
            first = entry;
            break;
        }
        if (subtype == EscapeSubtypeSecond && !second) second = entry;
    }
    // One item per call: the bag changes only when the server answers, so a second look would find
    // the same item again.
    if (const auto& use = first ? first : second) session->SendUseRequest(use->position, use->goodsId);
}
