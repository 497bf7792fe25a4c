#pragma once
// The player's party: one row per member with its value, kind, state and online status, the leader's
// row marked by a larger icon. The player creates or leaves the party; the leader removes a member or
// hands the lead to an online member from the menu a tapped name opens. A checkbox keeps the device
// preference that decides whether the server's party prompts are shown.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "protocol/PayloadKeys.h"

struct LabelClickInfo;
class KeyedTable;
class UICheckbox;
class UILabel;
class UISprite;

// A member row: reports a tap on its name with the name, the status text and the tap's place.
class MemberListRow : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<UISprite> Icon;
    engine::Ref<UILabel> NameLabel;
    engine::Ref<UILabel> ValueLabel;
    engine::Ref<UILabel> StatusLabel;
    engine::Ref<UILabel> KindLabel;
    engine::Ref<UILabel> StateLabel;
    engine::Ref<engine::GameObject> Marker;
    engine::Ref<engine::GameObject> Target;
    float TapX = 0;
    float TapY = 0;

    void DropOwnPanel();
    void ReportTap();
    void SetTarget(engine::Ref<engine::GameObject> target) { Target = std::move(target); }

protected:
    void Start() override { DropOwnPanel(); }
};

class StringRequestWindow : public engine::MonoBehaviour {
public:
    // The member tables of the party list (0x3F23); the online code arrives with the status update (0x3F24).
    static constexpr std::string_view NameKey = PayloadKey::Name;
    static constexpr std::string_view ValueKey = PayloadKey::MemberValue1;
    static constexpr std::string_view ExtraKey = PayloadKey::MemberValue2;
    static constexpr std::string_view KindKey = PayloadKey::MemberValue3;
    static constexpr std::string_view StateKey = PayloadKey::MemberValue4;
    static constexpr std::string_view MarkerKey = PayloadKey::MemberLast;
    static constexpr std::string_view OnlineKey = PayloadKey::MemberCarry;
    static constexpr int32_t OnlineCode = 101;

    static constexpr std::string_view OnlineText = "Online";
    static constexpr std::string_view OfflineText = "Offline";
    static constexpr std::string_view PlaceholderText = "--";
    static constexpr std::string_view KindCaption100 = "Warrior";
    static constexpr std::string_view KindCaption101 = "Mage";
    static constexpr std::string_view KindCaption102 = "Archer";
    static constexpr std::string_view StateCaption200 = "In the field";
    static constexpr std::string_view StateCaption201 = "In town";
    static constexpr std::string_view ExtraOpening = " (extra ";
    static constexpr std::string_view ExtraClosing = ")";
    static constexpr std::string_view LeaderSprite = "party_leader";
    static constexpr std::string_view MemberSprite = "party_member";
    static constexpr std::string_view OwnNameNotice = "That is you.";
    static constexpr std::string_view InPartyNotice = "You are already in a party.";
    static constexpr std::string_view NotLeaderNotice = "Only the party's leader may do that.";
    static constexpr std::string_view NotOnlineNotice = "That member is not online.";
    static constexpr std::string_view BuildStep = "BuildRows";
    static constexpr std::string_view RefreshStep = "RefreshStatus";
    static constexpr std::string_view TapMessage = "OnNameClicked";
    static constexpr float StepDelay = 0.01f;
    static constexpr engine::Color PlaceholderGrey{181 / 255.0f, 181 / 255.0f, 180 / 255.0f, 1};
    static constexpr engine::Color Kind100Colour{1, 0, 0, 1};
    static constexpr engine::Color Kind101Colour{99 / 255.0f, 202 / 255.0f, 247 / 255.0f, 1};
    static constexpr engine::Color Kind102Colour{247 / 255.0f, 190 / 255.0f, 0, 1};

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    std::string SelectedName;
    std::string SelectedStatus;
    std::string FirstActiveName;
    engine::Ref<engine::GameObject> MenuFrame;
    engine::Ref<engine::GameObject> RowPrefab;
    engine::Ref<engine::GameObject> ListRoot;
    engine::Ref<UICheckbox> PromptCheckbox;
    engine::Ref<engine::GameObject> NameMenu;
    int32_t MemberCount = 0;
    int32_t MenuOpen = 0;

    void OpenDelayed();
    void RefreshDelayed();
    void BuildRows();
    void RefreshStatus();
    void ClearRows();
    void CreateList();
    void LeaveList();
    void OnNameClicked(std::shared_ptr<const LabelClickInfo> info);
    void HideMenu();
    void RemoveSelected();
    void HandOverSelected();
    void NameActionSelected();
    void InspectSelected();
    void ChatWithSelected();
    void SavePromptOption(bool checked);
    void PlayClick();
    void Close();

protected:
    void Start() override;

private:
    void FillRow(MemberListRow& row, const KeyedTable& member, const std::string& leader) const;
    void OpenMenuAt(float x, float y, const std::string& name, const std::string& status);
    void PostWithName(int32_t kind, int32_t param = -1) const;
    // The leader's requests for the selected member: hides the menu, then sends; a player who does not
    // lead gets the notice instead.
    void LeaderAction(void (*send)(const std::string&));
};
