// The settings page and the stored settings: clipping and parsing of typed values, defaults on the
// first start, values read back after a restart, and unsaved check marks dropped on leaving the page.
#include <string>
#include <vector>

#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "tests/autoplay/AutoPlayFixture.h"
#include "windows/autoplay/AutoPlaySettingsPanel.h"
#include "windows/autoplay/AutoPlayTexts.h"

namespace autoplaytest {
namespace {

// Runs the settings page and the AutoPlayPanel component together on stored preferences. The
// fixture builds the page by hand, with a label for each typed value and a box holding a check
// mark for each rule, then runs one frame so that the defaults reach the labels. The tests type
// into labels, toggle boxes and call Save or Close, then compare the places a setting lives in:
// the panel's fields, PlayerPrefs and the marks on the page.
class SettingsTest : public AutoPlayTest {
protected:
    SettingsTest() {
        page = engine::GameObject::Create("AutoPlayPage");
        settings = page->AddComponent<AutoPlaySettingsPanel>();
        auto label = [this](const std::string& name) {
            auto object = engine::GameObject::Create(name);
            object->transform()->SetParent(page->transform(), false);
            return object->AddComponent<UILabel>();
        };
        settings->HpHighText = label("HpHigh");
        settings->HpHighPauseText = label("HpHighPause");
        settings->MpHighText = label("MpHigh");
        settings->MpHighPauseText = label("MpHighPause");
        settings->HpLowText = label("HpLow");
        settings->HpLowPauseText = label("HpLowPause");
        settings->MpLowText = label("MpLow");
        settings->MpLowPauseText = label("MpLowPause");
        settings->SparePercentText = label("Spare");
        settings->SpareValueAText = label("SpareA");
        settings->EmergencyText = label("Emergency");
        settings->SpareValueBText = label("SpareB");
        // The box and the mark of rule i are added in the same pass, so boxes[i], which
        // ToggleCheck takes, and CheckMarks[i], which Marks reads, belong to the same rule.
        for (int i = 0; i < AutoPlayPanel::RuleCount; ++i) {
            auto box = engine::GameObject::Create("Rule" + std::to_string(i));
            box->transform()->SetParent(page->transform(), false);
            auto mark = engine::GameObject::Create(std::string(AutoPlaySettingsPanel::CheckMarkName));
            mark->transform()->SetParent(box->transform(), false);
            boxes.push_back(box);
            settings->CheckMarks.push_back(mark);
        }
        Step();  // both components start: stored defaults, then the page is filled
    }
    static int Stored(size_t pairIndex) { return engine::PlayerPrefs::GetInt(autoplay_texts::SettingKeys[pairIndex]); }
    // The fallback of -1 keeps a rule that was never stored apart from one stored as off, which
    // reads 0.
    static int StoredRule(int index) {
        return engine::PlayerPrefs::GetInt(std::string(autoplay_texts::RuleKeyPrefix) + std::to_string(index), -1);
    }
    std::vector<bool> Marks() const {
        std::vector<bool> out;
        for (auto& mark : settings->CheckMarks) out.push_back(mark->activeSelf());
        return out;
    }

    engine::Ref<engine::GameObject> page;
    engine::Ref<AutoPlaySettingsPanel> settings;
    std::vector<engine::Ref<engine::GameObject>> boxes;
};

TEST_F(SettingsTest, FirstStartStoresTheDefaults) {
    const int expected[] = {70, 2, 70, 2, 25, 2, 25, 2, 5, 20, 5, 20};
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(Stored(i), expected[i]) << autoplay_texts::SettingKeys[i];
    // Rules 9 and 10 start off and the others on, so one toggle of rule 10 turns it on and one of
    // rule 8 turns it off.
    for (int i = 0; i < AutoPlayPanel::RuleCount; ++i) EXPECT_EQ(StoredRule(i), i == 9 || i == 10 ? 0 : 1) << i;
    EXPECT_EQ(settings->HpHighText->text(), "70");
    EXPECT_EQ(settings->SpareValueBText->text(), "20");
    EXPECT_FALSE(settings->CheckMarks[9]->activeSelf());
    EXPECT_TRUE(settings->CheckMarks[8]->activeSelf());
}

TEST_F(SettingsTest, TypedValuesAreClippedParsedAndReadBackAfterARestart) {
    // "125" is expected as 12: an overlong number loses its last digit and is not capped at a
    // maximum. Text that is no number and an empty label both give 0.
    settings->HpHighText->SetText("125");
    settings->HpHighPauseText->SetText("soon");
    settings->MpHighText->SetText("");
    settings->MpLowPauseText->SetText("7");
    settings->ToggleCheck(boxes[10].get());  // emergency rule on
    settings->ToggleCheck(boxes[8].get());   // attacks off
    settings->Save();
    EXPECT_EQ(panel->HpHighPercent, 12);
    EXPECT_EQ(panel->HpHighPause, 0);
    EXPECT_EQ(panel->MpHighPercent, 0);
    EXPECT_EQ(panel->MpLowPause, 7);
    EXPECT_EQ(panel->Rules[10], 1);
    EXPECT_EQ(panel->Rules[8], 0);

    // A restart: the preferences come back from their file and a new component starts.
    panel->gameObject()->SetActive(false);
    // Setting the same path again reads the file anew, so the new component sees what Save wrote
    // there and not values left in memory.
    engine::PlayerPrefs::SetFile(engine::PlayerPrefs::file());
    auto holder = engine::GameObject::Create("AutoPlayAgain");
    auto again = holder->AddComponent<AutoPlayPanel>();
    Step();
    EXPECT_EQ(again->HpHighPercent, 12);
    EXPECT_EQ(again->HpHighPause, 0);
    EXPECT_EQ(again->MpLowPause, 7);
    // This label was not touched, so Save has to leave its default of 25 as it was.
    EXPECT_EQ(again->HpLowPercent, 25);
    EXPECT_EQ(again->Rules[10], 1);
    EXPECT_EQ(again->Rules[8], 0);
}

TEST_F(SettingsTest, LeavingThePageDropsUnsavedMarks) {
    const std::vector<bool> before = Marks();
    // Rule 0 starts on and rule 9 off, so Close has to undo a toggle in either direction.
    settings->ToggleCheck(boxes[0].get());
    settings->ToggleCheck(boxes[9].get());
    EXPECT_NE(Marks(), before);
    settings->Close();
    EXPECT_EQ(Marks(), before);
    EXPECT_EQ(StoredRule(9), 0);
}

}  // namespace
}  // namespace autoplaytest
