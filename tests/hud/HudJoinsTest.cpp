// What the heads-up display hands the pop-ups, the rich text and the corner map once it is attached: the
// function bar's state, the unread badge, the corner map's recount and extra icon, the skill names, the
// rich-text label with its pictures, the status panel's indicators from the timed list and the corner map,
// and the mute-all switch the settings write.
#include <algorithm>
#include <optional>

#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Prefab.h"
#include "platform/media/engine/AudioSource.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/KeyedTable.h"
#include "tasks/FunctionMenuBar.h"
#include "tasks/HudFunctionButton.h"
#include "tasks/HudKeys.h"
#include "tasks/HudOverlayPanel.h"
#include "core/GameGlobals.h"
#include "tasks/PlayerContext.h"
#include "tasks/TaskLayouts.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskPanelComponents.h"
#include "tasks/TaskTexts.h"
#include "tests/hud/HudFixture.h"
#include "scene/StatusEffects.h"
#include "ui/StatusIconBar.h"
#include "windows/widgets/TextFrame.h"
#include "ui/html/HtmlTextDevice.h"
#include "ui/html/HtmlTextLabel.h"
#include "windows/hud/HudLayouts.h"
#include "windows/hud/TargetActionPanel.h"
#include "windows/littlemap/LittleMap.h"
#include "windows/pops/HudPopupController.h"
#include "windows/widgets/PopSeams.h"
#include "windows/pops/TimedEventListWindow.h"
#include "windows/widgets/SettingsKeys.h"
#include "windows/target/TargetPanel.h"

namespace hudtest {
namespace {

// Checks the joins from the caller's side: a test calls a hook of the pop-ups or the corner map,
// or posts an event, and then looks at the real piece that should have changed. The fixture builds
// the status panel, gives it to the manager, puts this recorder on the corner map's object to
// count the refresh messages, and then connects the hooks. Hooks and bar states are static and
// shared between tests, so the fixture's destructor puts them back. Tests that read bundles also
// switch the package path for the length of that one call.
class CountdownRecorder : public engine::MonoBehaviour {
public:
    int refreshes = 0;
    static void DescribeMessages(engine::MessageTable& table) {
        MonoBehaviour::DescribeMessages(table);
        // The message is found by this text, not by the method's name, so the text has to match
        // what the sender uses.
        table.Add("RefreshActivityCountdowns", &CountdownRecorder::Refresh);
    }
    void Refresh() { ++refreshes; }
};

class JoinsTest : public HudTest {
protected:
    // The panel and the recorder are in place before ConnectHudSeams, which is given nothing but
    // the manager to find them by. The step afterwards lets the new pieces run their first frame
    // before a test touches them.
    JoinsTest() {
        panelObject = Build("TargetActionPanel");
        panel = panelObject->GetComponent<TargetActionPanel>();
        manager->TargetActionPanelObject = panelObject;
        corner = minimap->AddComponent<CountdownRecorder>();
        ConnectHudSeams(*manager);
        Step();
    }
    // The hooks were connected for this test's manager, which goes away with the fixture. Left
    // set, they would let the next test call into objects that no longer exist. The three states
    // return to bar 0, menu idle and target panel hidden.
    ~JoinsTest() override {
        PopSeams::BarState = nullptr;
        PopSeams::SkillLabel = nullptr;
        PopSeams::SkillRowsWithoutStage = nullptr;
        PopSeams::RefreshActivityCountdowns = nullptr;
        PopSeams::UnreadBadge = nullptr;
        PopSeams::SetRichText = nullptr;
        PopSeams::Reset();
        LittleMap::ShortcutCountText = nullptr;
        LittleMap::ExtraIconAllowed = nullptr;
        HudOverlayPanel::BarState = 0;
        FunctionMenuBar::State = FunctionMenuBar::Idle;
        TargetPanel::HiddenState = 1;
    }
    engine::Ref<engine::GameObject> panelObject;
    engine::Ref<TargetActionPanel> panel;
    engine::Ref<CountdownRecorder> corner;
};

TEST_F(JoinsTest, ThePopupsSeeTheBarTheBadgeAndTheCornerMap) {
    EXPECT_EQ(PopSeams::HudBarState(), 0);
    HudOverlayPanel::BarState = 1;
    EXPECT_EQ(PopSeams::HudBarState(), 1);

    engine::Ref<engine::Transform> badge = panelObject->transform()->Find("Root/Side/Events/Badge");
    ASSERT_TRUE(badge);
    EXPECT_FALSE(badge->gameObject()->activeSelf());
    // One count feeds two displays: 3 has to appear on the panel's label and in the text the
    // corner map asks for.
    PopSeams::SetUnreadEvents(3);
    PopSeams::ShowUnreadBadge(true);
    EXPECT_TRUE(badge->gameObject()->activeSelf());
    EXPECT_EQ(panel->UnreadLabel->text(), "3");
    ASSERT_TRUE(LittleMap::ShortcutCountText);
    EXPECT_EQ(LittleMap::ShortcutCountText(), "3");
    // A count of zero takes the badge away by itself, without a call to ShowUnreadBadge(false).
    PopSeams::SetUnreadEvents(0);
    EXPECT_FALSE(badge->gameObject()->activeSelf());

    // The hook is called directly on the next line, so an unset one has to stop the test here.
    ASSERT_TRUE(PopSeams::RefreshActivityCountdowns);
    PopSeams::RefreshActivityCountdowns();
    EXPECT_EQ(corner->refreshes, 1);

    // The corner map's extra icon only while the target panel is hidden and the menu bar not shown.
    struct Case {
        int32_t targetHidden;
        int barState;
        bool allowed;
    };
    ASSERT_TRUE(LittleMap::ExtraIconAllowed);
    // HiddenState is 1 while the target panel is hidden. The second case is therefore blocked by
    // the menu bar alone and the third by the target panel alone.
    for (const Case& c : {Case{1, FunctionMenuBar::Idle, true}, Case{1, FunctionMenuBar::Shown, false}, Case{0, FunctionMenuBar::Idle, false}}) {
        TargetPanel::HiddenState = c.targetHidden;
        FunctionMenuBar::State = c.barState;
        EXPECT_EQ(LittleMap::ExtraIconAllowed(), c.allowed) << c.targetHidden << " " << c.barState;
    }
}

TEST_F(JoinsTest, SkillNamesComeFromTheSkillTable) {
    // The label map is filled by hand here, before a skill's name is asked for.
    PlayerContext::FillLabelMap();
    ASSERT_TRUE(PopSeams::SkillLabel);
    ASSERT_TRUE(PopSeams::SkillRowsWithoutStage);
    // The id is taken from the table's first row, so the test does not depend on a particular
    // skill number.
    const int32_t skill = PlayerContext::SkillTable[0][0];
    EXPECT_FALSE(PopSeams::SkillLabel(skill).empty());
    // An id that no skill has gives zero rows rather than an error.
    EXPECT_EQ(PopSeams::SkillRowsWithoutStage(-1), 0);
}

TEST_F(JoinsTest, TheTimedListAndTheCornerMapSwitchTheStatusPanelsIndicators) {
    // No step runs between the call and the check, so the marker has to reach the panel at once,
    // in both directions.
    TimedEventListWindow::PostNewEventMarker(true);
    EXPECT_TRUE(panel->IndicatorE->activeSelf());
    TimedEventListWindow::PostNewEventMarker(false);
    EXPECT_FALSE(panel->IndicatorE->activeSelf());
    // What the corner map posts for its feature 204.
    auto table = std::make_shared<KeyedTable>();
    // The indicator follows a boolean inside a keyed table, so the event carries a table and not a
    // bare value.
    table->Set(LittleMap::ShowTableKey, Value::Bool(true));
    Post(0x0005, EnvelopeData(Value::Table(table)));
    EXPECT_TRUE(panel->IndicatorF->activeSelf());
}

TEST_F(JoinsTest, RichTextIsLaidOutByTheRichTextLabelWithItsPictureWidgets) {
    auto font = UIFont::CreateDefault(20);
    // The resolver is shared by the whole layout registry. The lambda keeps its own hold on the
    // font, and the last line of the test removes it so that later layouts do not get this font.
    UILayoutRegistry::SetFontResolver([font](std::string_view) { return font; });
    auto holder = engine::GameObject::Create("Text");
    holder->transform()->SetParent(windowRoot->transform(), false);
    const std::string text = "Go to <a href=\"pos:3,4\"><font color=\"#ff0000\">the well</font></a> <img src=\"#star\">";
    // The same object is passed for both places, so the label and the widgets it creates end up on
    // and under the holder.
    PopSeams::ApplyRichText(*holder, *holder, text, 300);
    auto rich = holder->GetComponent<HtmlTextLabel>();
    ASSERT_TRUE(rich);
    EXPECT_EQ(rich->Text(), text);
    EXPECT_EQ(rich->LayoutWidth, 300);
    // The two picture prefabs have to be loadable once the text is applied, since the label's
    // pictures are made from them.
    EXPECT_TRUE(engine::Resources::Load<engine::Prefab>(HtmlTextDevice::SpritePrefabPath));
    EXPECT_TRUE(engine::Resources::Load<engine::Prefab>(HtmlTextDevice::TexturePrefabPath));
    Frames(2);
    // The label builds its pieces as children during the frames above; an empty holder would mean
    // the text was stored but not laid out.
    EXPECT_FALSE(holder->transform()->children().empty());
    UILayoutRegistry::SetFontResolver(nullptr);
}

TEST_F(JoinsTest, MuteAllFromTheSettingsSilencesTheNextStart) {
    engine::PlayerPrefs::SetInt(settings_keys::MuteAll, 1);
    // The volume starts at 1, so the 0 read below can come from nothing but the controller's
    // start, which runs in the step. Volume and setting both outlive the test and are put back at
    // the end.
    engine::AudioListener::SetVolume(1);
    auto object = engine::GameObject::Create("Popups2");
    HudPopupController::BuildOn(*object);
    Step();
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    engine::AudioListener::SetVolume(1);
    engine::PlayerPrefs::DeleteKey(settings_keys::MuteAll);
}

TEST_F(JoinsTest, ATouchOnALockedFunctionButtonSaysWhenItOpens) {
    auto bar = Build("HudOverlayPanel");
    ASSERT_TRUE(bar);
    Step();
    auto overlay = bar->GetComponent<HudOverlayPanel>();
    ASSERT_TRUE(overlay);
    overlay->Rebuild();
    engine::Ref<engine::Transform> lock = bar->transform()->Find("SkillButtonNo1/Lock");
    // The button may no longer sit directly under the bar after the rebuild. In that case it is
    // looked up by name in the overlay's own list and the lock is taken from there.
    if (!lock)
        for (auto& button : overlay->Buttons)
            if (button && button->gameObject()->name() == "SkillButtonNo1") lock = button->transform()->Find("Lock");
    ASSERT_TRUE(lock);
    ASSERT_TRUE(lock->gameObject()->activeInHierarchy()) << "the rebuild locks the skill button";
    // A press on an open function button posts its event once.
    engine::Ref<HudFunctionButton> role;
    for (auto& button : overlay->Buttons)
        if (button && button->gameObject()->name() == "RoleButton") role = button;
    ASSERT_TRUE(role);
    // Earlier steps may have posted events too; clearing the list leaves what this one press
    // posts.
    manager->posted.clear();
    role->gameObject()->SendMessage("OnClick");
    int roleEvents = 0;
    // Counts the events whose kind is the one derived from the button's key; other events do not
    // disturb the result. A press handled twice would give 2.
    for (const auto& p : manager->posted) roleEvents += p.kind == hud_keys::ButtonEvent(role->Key) ? 1 : 0;
    EXPECT_EQ(roleEvents, 1);
    manager->posted.clear();
    lock->gameObject()->SendMessage("OnClick");
    std::vector<std::string> notices;
    for (const auto& p : manager->posted)
        if (p.kind == GameGlobals::NoticeKind) notices.push_back(p.text);
    // The whole list is compared, so a missing notice, a doubled one and a wrong text all fail.
    EXPECT_EQ(notices, std::vector<std::string>{std::string(LockedButtonNotice::NoticeFor("skill"))});
}

// Records which pick reaches the task panel, and with which row.
class PickRecorder : public engine::MonoBehaviour {
public:
    std::vector<std::string> picks;
    static void DescribeMessages(engine::MessageTable& table) {
        MonoBehaviour::DescribeMessages(table);
        // Both names are registered so that a row which sends the wrong one is recorded and seen,
        // instead of being lost.
        table.Add("PickRow", &PickRecorder::PickRow);
        table.Add("PickNpcRow", &PickRecorder::PickNpcRow);
    }
    // An absent row leaves "PickRow " with nothing after it, which does not match an expected text
    // with a row name.
    void PickRow(engine::Ref<engine::GameObject> row) { picks.push_back("PickRow " + (row ? row->name() : std::string())); }
    void PickNpcRow(engine::Ref<engine::GameObject> row) { picks.push_back("PickNpcRow " + (row ? row->name() : std::string())); }
};

TEST_F(JoinsTest, ThePickersRowsShowTheirEntityAndHandTheTouchBack) {
    // The client reads its bundles from the package folder as a plain path.
    const std::string address = GameGlobals::PackageDataPath;
    GameGlobals::PackageDataPath = package.string();
    BuildTaskPanel(*windowRoot);
    // The path is put back straight after the bundles are read, before an assertion can leave the
    // test early.
    GameGlobals::PackageDataPath = address;
    for (std::string_view path : {task_texts::NpcRowPath, task_texts::ObjectRowPath, task_texts::TargetRingPath, task_texts::HintEffectPath,
                                  task_texts::HintEffectPathLarge})
        EXPECT_TRUE(engine::Resources::Load<engine::Prefab>(path)) << path;
    auto owner = engine::GameObject::Create("PickerOwner")->AddComponent<PickRecorder>();
    struct Case {
        int32_t kind;
        std::string pick;
    };
    // Kind 500 has its own prefab and row component and answers with PickRow. Kinds 501 and 502
    // share the other prefab and PickNpcRow, and are told apart by the colour of the name.
    for (const Case& c : {Case{500, "PickRow"}, Case{501, "PickNpcRow"}, Case{502, "PickNpcRow"}}) {
        auto prefab = engine::Resources::Load<engine::Prefab>(c.kind == 500 ? task_texts::ObjectRowPath : task_texts::NpcRowPath);
        ASSERT_TRUE(prefab);
        engine::Ref<engine::GameObject> row = engine::Object::Instantiate(*prefab);
        ASSERT_TRUE(row);
        // The name comes back in the recorded pick, for instance "PickNpcRow Row502", which proves
        // that the touched row itself was handed over.
        row->SetName("Row" + std::to_string(c.kind));
        // As the panel fills them: the person rows with the name, the others with level text, name and kind.
        for (auto& button : row->GetComponents<UIButtonMessage>()) button->target = engine::Ref<engine::GameObject>(owner->gameObject());
        if (c.kind == 500) {
            auto fields = row->GetComponent<TaskPanelRow>();
            ASSERT_TRUE(fields);
            fields->Set("Elder", 20, c.kind, 0, 0);
        } else {
            auto fields = row->GetComponent<TaskPanelTextRow>();
            ASSERT_TRUE(fields);
            // "Elder" is passed twice, yet the count below allows it on one label, so one of the
            // two is kept by the row and not shown.
            fields->Set("Lv.3", "Elder", "Elder", 20, c.kind);
        }
        std::vector<std::string> texts;
        std::optional<engine::Color> nameColour;
        // With true the search includes labels on inactive objects, so a text hidden at this
        // moment counts as well.
        for (auto& label : row->GetComponentsInChildren<UILabel>(true)) {
            texts.push_back(label->text());
            if (label->text() == "Elder") nameColour = label->color();
        }
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "Elder"), 1) << c.kind;
        EXPECT_EQ(std::find(texts.begin(), texts.end(), "Lv.3") != texts.end(), c.kind != 500) << c.kind;
        // The colour stays empty if no label shows the name, and it is dereferenced on the next
        // line.
        ASSERT_TRUE(nameColour);
        EXPECT_EQ(*nameColour == (engine::Color{1, 0.6f, 0.1333f, 1}), c.kind == 502) << "only a monster's name is orange: " << c.kind;
        owner->picks.clear();
        row->SendMessage("OnClick");
        EXPECT_EQ(owner->picks, std::vector<std::string>{c.pick + " Row" + std::to_string(c.kind)});
    }
}

TEST_F(JoinsTest, TheServersTextEventShowsOnTheEventTextAndTheStatusBarStandsReady) {
    auto holder = engine::GameObject::Create("Holder");
    holder->transform()->SetParent(root->transform(), false);
    const std::string address = GameGlobals::PackageDataPath;
    GameGlobals::PackageDataPath = package.string();  // the client's plain package path
    AttachHudReferences(*manager, *holder->transform());
    GameGlobals::PackageDataPath = address;
    Step();
    ASSERT_TRUE(manager->EventTextPanel && manager->EventTextLabel);
    // The event text starts hidden; 0x3701 fills and shows it, and 0x3702 hides it again.
    EXPECT_FALSE(manager->EventTextPanel->activeSelf());
    Post(0x3701, Value::Text("The gates open at dusk"));
    EXPECT_TRUE(manager->EventTextPanel->activeSelf());
    EXPECT_EQ(manager->EventTextLabel->text(), "The gates open at dusk");
    Post(0x3702);
    EXPECT_FALSE(manager->EventTextPanel->activeSelf());
    EXPECT_TRUE(manager->Spinner1 && manager->Spinner2 && manager->NoticeBarHolder);
    // The second reference has to lead to the very panel the fixture built, not to another copy.
    EXPECT_EQ(manager->SecondaryHud.get(), panelObject.get());
    // The status bar in the holder takes the map scene's status calls.
    auto bar = holder->GetComponentInChildren<StatusIconBar>(true);
    ASSERT_TRUE(bar);
    ASSERT_TRUE(status_effects::StatusBar().SetIcon);
    // This is one full status pass: mark the old icons removed, set those that still apply, then
    // refresh. Status 3 is set after the marking, so it is the one icon left.
    status_effects::StatusBar().MarkAllRemoved();
    status_effects::StatusBar().SetIcon("status_3", 3, "Slowed", 30);
    status_effects::StatusBar().Refresh();
    EXPECT_EQ(bar->ActiveIcons.size(), 1u);
    EXPECT_TRUE(bar->BarButton->activeSelf());
}

// The status bar's detail box sizes its frame to the text: two rows' height for up to two lines, one
// row more for each further line.
TEST_F(JoinsTest, TheStatusDetailsFrameGrowsWithItsText) {
    auto holder = engine::GameObject::Create("Holder");
    holder->transform()->SetParent(root->transform(), false);
    const std::string address = GameGlobals::PackageDataPath;
    GameGlobals::PackageDataPath = package.string();
    AttachHudReferences(*manager, *holder->transform());
    GameGlobals::PackageDataPath = address;
    Step();
    auto bar = holder->GetComponentInChildren<StatusIconBar>(true);
    ASSERT_TRUE(bar && bar->DetailFrame);
    auto frame = bar->DetailFrame->GetComponent<TextFrame>();
    ASSERT_TRUE(frame && frame->Centre) << "the detail box's frame";
    // Two rows are 104 high, so one row is 52, and three lines give 3 * 52 = 156. The centre piece
    // is stretched by its y scale, which therefore equals the height.
    bar->ShowDetail("Slowed\nfor a while\nby frost", 0, nullptr);
    EXPECT_EQ(frame->Height, 156);
    EXPECT_FLOAT_EQ(frame->Centre->localScale().y, 156.0f);
    // The frame has to shrink again for a shorter text, and a single line still gets the two-row
    // minimum of 104.
    bar->ShowDetail("Slowed", 0, nullptr);
    EXPECT_FLOAT_EQ(frame->Centre->localScale().y, 104.0f);
}

}  // namespace
}  // namespace hudtest
