/*
 * Fills one row of the keyword grid and hands its click to the task manager. KeywordGridWindow
 * places a row, then calls Setup with texts it has already parsed; Setup stores the link that
 * OnClick later passes on. Start looks up the task manager through FindTaskManager, which the
 * window uses too.
 */
#include "windows/trade/KeywordGridRow.h"

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterPlayer.h"
#include "tasks/TaskManager.h"
#include "ui/MainUiManager.h"
#include "windows/widgets/PopupCommon.h"
#include "windows/trade/TradeCommon.h"

// Tries the manager's own Tasks reference first and falls back to the component on
// TaskManagerObject when the cast yields null. The result is null without a UI root or manager, so
// callers test it before use.
engine::Ref<TaskManager> FindTaskManager() {
    auto manager = GameGlobals::UiRoot ? GameGlobals::UiRoot->GetComponent<MainUiManager>() : engine::Ref<MainUiManager>();
    if (!manager) return {};
    if (auto* tasks = dynamic_cast<TaskManager*>(manager->Tasks.get())) return engine::Ref<TaskManager>(tasks);
    if (manager->TaskManagerObject) return manager->TaskManagerObject->GetComponent<TaskManager>();
    return {};
}

void KeywordGridRow::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnClick", &KeywordGridRow::OnClick);
}

void KeywordGridRow::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<KeywordGridRow>("KeywordGridRow")
        .Field("highlight", &KeywordGridRow::Highlight)
        .Field("nameLabel", &KeywordGridRow::NameLabel)
        .Field("textLabel1", &KeywordGridRow::TextLabel1)
        .Field("textLabel2", &KeywordGridRow::TextLabel2)
        .Field("levelLabel", &KeywordGridRow::LevelLabel);
}

void KeywordGridRow::Start() { Tasks = FindTaskManager(); }

void KeywordGridRow::Setup(const std::string& name, const std::string& requiredLevel, const std::string& text1, const std::string& text2,
                           const std::string& link, bool highlighted) {
    const int64_t required = trade::ParseWhole(requiredLevel);
    auto player = pops::Player();
    if (LevelLabel && player && player->Level.Get() < required) {
        LevelLabel->gameObject()->SetActive(true);
        LevelLabel->SetText(std::string(LevelPrefix) + requiredLevel + std::string(LevelSuffix));
    }
    // Makes room for the level label. The shift adds 100 to the current x, so Setup expects a
    // freshly placed row: a second call with the label visible would move the name again.
    if (LevelLabel && LevelLabel->gameObject()->activeSelf() && NameLabel) {
        auto p = NameLabel->transform()->localPosition();
        NameLabel->transform()->SetLocalPosition({p.x + 100, p.y, p.z});
    }
    if (NameLabel) NameLabel->SetText(name);
    if (TextLabel1) TextLabel1->SetText(text1);
    if (TextLabel2) TextLabel2->SetText(text2);
    Link = link;
    Highlighted = highlighted;
    if (Highlight) Highlight->SetActive(highlighted);
}

void KeywordGridRow::OnClick() {
    if (Tasks) Tasks->HandleLink(Link, std::string(), false, 0);
}
