/*
 * Turns placement, travel and touch requests into state and walk orders on the hero's actor.
 * PlaceHero takes up the session and the hero, copies the map's flags to WorldState and builds the
 * binding; ReleaseHero drops the binding and the session again. The orders in between look the
 * hero up through CurrentHero and give no walk order when it finds none. WorldState is shared with
 * the rest of the scene and holds the touch, automatic play and view origin values used here.
 */
#include "scene/HeroMapController.h"

#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "scene/CharacterValues.h"
#include "scene/MapInfoValues.h"
#include "scene/PlayerActor.h"

PlayerActor* HeroMapController::CurrentHero() const {
    if (PlayerActor* hero = Hero.get()) return hero;
    // The cast gives null when the world's hero is not a PlayerActor, so callers have to check the
    // result.
    return dynamic_cast<PlayerActor*>(WorldState::Hero.get());
}

void HeroMapController::PlaceHero(int32_t x, int32_t y) {
    // A session already held is kept; the global one is taken only on the first placement or after
    // ReleaseHero.
    if (!Session) Session = GameGlobals::Session.Get();
    PlayerActor* hero = CurrentHero();
    if (!hero) return;
    Hero = hero;
    std::shared_ptr<InterPlayer> player = Session ? Session->GetPlayer() : nullptr;
    if (std::shared_ptr<InterMapInfo> map = Session ? Session->MapInfo.Get() : nullptr) {
        WorldState::MapFlagA = map->FlagA.Get();
        WorldState::MapFlagB = map->FlagB.Get();
    }
    ApplyRecordPose(*hero, player.get(), Session.get());
    hero->SetCell(x, y);
    if (player && player->BarACurrent.Get() < 1) hero->Kick();
    Binding = std::make_unique<HeroBinding>();
    Binding->Session = Session;
    Binding->Hero = hero;
    // Pixel centre of a 48 by 32 cell: cell (10, 5) gives 504 and 176.
    WorldState::StartPixelX = 48 * x + 24;
    WorldState::StartPixelY = 32 * y + 16;
}

void HeroMapController::ApplyRecordPose(ActorObject& hero, const InterPlayer* player, const GameSession* session) {
    const int32_t riding = player ? character_values::RidingValue(*player) : 0;
    // Value 2 sets both flags, 1 only the first; without a player record the hero goes on foot.
    hero.IsMounted = riding == 1 || riding == 2;
    hero.AltWalkPose = riding == 2;
    if (player && player->PlayerClassCode.Get() == 100) {
        hero.HasSpeedBonus = true;
        if (session) hero.SpeedBonus = map_info_values::SpeedBonus(*session);
    }
}

void HeroMapController::TravelTo(const std::string& mapName, int32_t x, int32_t y, const std::string& note,
                                 int32_t flag) {
    TravelNote = note;
    PlayerActor* hero = CurrentHero();
    if (!hero) return;
    std::shared_ptr<GameSession> session = Session ? Session : GameGlobals::Session.Get();
    std::shared_ptr<InterMapInfo> map = session ? session->MapInfo.Get() : nullptr;
    const std::string current = map ? map->MapName.Get() : WorldState::MapName;
    if (mapName == current) {
        TargetFlag = flag;
        hero->WalkToWithMode(x, y, 5);
        return;
    }
    // Stored before the link search, so the destination stays known even when the map has no link
    // to it and no walk starts.
    TargetMapName = mapName;
    TargetX = x;
    TargetY = y;
    TargetFlag = flag;
    if (!map) return;
    for (const auto& link : map_info_values::Links(*map)) {
        // Only a direct link counts, and the first match in list order wins; routes over several
        // maps are not worked out here.
        if (link.TargetMap == mapName) {
            hero->WalkToWithMode(link.X, link.Y, 1);
            return;
        }
    }
}

void HeroMapController::StopTravel() {
    if (PlayerActor* hero = CurrentHero()) {
        hero->StopActing();
        hero->ClearMoveTarget();
        WorldState::AutoPlayMode = 0;
    }
    // The destination is forgotten even when there is no hero to stop.
    TargetCharacterId = 0;
    TargetMapName.clear();
    TravelNote.clear();
    TargetX = TargetY = TargetFlag = 0;
}

void HeroMapController::TouchWalk(int32_t screenX, int32_t screenY) {
    if (!WorldState::SceneReady) return;
    WorldState::TouchHeld = true;
    PlayerActor* hero = CurrentHero();
    if (!hero) return;
    // View origin plus screen position gives the map pixel: screen x 100 with origin 380 is pixel
    // 480, cell 10.
    const int32_t x = (screenX + WorldState::OriginX) / 48;
    const int32_t y = (screenY + WorldState::OriginY) / 32;
    if (x != hero->GetLogicCellX() || y != hero->GetLogicCellY()) hero->WalkTo(x, y);
}

void HeroMapController::TouchEnd() {
    if (!WorldState::SceneReady) return;
    WorldState::TouchHeld = false;
    // Lifting the finger ends mode 1 only; other modes run on.
    if (WorldState::AutoPlayMode == 1) WorldState::AutoPlayMode = 0;
}

void HeroMapController::ReleaseHero() {
    if (Binding) Binding->Clear();
    Binding.reset();
    Session.reset();
}
