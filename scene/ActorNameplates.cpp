// Name plates: a character record's name, colour, title, rank icon and group label on its actor. The
// colour tells at a glance how the character stands to the player: team, group, camp, killer status.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "core/GameGlobals.h"
#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"
#include "platform/base/Pattern.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "scene/ActorObject.h"
#include "scene/CharacterValues.h"
#include "scene/MapInfoValues.h"

namespace {

constexpr int32_t White = 0xFFFFFF;
constexpr int32_t MonsterOrange = 0xFF9922;
constexpr int32_t Green = 0x00FF00;
constexpr int32_t Blue = 0x0000FF;
constexpr int32_t Pink = 0xFF99FF;
// Besides being drawn, this value is compared in ApplyActorNameplate to decide whether the actor's
// RedName is set.
constexpr int32_t Red = 0xFF0000;
constexpr int32_t Grey = 0x888888;
constexpr int32_t Yellow = 0xFFFF00;
constexpr int32_t Magenta = 0xFF00FF;
constexpr int32_t GroupGreen = 0x339900;
constexpr int32_t Cyan = 0x00FFFF;
constexpr int32_t DeputyLabel = 0xFEFE33;
constexpr int32_t LeaderLabel = 0xFE9833;

// Markup a monster's name may carry that its plate does not show.
constexpr std::array<std::string_view, 10> MonsterNameFragments{"[b]",   "[/b]", "[i]",   "[/i]", "[u]",
                                                                "[/u]", "[s]",  "[/s]", "[sub]", "[/sub]"};
constexpr std::string_view LevelSeparator = " Lv.";
constexpr std::string_view TitleSeparator = " - ";
constexpr std::string_view DeputySuffix = " (Deputy)";
constexpr std::string_view LeaderSuffix = " (Leader)";
// A leading bracketed tag of a group name (its server-side category) is not shown.
const base::Pattern& GroupTagPattern() {
    // Built on the first call and shared afterwards. The anchor limits the match to the start of
    // the name: "[S1]Oak" becomes "Oak", while "Oak[S1]" stays as it is.
    static const base::Pattern pattern(R"(^\[[^\]]*\])");
    return pattern;
}
// The first pair matches the two characters backslash and n, not a real line break. ReplaceAll
// runs over the text once for each pair, in this order.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> DisplayReplacements{
    {{"\\n", " "}, {"\r", ""}, {"\t", " "}}};

void EraseAll(std::string& text, std::string_view fragment) {
    // The search goes on at the place of the erased fragment, because the following text has moved
    // there; "[b][b]" is emptied this way. The fragment must not be empty, or the loop would not
    // end.
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at)) {
        text.erase(at, fragment.size());
    }
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text is not replaced again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// A rank of 101 or less does not count as membership, so equal group names alone are not enough.
bool SameGroup(const std::string& a, int32_t rankA, const std::string& b, int32_t rankB) {
    return !a.empty() && !b.empty() && rankA > 101 && rankB > 101 && a == b;
}

}  // namespace

std::string WorldState::CleanDisplayText(const std::string& text) {
    if (text.empty()) return text;
    std::string cleaned = text;
    for (const auto& [from, to] : DisplayReplacements) ReplaceAll(cleaned, from, to);
    return cleaned;
}

// The colour is settled in stages and a later stage overrides an earlier one: the player's
// relation mode, the own character, killer status, then the map's group mode. Moving a stage
// changes which rule wins. Kinds other than the handled ones keep white.
void WorldState::ApplyActorNameplate(const std::shared_ptr<InterCharacter>& record, ActorObject* actor) {
    if (!record || !actor) return;
    const InterCharacter& r = *record;
    const std::string name = r.Name.Get();
    actor->Name = name;
    int32_t colour = White;
    std::shared_ptr<GameSession> session = GameGlobals::Session.Get();
    // Session and player may both be missing; the comparisons below then work with an empty group
    // name, rank 0 and relation 0, and the plate is still made.
    std::shared_ptr<InterPlayer> player = session ? session->GetPlayer() : nullptr;

    switch (const int32_t kind = r.Kind.Get()) {
        case DisplayPixesObject::MonsterKind:
        case DisplayPixesObject::CreatureKindB: {
            colour = MonsterOrange;
            // The other creature kind takes the orange colour but gets no SetName call here.
            if (kind == DisplayPixesObject::MonsterKind) {
                std::string shown = name;
                if (!shown.empty()) {
                    for (std::string_view fragment : MonsterNameFragments) EraseAll(shown, fragment);
                }
                // A monster "[b]Wolf[/b]" of level 12 is shown as "Wolf Lv.12". The actor's Name
                // keeps the markup; the stripped copy is for the plate.
                shown += std::string(LevelSeparator) + std::to_string(r.Level.Get());
                actor->SetName(shown, colour, false);
            }
            break;
        }
        case DisplayPixesObject::OtherPlayerKind:
        case DisplayPixesObject::HeroKind: {
            actor->SetCompanion(nullptr, false);
            const std::string group = r.GroupName.Get();
            const int32_t groupRank = character_values::GroupRank(r);
            const std::string playerGroup = player ? player->GroupName.Get() : std::string();
            const int32_t playerRank = player ? character_values::GroupRank(*player) : 0;
            const int32_t relation = player ? character_values::RelationMode(*player) : 0;
            if (kind == DisplayPixesObject::OtherPlayerKind && player) {
                // The mode is the player's, not the viewed character's: the same character can
                // change colour when the player switches mode.
                switch (relation) {
                    case 102: {
                        const int32_t team = character_values::TeamId(*player);
                        if (team > 0 && character_values::TeamId(r) == team) colour = Green;
                        break;
                    }
                    case 103:
                        // Both sides must have a group and a rank above 101. Otherwise the colour
                        // stays white, and the character counts neither as friend nor as foe.
                        if (!group.empty() && !playerGroup.empty() && groupRank > 101 && playerRank > 101) {
                            colour = group == playerGroup ? Blue : Pink;
                        }
                        break;
                    case 105: {
                        const int32_t camp = character_values::CampId(*player);
                        // A player without a camp sees other players red in this mode, since camp
                        // 0 is not accepted as a match.
                        colour = camp > 0 && character_values::CampId(r) == camp ? Blue : Red;
                        break;
                    }
                    default:
                        if (SameGroup(group, groupRank, playerGroup, playerRank)) colour = Green;
                        break;
                }
            }
            bool mark = false;
            const bool own = player && r.Id.Get() == player->Id.Get();
            if (own) {
                mark = GameGlobals::UiRoot != nullptr;
                // The relation switch above runs for other players only, so the own character gets
                // its camp colour here.
                if (relation == 105) colour = Blue;
            } else {
                mark = character_values::MarkFlag(r) > 0;
            }
            // Killer colours apply to characters without a camp. A value of 250 gives red and 150
            // yellow, but 150 with a grey value above 0 gives grey; below 100 with no grey value
            // the earlier colour stays.
            if (character_values::CampId(r) == 0) {
                const int32_t pk = character_values::PkValue(r);
                if (pk >= 200) {
                    colour = Red;
                } else if (character_values::GreyValue(r) > 0) {
                    colour = Grey;
                } else if (pk >= 100) {
                    colour = Yellow;
                }
            }
            if (session && map_info_values::GroupMode(*session) > 0 && !group.empty()) {
                // && binds before ||, so this reads as same group, or the own character. Rank is
                // not looked at here, unlike in SameGroup, and the result replaces even a killer
                // colour.
                colour = (!playerGroup.empty() && playerGroup == group) || own ? GroupGreen : Magenta;
            }
            // Tested after the group stage, so a red that the group colours replaced does not set
            // the flag.
            if (colour == Red) actor->RedName = true;
            actor->SetName(name, colour, mark);
            actor->RefreshSlotItemLater(r.Id.Get());
            const std::string title = CleanDisplayText(character_values::Title(r));
            if (!title.empty()) {
                actor->ShowTitleLabel(title);
            } else {
                actor->HideTitleLabel();
            }
            if (const int32_t badge = character_values::Badge(r); badge != 0) actor->ShowRankIcon(badge);
            // Other ranks hide the label even when the group has a name. "[S1]Oak" reads "Oak" at
            // rank 102, "Oak (Deputy)" at 200 and "Oak (Leader)" at 1000.
            if (!group.empty() && (groupRank == 102 || groupRank == 200 || groupRank == 1000)) {
                const std::string shown = GroupTagPattern().ReplaceFirst(group, "");
                if (groupRank == 102) {
                    actor->ShowGroupLabel(shown, White);
                } else if (groupRank == 200) {
                    actor->ShowGroupLabel(shown + std::string(DeputySuffix), DeputyLabel);
                } else {
                    actor->ShowGroupLabel(shown + std::string(LeaderSuffix), LeaderLabel);
                }
            } else {
                actor->HideGroupLabel();
            }
            break;
        }
        case DisplayPixesObject::NpcKind:
            colour = Green;
            break;
        case DisplayPixesObject::CompanionKind:
            colour = Blue;
            break;
        case DisplayPixesObject::CreatureKindA: {
            colour = Cyan;
            std::string shown = name;
            // Title and subtitle are joined around the name, and an empty one leaves no separator:
            // "Smith", "Bran" and "Forge" give "Smith - Bran - Forge".
            if (const std::string title = character_values::Title(r); !title.empty()) {
                shown = title + std::string(TitleSeparator) + shown;
            }
            if (const std::string sub = character_values::SubTitle(r); !sub.empty()) {
                shown += std::string(TitleSeparator) + sub;
            }
            actor->SetName(shown, colour, false);
            break;
        }
        default:
            break;
    }
    const int32_t model = character_values::Model(r);
    // Models 3300 to 3499 keep the NameColour they had; the colour already passed to SetName is
    // not affected.
    if (model < 3300 || model >= 3500) actor->NameColour = colour;
}

void WorldState::HideActorOverlays(bool hide) {
    // The wish is stored even when there is no registry or map to pass it to.
    OverlaysHidden = hide;
    std::shared_ptr<GameSession> session = GameGlobals::Session.Get();
    std::shared_ptr<InterMapInfo> map = session ? session->MapInfo.Get() : nullptr;
    if (Registry && map) Registry->SetOverlaysHidden(hide);
}
