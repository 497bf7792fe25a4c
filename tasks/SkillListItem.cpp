/*
 * Draws one skill of the panel from values handed to it and passes clicks back to its owner.
 * SkillPanel::AddItem sets SkillId, Learned and Owner first and then calls Setup, which reads the
 * first two. The bar mark is kept apart from Setup: SetMark changes it, and its sprite name is the
 * only record of the state, which Marked reads back when a click has to choose between assigning
 * and using. Widgets the layout did not bind are skipped.
 */
#include "tasks/SkillListItem.h"

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "tasks/SkillPanel.h"

void SkillListItem::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnClick", &SkillListItem::OnClick);
    table.Add("OnDetail", &SkillListItem::OnDetail);
}

void SkillListItem::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<SkillListItem>("SkillListItem")
        .Field("nameLabel", &SkillListItem::NameLabel)
        .Field("levelLabel", &SkillListItem::LevelLabel)
        .Field("firstNumber", &SkillListItem::FirstNumber)
        .Field("secondNumber", &SkillListItem::SecondNumber)
        .Field("learnedState", &SkillListItem::LearnedState)
        .Field("mark", &SkillListItem::Mark)
        .Field("markCaption", &SkillListItem::MarkCaption)
        .Field("notLearnedState", &SkillListItem::NotLearnedState)
        .Field("icon", &SkillListItem::Icon)
        .Field("progress", &SkillListItem::Progress)
        .Field("progressFill", &SkillListItem::ProgressFill)
        .Field("badge", &SkillListItem::Badge)
        .Field("stars", &SkillListItem::Stars);
}

void SkillListItem::Setup(const std::string& name, int32_t stage, float ratio, int32_t first, int32_t second) {
    if (NameLabel) NameLabel->SetText(name);
    // A skill of no stage shows no stage at all rather than a caption without its number.
    if (LevelLabel) LevelLabel->SetText(stage == -1 ? std::string() : std::string(StageCaption) + std::to_string(stage));
    // A negative ratio means that no share is known and is drawn as an empty bar. Ratios above 1
    // are passed on as they are.
    if (Progress) Progress->SetValue(ratio >= 0 ? ratio : 0);
    if (ProgressFill) ProgressFill->SetFillAmount(ratio >= 0 ? ratio : 0);
    auto number = [](UILabel* label, std::string_view caption, int32_t value, std::string_view unit) {
        if (!label) return;
        // A negative value hides its label, which is how callers leave a number out; 0 is still
        // shown, as in "Power: 0 points".
        label->gameObject()->SetActive(value >= 0);
        label->SetText(std::string(caption) + std::to_string(value) + std::string(unit));
    };
    number(FirstNumber.get(), FirstCaption, first, FirstUnit);
    number(SecondNumber.get(), SecondCaption, second, SecondUnit);
    // Star i is lit when the stage is above i: stage 2 lights stars 0 and 1, and stage -1 lights
    // none.
    for (size_t i = 0; i < Stars.size(); ++i) {
        if (!Stars[i]) continue;
        Stars[i]->SetActive(true);
        if (auto sprite = Stars[i]->GetComponent<UISprite>()) sprite->SetSpriteName(std::string(stage > static_cast<int32_t>(i) ? StarReached : StarAhead));
    }
    // A skill not yet learned keeps its picture but is tinted to a fifth of its brightness.
    if (Icon) Icon->SetColor(Learned ? engine::Color{1, 1, 1, 1} : engine::Color{0.2f, 0.2f, 0.2f, 1});
    if (Badge && (SkillId == 514 || SkillId == 414 || SkillId == 106)) {
        Badge->SetSpriteName(std::string(BadgeSprite));
        Badge->transform()->SetLocalScale({75, 75, 1});
        Badge->transform()->SetLocalPosition({-207, -31, -12});
        Badge->gameObject()->SetActive(true);
    }
    // The two state objects exclude each other, and both are set each time because a reused entry
    // may come from a skill in the other state.
    if (LearnedState) LearnedState->SetActive(Learned);
    if (NotLearnedState) NotLearnedState->SetActive(!Learned);
}

// Changing the sprite name here also changes what the next click does, so the mark must not be
// restyled without Marked.
void SkillListItem::SetMark(bool onBar) {
    if (Mark) Mark->SetSpriteName(std::string(onBar ? MarkSet : MarkCleared));
    if (MarkCaption) MarkCaption->SetText(std::string(onBar ? MarkSetCaption : MarkClearedCaption));
}

// An entry without a mark sprite counts as unmarked, so its clicks always begin an assignment.
bool SkillListItem::Marked() const { return Mark && Mark->spriteName() == MarkSet; }

void SkillListItem::OnClick() {
    // An entry that belongs to no panel ignores clicks.
    if (!Owner) return;
    if (!Marked()) Owner->BeginAssign(SkillId);
    else Owner->UseSkill(SkillId);
}

void SkillListItem::OnDetail() { GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(DetailEvent, EnvelopeData())); }
