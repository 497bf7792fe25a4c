// The attribute view of the item preview window: the record's fields, the five choices with their
// texts and sparkles, the lowest-value hint and the confirmation panel.
#include <algorithm>

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/StatNames.h"
#include "tween/TweenEngine.h"
#include "windows/party/ItemPreviewWindow.h"
#include "windows/party/PartyCommon.h"

namespace {

// Positions in the split record of a choice's value and three further fields, then the place of
// the choice panel. Rows are found by choice - 3: choice 5 uses row 2, reads fields 33 to 36 and
// puts the panel at 14, 90.
struct ChoiceRow {
    int valueField, fieldA, fieldB, fieldC;
    float panelX, panelY;
};
// Choices 3..7.
constexpr ChoiceRow kChoices[] = {
    {45, 46, 47, 48, -206, -80}, {37, 38, 39, 40, -206, -80}, {33, 34, 35, 36, 14, 90}, {41, 42, 43, 44, 230, -80}, {50, 52, 53, 55, 230, -80},
};

// The four texts of a choice: its name, the text of labels B and C, and the main text.
struct ChoiceTexts {
    std::string_view name, textBC, text;
};
// Choices 3..6, then choice 7 for professions 100, 101 and 102: each goes by the stat it raises, as
// the character window and the item tips call it (choice 7: the range the profession fights with).
namespace sn = stat_names;
// TextsOf and ChoiceSpriteTable address these rows by number, so the order must not change without
// them.
constexpr ChoiceTexts kChoiceTexts[] = {
    {sn::Health, sn::Health, "Raises the health of the wearer."},
    {sn::Defence, sn::Defence, "Raises the defence of the wearer."},
    {sn::Critical, sn::Critical, "Raises the critical chance of the wearer."},
    {sn::Accuracy, sn::Accuracy, "Raises the accuracy of the wearer."},
    {sn::ProfessionRanges[0], sn::ProfessionRanges[0], "Raises the warrior's attack."},
    {sn::ProfessionRanges[1], sn::ProfessionRanges[1], "Raises the mage's magic."},
    {sn::ProfessionRanges[2], sn::ProfessionRanges[2], "Raises the archer's power."},
};

// The two ends of the hint arrow's swing, as local positions.
struct HintRow {
    engine::Vector3 start, end;
};
// One row per label compared in PlaceHint, in the same order. Within a row x is fixed and y drops
// by 26 to 29 units.
constexpr HintRow kHints[] = {
    {{37.67f, -113.79f, 0}, {37.67f, -141.7f, 0}}, {{-179.3f, 87.6f, 0}, {-179.3f, 61.2f, 0}}, {{261, 92, 0}, {261, 64.4f, 0}},
    {{-398.9f, -114.4f, 0}, {-398.9f, -143.2f, 0}}, {{474.8f, -113.5f, 0}, {474.8f, -141.1f, 0}},
};
constexpr HintRow kBottomHint{{38, -320, 0}, {38, -310, 0}};

// Without a player the result is 0, which matches none of the three professions, so choice 7 then
// has no texts.
int32_t Profession() {
    auto player = party::Player();
    return player ? static_cast<int32_t>(player->PlayerClassCode) : 0;
}

// The choice texts of choice n for the player's profession; none for choice 7 of another profession.
const ChoiceTexts* TextsOf(int32_t n) {
    // Choice 5 gives row 2; choice 7 for profession 101 gives row 4 + 101 - 100 = 5.
    if (n >= 3 && n <= 6) return &kChoiceTexts[n - 3];
    const int32_t p = Profession();
    if (n == 7 && p >= 100 && p <= 102) return &kChoiceTexts[4 + p - 100];
    return nullptr;
}


}  // namespace

// Maps a choice's name to its index in ChoiceSprites. The keys are the displayed names, so a reply
// finds its sprite only if it spells the name exactly alike.
const std::map<std::string, int32_t>& ItemPreviewWindow::ChoiceSpriteTable() {
    // Choice 5, 4, 6, 3, then 7 for professions 100, 101, 102.
    static const std::map<std::string, int32_t> table = {
        {std::string(kChoiceTexts[2].name), 0}, {std::string(kChoiceTexts[1].name), 1}, {std::string(kChoiceTexts[3].name), 2},
        {std::string(kChoiceTexts[0].name), 3}, {std::string(kChoiceTexts[4].name), 4}, {std::string(kChoiceTexts[5].name), 5},
        {std::string(kChoiceTexts[6].name), 6},
    };
    return table;
}

// Trims spaces, then puts the prefix before a grade made of digits alone or the suffix after any
// other. An empty or blank grade gives an empty string, which the caller takes as a sign to keep
// the old header.
std::string ItemPreviewWindow::GradeHeader(std::string_view grade) {
    const size_t from = grade.find_first_not_of(' ');
    if (from == std::string_view::npos) return {};
    // The length runs from the first to the last non-space: for " 12 " these are 1 and 2, so 2 + 1
    // - 1 = 2 characters remain.
    grade = grade.substr(from, grade.find_last_not_of(' ') + 1 - from);
    const bool number = std::all_of(grade.begin(), grade.end(), [](char c) { return c >= '0' && c <= '9'; });
    return number ? std::string(HeaderPrefix) + std::string(grade) : std::string(grade) + std::string(HeaderSuffix);
}

void ItemPreviewWindow::ApplyAttributeRecord() {
    recordFields = party::Split(recordText, '_');
    // Gives null past the end of the record. The steps below are lambdas called on the spot, so a
    // return on null leaves that step alone and ShowAttributeView still runs.
    auto field = [this](size_t i) -> const std::string* { return i < recordFields.size() ? &recordFields[i] : nullptr; };
    // Each step ends at the first field the record does not have; labels set before it keep their texts.
    [&] {
        const engine::Ref<UILabel>* labels[] = {&field22Label, &field23Label, &field24Label, &field25Label, &field26Label, &field27Label};
        for (size_t i = 0; i < 6; ++i) {
            const std::string* f = field(22 + i);
            if (!f) return;
            SetText(*labels[i], *f);
        }
        const std::string* f28 = field(28);
        if (!f28) return;
        // Field 28 holds two values: "3.120" puts 3 in the header and 120 in the label. Without a
        // dot the whole field is the grade, and the labels of fields 28 and 31 keep their texts.
        const size_t dot = f28->find('.');
        // A grade field with no grade before its dot leaves the header as it was: a suffix alone names nothing.
        if (const std::string header = GradeHeader(std::string_view(*f28).substr(0, dot)); !header.empty()) SetText(headerLabel, header);
        if (dot == std::string::npos) return;
        SetText(field28Label, party::Split(f28->substr(dot + 1), '.').front());
        if (const std::string* f31 = field(31)) SetText(field31Label, *f31);
    }();
    if (choice >= 3 && choice <= 7) [&] {
            const size_t n = static_cast<size_t>(choice - 3);
            const ChoiceRow& row = kChoices[n];
            const std::string* value = field(static_cast<size_t>(row.valueField));
            if (!value) return;
            // The first value shown for a choice does not sparkle, as there is nothing to compare
            // it with; later ones do when their text differs from the last. The comparison must
            // come before lastShownValue is updated.
            if (shownBefore[n] && lastShownValue[n] != *value && n < choiceEffects.size() && choiceEffects[n])
                if (auto sparkle = choiceEffects[n]->GetComponent<engine::ParticleSystem>()) sparkle->Play();
            SetText(choiceValueLabel, *value);
            lastShownValue[n] = *value;
            shownBefore[n] = true;
            const std::pair<int, const engine::Ref<UILabel>*> rest[] = {
                {row.fieldB, &choiceFieldLabelB}, {row.fieldA, &choiceFieldLabelA}, {row.fieldC, &choiceFieldLabelC}};
            for (const auto& [index, label] : rest) {
                const std::string* f = field(static_cast<size_t>(index));
                if (!f) return;
                SetText(*label, *f);
            }
        }();
    ShowAttributeView();
    // Fields 58 and 59 are shown only once a choice has been made; 0 means none.
    if (choice != 0) {
        const std::string* f58 = field(58);
        if (!f58) return;
        SetText(field58Label, *f58);
        if (const std::string* f59 = field(59)) SetText(field59Label, *f59);
    }
}

// Stores the part before the first question mark as the record but shows field 32 alone. The other
// labels follow when ApplyAttributeRecord next runs, which splits recordText afresh.
void ItemPreviewWindow::ApplyFieldText(std::string text) {
    recordText = party::Split(text, '?').front();
    const std::vector<std::string> fields = party::Split(recordText, '_');
    if (fields.size() > 32) SetText(field32Label, fields[32]);
}

// Places and shows the arrow at one end, then swings it to the other and back repeatedly. If the
// tween's arguments cannot be built, the arrow stays visible at its start.
void ItemPreviewWindow::MoveArrow(engine::Vector3 from, engine::Vector3 to) {
    if (!hintArrow) return;
    hintArrow->transform()->SetLocalPosition(from);
    hintArrow->SetActive(true);
    // The list alternates key and value, so entries have to be added or removed in pairs.
    auto args = TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), to, std::string(TweenKeys::InLocalSpaceKey), true,
                                        std::string(TweenKeys::DurationKey), HintTweenTime, std::string(TweenKeys::EasingKey),
                                        static_cast<TweenEase>(21), std::string(TweenKeys::RepeatModeKey), TweenLoop::BackAndForth});
    if (args) TweenEngine::MoveTo(hintArrow, std::move(*args));
}

// Sets the texts that depend on the profession, then points the arrow at the lowest value. The
// values are read back from the labels, so these must be filled beforehand.
void ItemPreviewWindow::PlaceHint() {
    const int32_t p = Profession();
    if (p >= 100 && p <= 102) SetText(headerLabel, std::string(ProfessionTexts[static_cast<size_t>(p - 100)]));
    // A profession outside the three has no range of its own: no fifth value or choice to name.
    const ChoiceTexts* seventh = TextsOf(7);
    if (seventh)
        for (auto& label : choice7Names) SetText(label, std::string(seventh->name));
    for (auto& part : fifthRow) party::SetShown(part, seventh != nullptr);
    const engine::Ref<UILabel>* labels[] = {&field24Label, &field25Label, &field26Label, &field27Label, &field28Label};
    std::array<int32_t, 5> values{};
    // A label that is not wired counts as 0 and can therefore be the lowest.
    for (size_t i = 0; i < 5; ++i) values[i] = *labels[i] ? party::ToInt((*labels[i])->text()) : 0;
    if (!hintEnabled) return;
    // The first value alone decides whether the arrow is placed: from 10 upwards it is left as it
    // is, whatever the others hold.
    if (values[0] >= 10) return;
    // The first of the lowest values: ties go to the earlier one; a fifth value not shown is not pointed at.
    const auto shownEnd = seventh ? values.end() : values.end() - 1;
    // Values 5, 3, 3, 8, 4 give index 1, and the arrow takes the second row of kHints.
    const size_t lowest = static_cast<size_t>(std::min_element(values.begin(), shownEnd) - values.begin());
    MoveArrow(kHints[lowest].start, kHints[lowest].end);
}

void ItemPreviewWindow::ShowBottomHint() {
    MoveArrow(kBottomHint.start, kBottomHint.end);
    // From now on PlaceHint still sets its texts but no longer moves the arrow away from the
    // bottom.
    hintEnabled = false;
}

// n has to be 3 to 7, since n - 3 indexes both the actions and the panel rows: choice 4 uses entry
// 1 of each.
void ItemPreviewWindow::OnChoice(int32_t n) {
    if (hintArrow) TweenEngine::Stop(hintArrow);
    Invoke(BottomHintStep, 0.01f);
    Send(ActionChoice[static_cast<size_t>(n - 3)]);
    // Set before ShowChoiceDetails, which reads the member and takes no argument.
    choice = n;
    ShowChoiceDetails();
    if (choicePanel) {
        const ChoiceRow& row = kChoices[n - 3];
        // The panel's own z is kept, so moving it between choices does not change its depth.
        const float z = choicePanel->transform()->localPosition().z;
        choicePanel->transform()->SetLocalPosition({row.panelX, row.panelY, z});
        choicePanel->SetActive(true);
    }
}

void ItemPreviewWindow::ShowChoiceDetails() {
    if (choice < 3 || choice > 7) return;
    // Choice 7 without texts for the profession leaves the labels as they were; the markers below
    // are still updated.
    if (const ChoiceTexts* texts = TextsOf(choice)) {
        SetText(choiceNameLabel, std::string(texts->name));
        SetText(choiceTextLabelB, std::string(texts->textBC));
        SetText(choiceTextLabelC, std::string(texts->textBC));
        SetText(choiceTextLabel, std::string(texts->text));
    }
    // Marker i belongs to choice i + 3, so choice 5 shows marker 2 and hides the others.
    for (size_t i = 0; i < choiceMarkers.size(); ++i) party::SetShown(choiceMarkers[i], static_cast<int32_t>(i) == choice - 3);
}

void ItemPreviewWindow::OnConfirmChoice() {
    if (choice == 0) {
        GameGlobals::ShowNotice(NoChoiceNotice);
        return;
    }
    if (hintArrow) {
        // The tween is stopped before the position is reset, as a running one would move the arrow
        // again.
        TweenEngine::Stop(hintArrow);
        hintArrow->SetActive(false);
        hintArrow->transform()->SetLocalPosition({0, 0, 0});
    }
    Send(ActionConfirmChoice);
}

// A text equal to one of ReplyTexts brings up the notice at the same index and opens no panel, so
// the two arrays must stay in step. Any other text is cut at the first question mark and split at
// '#': "a#b#c?d" gives a for the title, b for the sprite lookup and c for the body.
void ItemPreviewWindow::ShowConfirmPanel(std::string text) {
    for (size_t i = 0; i < ReplyTexts.size(); ++i)
        if (text == ReplyTexts[i]) {
            GameGlobals::ShowNotice(ReplyNotices[i]);
            return;
        }
    const std::vector<std::string> keys = party::Split(party::Split(text, '?').front(), '#');
    SetText(confirmTitleLabel, std::string(ConfirmTitlePrefix) + keys[0] + std::string(ConfirmTitleSuffix));
    // With fewer than three parts the title has already changed, but the panel is not opened.
    if (keys.size() < 3) return;
    if (confirmBodyLabel) {
        if (GameGlobals::Font1) confirmBodyLabel->SetFont(GameGlobals::Font1);
        confirmBodyLabel->SetText(keys[2]);
    }
    auto player = party::Player();
    const int32_t held = player ? static_cast<int32_t>(player->CurrencyC) : 0;
    SetText(confirmValueLabel, std::string(ConfirmValuePrefix) + std::to_string(held) + std::string(ConfirmValueSuffix));
    const auto& table = ChoiceSpriteTable();
    // A name not in the table keeps the previous sprite, and the panel opens all the same.
    if (auto found = table.find(keys[1]); found != table.end() && confirmSprite)
        confirmSprite->SetSpriteName(std::string(ChoiceSprites[static_cast<size_t>(found->second)]));
    party::SetShown(confirmPanel, true);
}

// Hides the panel right after sending, without waiting for an answer.
void ItemPreviewWindow::OnConfirmPanelOk() {
    Send(ActionConfirmPanel);
    party::SetShown(confirmPanel, false);
}

// Sends nothing and leaves the choice set, so OnConfirmChoice can be used again without choosing
// anew.
void ItemPreviewWindow::OnConfirmPanelCancel() { party::SetShown(confirmPanel, false); }
