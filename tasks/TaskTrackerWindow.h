#pragma once
// The task list window (window 43): the player's current tasks as rows, the name and description of the
// selected one, its links and the continuation of the tracked task.
#include <string>
#include <string_view>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "tasks/TaskShared.h"

class TaskManager;
class UILabel;
class UIPanel;
class UIScrollPanel;

class TaskTrackerWindow : public engine::MonoBehaviour {
public:
    static constexpr std::string_view MainTaskName = "Main";
    static constexpr std::string_view RowTemplateName = "RowTemplateOne";
    static constexpr std::string_view RevealMethod = "RevealNow";
    // Tasks whose name holds either text offer no follow button.
    static constexpr std::string_view NoLinkNames[2] = {"Daily", "Guild"};
    static constexpr int32_t CloseEvent = 0x1901;
    static constexpr int32_t AnnounceEvent = 0x3000;
    static constexpr float RowStep = 75;
    static constexpr int ScrollRows = 5;

    // The selection the window and the task panel share: the main task is to be selected at the next
    // build, and the name and description of the task selected last.
    static inline auto& SelectMainPending = TaskShared.SelectMainPending;
    static inline auto& SelectedName = TaskShared.SelectedName;
    static inline auto& SelectedText = TaskShared.SelectedText;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    static bool HasLink(const std::string& description);

    void BuildList();
    void Rebuild();
    void SelectEntry(engine::Ref<engine::GameObject> row);
    void RevealNow();
    void Close();
    void FollowTask();
    void ContinueAuto();
    void OpenLinkText(std::string link);
    void Announce();
    void PlayClick();
    engine::Coroutine ShowLinksRoutine(std::string taskName);
    int RowCount() const;

    engine::Ref<TaskManager> Manager;
    engine::Ref<engine::GameObject> RowTemplate;
    engine::Ref<engine::GameObject> EmptyHidden;
    engine::Ref<engine::GameObject> EmptyNotice;
    engine::Ref<UILabel> TitleLabel;
    engine::Ref<UILabel> DescriptionLabel;
    engine::Ref<engine::GameObject> ListRoot;
    engine::Ref<engine::GameObject> Highlight;
    engine::Ref<engine::GameObject> FollowButton;
    engine::Ref<engine::GameObject> Marker;
    engine::Ref<UIPanel> ListPanel;
    engine::Ref<UIScrollPanel> Scroller;
    engine::Ref<engine::GameObject> Further;

protected:
    void Start() override;

private:
    void Select(engine::GameObject& row, const std::string& name, const std::string& description);
    void Post(int32_t kind);

    std::string shownDescription_;  // the selected task's description as the task gave it
};
