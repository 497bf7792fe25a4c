/*
 * Fills the task list from the TaskManager's tasks and keeps one row selected. Start hides the
 * parts, builds the rows and reveals them a moment later. BuildList and SelectEntry both go
 * through Select, which writes the window's labels, the manager's labels and the shared
 * description, and then start ShowLinksRoutine to decide on the follow button. The actions that
 * leave the window post a close event and hand the work to the manager.
 */
#include "tasks/TaskTrackerWindow.h"

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterPlayer.h"
#include "tasks/TaskData.h"
#include "tasks/TaskEntryRecord.h"
#include "tasks/TaskManager.h"
#include "ui/MainUiManager.h"

void TaskEntryRecord::RegisterLayout() { UILayoutRegistry::AddBehaviour<TaskEntryRecord>("TaskEntryRecord"); }

// Invoke and StartCoroutine below find RevealNow and ShowLinksRoutine by these texts, so a renamed
// entry has to change at its callers too.
void TaskTrackerWindow::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Rebuild", &TaskTrackerWindow::Rebuild);
    table.Add("SelectEntry", &TaskTrackerWindow::SelectEntry);
    table.Add(RevealMethod, &TaskTrackerWindow::RevealNow);
    table.Add("Close", &TaskTrackerWindow::Close);
    table.Add("FollowTask", &TaskTrackerWindow::FollowTask);
    table.Add("ContinueAuto", &TaskTrackerWindow::ContinueAuto);
    table.Add("OpenLinkText", &TaskTrackerWindow::OpenLinkText);
    table.Add("Announce", &TaskTrackerWindow::Announce);
    table.Add("PlayClick", &TaskTrackerWindow::PlayClick);
    table.Add("ShowLinksRoutine", &TaskTrackerWindow::ShowLinksRoutine);
}

void TaskTrackerWindow::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<TaskTrackerWindow>("TaskTrackerWindow")
        .Field("rowTemplate", &TaskTrackerWindow::RowTemplate)
        .Field("emptyHidden", &TaskTrackerWindow::EmptyHidden)
        .Field("emptyNotice", &TaskTrackerWindow::EmptyNotice)
        .Field("titleLabel", &TaskTrackerWindow::TitleLabel)
        .Field("descriptionLabel", &TaskTrackerWindow::DescriptionLabel)
        .Field("listRoot", &TaskTrackerWindow::ListRoot)
        .Field("highlight", &TaskTrackerWindow::Highlight)
        .Field("followButton", &TaskTrackerWindow::FollowButton)
        .Field("marker", &TaskTrackerWindow::Marker)
        .Field("listPanel", &TaskTrackerWindow::ListPanel)
        .Field("scroller", &TaskTrackerWindow::Scroller)
        .Field("further", &TaskTrackerWindow::Further);
    // BuildList looks for a TaskEntryRecord on each cloned row, so that class is registered along
    // with the window.
    TaskEntryRecord::RegisterLayout();
}

// Needs the raw description with its markup, not the visible text that Select puts on the labels.
// Empty text gives false.
bool TaskTrackerWindow::HasLink(const std::string& description) { return description.find("href=") != std::string::npos; }

void TaskTrackerWindow::Post(int32_t kind) { GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(kind, EnvelopeData())); }

void TaskTrackerWindow::Start() {
    for (auto* object : {ListRoot.get(), Highlight.get(), FollowButton.get(), Further.get()})
        if (object) object->SetActive(false);
    if (!Manager) Manager = engine::GameObject::FindObjectOfType<TaskManager>();
    if (DescriptionLabel) DescriptionLabel->SetLineWidth(500);
    BuildList();
    if (FollowButton) FollowButton->SetActive(false);
    // Dropping a pending reveal first leaves one call outstanding. Its 0.1 seconds end before the
    // 0.2 of ShowLinksRoutine, so the routine settles the follow button last.
    CancelInvoke(RevealMethod);
    Invoke(RevealMethod, 0.1f);
}

void TaskTrackerWindow::RevealNow() {
    for (auto* object : {ListRoot.get(), Highlight.get(), Further.get()})
        if (object) object->SetActive(true);
    if (EmptyNotice) EmptyNotice->SetActive(false);
    // With no manager or no tasks, the highlight switched on above goes off again and the notice
    // is shown in place of EmptyHidden.
    if (!Manager || Manager->taskCount == 0) {
        for (auto* object : {FollowButton.get(), Highlight.get(), EmptyHidden.get()})
            if (object) object->SetActive(false);
        if (EmptyNotice) EmptyNotice->SetActive(true);
    }
}

int TaskTrackerWindow::RowCount() const {
    int n = 0;
    if (!ListRoot) return 0;
    // Rows that Rebuild has given up can still be children until their destruction is carried out,
    // so they are left out, as is the template. Right after a rebuild from three tasks to two this
    // gives 2, not 5.
    for (engine::Transform* child : ListRoot->transform()->children())
        if (child->gameObject()->name() != RowTemplateName && !child->gameObject()->destroyPending()) ++n;
    return n;
}

void TaskTrackerWindow::Select(engine::GameObject& row, const std::string& name, const std::string& description) {
    // Kept raw because ShowLinksRoutine searches it for a link after its wait.
    shownDescription_ = description;
    // Links are drawn by their text; the window follows them through its follow button.
    const std::string shown = TaskManager::VisibleText(description);
    if (DescriptionLabel) DescriptionLabel->SetText(shown);
    if (TitleLabel) TitleLabel->SetText(name);
    SelectedText = description;
    if (Manager) {
        if (Manager->linkLabel) Manager->linkLabel->SetText(shown);
        if (Manager->trackLabel) Manager->trackLabel->SetText(name);
    }
    // The highlight's local y is the row's plus 13: for the second row at -94 it becomes -81.
    if (Highlight) Highlight->transform()->SetLocalPosition({-2, row.transform()->localPosition().y + 13, -1});
}

void TaskTrackerWindow::BuildList() {
    std::string selectedName;
    bool selected = false;
    engine::Ref<engine::GameObject> first;
    int i = 0;
    if (Manager && RowTemplate && ListRoot) {
        for (const auto& [id, task] : Manager->tasks) {
            // Skipped entries do not advance i, so the rows close up without a gap.
            if (!task) continue;
            auto row = UILayoutClone(*RowTemplate, ListRoot->transform());
            if (!row) continue;
            row->SetName("TaskRow" + std::to_string(i));
            row->SetActive(true);
            // i 0 gives y -19, i 1 gives -94, i 2 gives -169.
            row->transform()->SetLocalPosition({0, -19 - RowStep * static_cast<float>(i), -2});
            row->transform()->SetLocalScale({1, 1, 1});
            // SelectEntry reads the description back from this record, but takes the name from the
            // row's label.
            if (auto record = row->GetComponent<TaskEntryRecord>())
                record->Set(task->Id, task->Link, {task->Id, task->State, task->Value1, task->Value2, task->Value3, task->Value4});
            if (auto label = row->GetComponentInChildren<UILabel>(true)) label->SetText(task->Text);
            const std::string trackedName = Manager->trackLabel ? Manager->trackLabel->text() : std::string();
            // A pending request for the main task outranks the tracked name: while it stands, no
            // row is matched by that name. It is cleared once the main row is found; without such
            // a row it stays set for a later build.
            if (SelectMainPending && task->Text == MainTaskName) {
                Select(*row, task->Text, task->Link);
                selectedName = task->Text;
                SelectedName = task->Text;
                selected = true;
                if (Marker) Marker->SetActive(true);
                SelectMainPending = false;
            } else if (!SelectMainPending && !selected && task->Text == trackedName) {
                Select(*row, task->Text, task->Link);
                selectedName = task->Text;
                SelectedName = task->Text;
                selected = true;
            }
            if (i == 0) first = row;
            ++i;
        }
    }
    // Without a match the first row is taken; an empty list has none, and the labels keep their
    // text.
    if (!selected && first) SelectEntry(first);
    // Five rows leave scrolling off, a sixth turns it on.
    if (Scroller) Scroller->SetEnabled(i > ScrollRows);
    if (gameObject()->activeInHierarchy()) StartCoroutine("ShowLinksRoutine", engine::MessageArg(selectedName));
}

void TaskTrackerWindow::Rebuild() {
    if (ListRoot) {
        std::vector<engine::Transform*> children = ListRoot->transform()->children();
        for (engine::Transform* child : children)
            if (child->gameObject()->name() != RowTemplateName) engine::Object::Destroy(child->gameObject());
    }
    BuildList();
}

void TaskTrackerWindow::SelectEntry(engine::Ref<engine::GameObject> row) {
    // The list goes back to its start position even when the row turns out to be null or has no
    // record.
    if (ListPanel) {
        ListPanel->transform()->SetLocalPosition({-25, -39, -2});
        ListPanel->SetClipRange({275, -120, 580, 280});
    }
    if (!row) return;
    auto record = row->GetComponent<TaskEntryRecord>();
    if (!record || !DescriptionLabel) return;
    auto label = row->GetComponentInChildren<UILabel>(true);
    const std::string name = label ? label->text() : std::string();
    // BuildList shows the marker when it selects the main task on request; choosing a task of
    // another name takes it away.
    if (Marker && Marker->activeSelf() && name != MainTaskName) Marker->SetActive(false);
    Select(*row, name, record->Text);
    if (gameObject()->activeInHierarchy()) StartCoroutine("ShowLinksRoutine", engine::MessageArg(name));
}

// The name is taken by value because the coroutine outlives its caller's string.
engine::Coroutine TaskTrackerWindow::ShowLinksRoutine(std::string taskName) {
    co_await engine::WaitForSeconds{0.2f};
    bool linked = HasLink(shownDescription_);
    // This is a substring match: a task named "Daily hunt" gets no button even when its
    // description holds a link.
    for (std::string_view noLink : NoLinkNames)
        if (taskName.find(noLink) != std::string::npos) linked = false;
    if (FollowButton) FollowButton->SetActive(linked);
}

void TaskTrackerWindow::Close() { Post(CloseEvent); }

void TaskTrackerWindow::FollowTask() {
    Post(CloseEvent);
    auto session = GameGlobals::Session.Get();
    auto player = session ? session->Player.Get() : nullptr;
    // Level 10 with a countdown of 5 continues the automatic task; level 9 or a countdown of 0
    // follows the tracked one, as does a missing session or player.
    if (player && player->Level.Get() >= 10 && MainUiManager::CountdownValue > 0) {
        ContinueAuto();
        return;
    }
    if (Manager) Manager->FollowTrackedTask();
}

void TaskTrackerWindow::ContinueAuto() {
    Post(CloseEvent);
    if (Manager) Manager->ContinueAutoTask();
}

void TaskTrackerWindow::OpenLinkText(std::string link) {
    Post(CloseEvent);
    // An empty link still closes the window; only the opening is skipped.
    if (Manager && !link.empty()) Manager->OpenLink(link);
}

void TaskTrackerWindow::Announce() {
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(AnnounceEvent, EnvelopeData(std::make_shared<engine::Ref<engine::GameObject>>(gameObject()))));
}

void TaskTrackerWindow::PlayClick() { GameGlobals::PlayClickSound(); }
