#pragma once
// One entry of the skill panel: icon, name, stage, progress toward the next stage, two numbers, and the
// mark that says whether the skill sits on the shortcut bar.
#include <string>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class SkillPanel;
class UILabel;
class UISlider;
class UISprite;
class UITexture;

class SkillListItem : public engine::MonoBehaviour {
public:
    static constexpr std::string_view MarkSet = "markedon";
    static constexpr std::string_view MarkCleared = "mark_cleard";
    static constexpr std::string_view BadgeSprite = "badge";
    // The three stars count the stages reached: lit up to the stage, dim beyond it.
    static constexpr std::string_view StarReached = "icon_4";
    static constexpr std::string_view StarAhead = "icon_4_d";
    // The mark's caption says what the mark means.
    static constexpr std::string_view MarkSetCaption = "On bar";
    static constexpr std::string_view MarkClearedCaption = "Off bar";
    // The level label reads the stage as a word and its number: a lone mark after the digit read as code.
    static constexpr std::string_view StageCaption = "Stage ";
    static constexpr std::string_view FirstCaption = "Power: ";
    static constexpr std::string_view SecondCaption = "Learn at: Lv.";
    static constexpr std::string_view FirstUnit = " points";
    static constexpr std::string_view SecondUnit = "";
    static constexpr int32_t DetailEvent = 0x1012;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    // Fills the entry from its values (see SkillPanel::AddItem).
    void Setup(const std::string& name, int32_t stage, float ratio, int32_t first, int32_t second);
    void SetMark(bool onBar);
    bool Marked() const;
    void OnClick();
    void OnDetail();

    engine::Ref<UILabel> NameLabel;
    engine::Ref<UILabel> LevelLabel;
    engine::Ref<UILabel> FirstNumber;
    engine::Ref<UILabel> SecondNumber;
    engine::Ref<engine::GameObject> LearnedState;
    engine::Ref<UISprite> Mark;
    engine::Ref<UILabel> MarkCaption;
    engine::Ref<engine::GameObject> NotLearnedState;
    engine::Ref<UITexture> Icon;
    engine::Ref<UISlider> Progress;
    engine::Ref<UISprite> ProgressFill;  // the bar's filled sprite, drawn from the ratio
    engine::Ref<UISprite> Badge;
    std::vector<engine::Ref<engine::GameObject>> Stars;
    engine::Ref<SkillPanel> Owner;
    std::string Description;
    int32_t SkillId = 0;
    bool Learned = false;
};
