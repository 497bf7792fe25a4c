/*
 * Declares a window that holds the label references bound by its layout and the little state its
 * buttons need. Refresh and RefreshLabels are given a group name and write the labels, while the
 * notice and the leaving work on the player's own group. SavedNotice and OptionsState carry state
 * from one call to the next.
 */
#pragma once
// The tab of the group panel that shows the player's own group: name, numbers, flag, the player's role
// and the notice, which the leader may change; buttons for the group's settings and for leaving it.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "windows/widgets/GroupViewShared.h"

class UILabel;

class GroupManageWindow : public GroupViewShared {
public:
    // NoticeTooLong spells out the same number, so the two must change together.
    static constexpr size_t NoticeLimit = 126;  // UTF-16 units
    static constexpr std::string_view OpenCaption = "Open to all";
    static constexpr std::string_view ClosedCaption = "By approval";
    // RefreshLabels shows these four when the player's group name is empty.
    static constexpr std::string_view BlankName = "No group";
    static constexpr std::string_view BlankText = "-";
    static constexpr std::string_view BlankCount = "0/0";
    static constexpr std::string_view BlankNumber = "0";
    static constexpr std::string_view NoticeTooLong = "The notice may hold at most 126 characters.";
    static constexpr std::string_view NoticeRefused = "Only the group's leader may change the notice.";
    static constexpr std::string_view LeaderCannotLeave = "The leader cannot leave the group.";
    static constexpr std::string_view PendingCannotLeave = "Your application is still waiting for an answer.";
    static constexpr std::string_view LeftGroup = "You have left the group.";

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<UILabel> NameLabel;
    engine::Ref<UILabel> FifthIntLabel;
    engine::Ref<UILabel> FourthStringLabel;
    engine::Ref<UILabel> CountLabel;
    engine::Ref<UILabel> FlagLabel;
    engine::Ref<UILabel> ThirdIntLabel;
    engine::Ref<UILabel> RoleLabel;
    engine::Ref<UILabel> FourthIntLabel;
    engine::Ref<UILabel> NoticeLabel;
    // The notice as the last successful Refresh found it; RestoreNotice puts it back after a
    // refused edit.
    std::string SavedNotice;
    engine::Ref<engine::GameObject> OptionsPanel;
    engine::Ref<engine::GameObject> BusyIndicator;
    // 0 at the start and after ToggleOptions hides the panel, 1 after it shows it.
    int32_t OptionsState = 0;

    void Refresh(std::string groupName);
    void RefreshLabels(std::string groupName);
    void SendKeyedRequest();
    void ToggleOptions();
    // The letters do not follow the values sent: A sends 2, B sends 0 and C sends 1.
    void SelectOptionA() { SelectOption(2); }
    void SelectOptionB() { SelectOption(0); }
    void SelectOptionC() { SelectOption(1); }
    void SubmitNotice();
    void QuitGroup();
    void OnButtonSound();
    void HideOptions();
    void SetBusyIndicator(engine::Ref<engine::GameObject> indicator) { BusyIndicator = std::move(indicator); }
    static bool IsPendingApplicant();

protected:
    void Awake() override;

private:
    void SelectOption(int32_t value);
    void RestoreNotice();
};
