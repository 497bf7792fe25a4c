#pragma once
// One row of the keyword grid window: a name, a level requirement shown while the player is below it,
// two further texts, a highlight, and a link the task manager follows when the row is clicked.
#include <string>
#include <string_view>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class TaskManager;
class UILabel;

class KeywordGridRow : public engine::MonoBehaviour {
public:
    static constexpr std::string_view LevelPrefix = "Lv.";
    static constexpr std::string_view LevelSuffix = "";

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void Setup(const std::string& name, const std::string& requiredLevel, const std::string& text1, const std::string& text2,
               const std::string& link, bool highlighted);
    void OnClick();

    engine::Ref<engine::GameObject> Highlight;
    engine::Ref<UILabel> NameLabel;
    engine::Ref<UILabel> TextLabel1;
    engine::Ref<UILabel> TextLabel2;
    engine::Ref<UILabel> LevelLabel;
    std::string Link;
    engine::Ref<TaskManager> Tasks;
    bool Highlighted = false;

protected:
    void Start() override;
};

// The task manager the keyword windows follow links through and show tips with; null while there is none.
engine::Ref<TaskManager> FindTaskManager();
