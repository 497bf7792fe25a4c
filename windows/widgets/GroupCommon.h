#pragma once
// What the four group windows share, and the party and player lists read: the player's group fields,
// the group entry, the role captions and colours, the row copies and the notices.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "protocol/PayloadKeys.h"

class GameSession;
class InterPlayer;
class InterSocialEntry;
class KeyedTable;
class UILabel;
class UIGrid;
namespace engine {
class Component;
class MonoBehaviour;
class GameObject;
class MessageArg;
}

namespace groups {

inline constexpr int32_t LeaderRole = 1000;
inline constexpr int32_t DeputyRole = 200;
inline constexpr int32_t MemberRole = 102;
inline constexpr int32_t PendingRole = 101;
inline constexpr int32_t MemberListKind = 101;
inline constexpr int32_t ApplicantListKind = 100;

// Keys of a person's field table in the member and applicant tables (0x3751): its name, its level (the
// first short), contribution (the second), role code or first code (the third), extra value or second
// code (the fourth) and, for members, the time last seen (the first int, seconds since 1970).
inline constexpr std::string_view NameKey = PayloadKey::SocialMember;
inline constexpr std::string_view PrimaryKey = PayloadKey::NoticeText;
inline constexpr std::string_view SecondaryKey = PayloadKey::SocialShortB;
inline constexpr std::string_view RoleKey = PayloadKey::SocialShortC;
inline constexpr std::string_view ExtraKey = PayloadKey::SocialShortD;
inline constexpr std::string_view TimeKey = PayloadKey::SocialValueA;
inline constexpr std::string_view FirstCodeKey = RoleKey;
inline constexpr std::string_view SecondCodeKey = ExtraKey;

inline constexpr std::string_view Separator = "/";
inline constexpr std::string_view LeaderCaption = "Leader";
inline constexpr std::string_view DeputyCaption = "Deputy";
inline constexpr std::string_view MemberCaption = "Member";
inline constexpr std::string_view PermissionNotice = "Only the group's leader or a deputy may do that.";
inline constexpr engine::Color MemberColour{1, 1, 1, 1};
inline constexpr engine::Color DeputyColour{254 / 255.0f, 254 / 255.0f, 51 / 255.0f, 1};
inline constexpr engine::Color LeaderColour{254 / 255.0f, 152 / 255.0f, 51 / 255.0f, 1};

// Names of the delayed steps, shared by the group windows.
inline constexpr std::string_view BuildStep = "Build";
inline constexpr std::string_view FillStep = "FillFirstPage";
inline constexpr std::string_view RepositionStep = "RepositionRows";
inline constexpr float StepDelay = 0.01f;

// Runs the step of the tab after the delay. A step still pending is dropped: two refreshes in one
// frame (the member and the applicant reply arrive together) fill the list once, not twice.
void Later(engine::MonoBehaviour& tab, std::string_view step);

std::shared_ptr<GameSession> Session();
std::shared_ptr<InterPlayer> Player();
// The player's fields as the group windows read them; empty or 0 without a session.
std::string GroupName();
int32_t GroupRole();
std::string PlayerName();
bool IsPendingApplicant();
// The group entry of that name, or none.
std::shared_ptr<InterSocialEntry> FindEntry(const std::string& name);
// A person's field table: text and number under a key (0 when absent or not a number).
std::string TextOf(const KeyedTable& table, std::string_view key);
int32_t IntOf(const KeyedTable& table, std::string_view key);

// Caption and colour of a role on a label; other codes leave the label as it is.
void ShowRole(UILabel* label, int32_t role);

void ClickSound();
void Notice(std::string_view text);

// A shown copy of the row template under the grid: scale 1, its own x and y, z -1.
engine::Ref<engine::GameObject> PlaceRow(const engine::Ref<engine::GameObject>& rowTemplate, engine::GameObject* grid);
// Destroys the rows, then lays the grid out again; Reposition alone lays it out.
void ClearRows(engine::GameObject* grid);
void Reposition(engine::GameObject* grid);
// A message to the group panel that hosts the tab: the parent of the tab's parent. False without one.
bool SendToPanel(const engine::Component& tab, std::string_view message, const engine::MessageArg& arg);
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);

}  // namespace groups
