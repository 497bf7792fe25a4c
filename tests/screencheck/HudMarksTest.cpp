// The heads-up display's marks and panels as a person meets them on the demo world's map: the marks of
// the status panel and the HUD's values say what they are, the talk's text field takes typing, the
// target panel takes no press while it is still fading in, and the inspect sheet a person opens from
// the players window shows the player asked about.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterPlayer.h"
#include "tests/screencheck/MapScreenFixture.h"
#include "tests/support/e2e/RoadSteps.h"
#include "tests/support/e2e/ScreenBoxes.h"
#include "ui/MainUiManager.h"
#include "ui/SpriteFrameBuilder.h"
#include "ui/WindowFrame.h"
#include "windows/littlemap/LittleMap.h"
#include "windows/target/TargetPanel.h"
#include "windows/target/PlayerInspectWindow.h"
#include "windows/widgets/IconCell.h"
#include "platform/ui/UITexture.h"

namespace {

using e2e::ScreenBox;
using e2e::ScreenText;

// The guide and the countdown banner held: each comes by the clock over whatever is looked at.
class HudMarksTest : public e2e::RoadSteps {
protected:
    HudMarksTest() : RoadSteps(HoldTheGuideAndBanner()) {}
};

// The status panel at the top left: the travel tag on the name's row reads whether the hero may travel
// (the demo world's hero holds no permission), and the timed action's button carries "Ready" (no action
// runs). Each word stands on its own picture, clear of every other word; the badge's press opens what
// its button opens.
TEST_F(HudMarksTest, TheStatusPanelsMarksSayWhatTheyAre) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_TRUE(RunUntil([&] { return person.Shows("No travel") && person.Shows("Ready") && person.Shows("Action"); }))
        << person.ScreenDump();
    Wait(5);
    Screenshot("hud_marks_status_panel");
    const ScreenBox panel{0, 0, 240, 90};
    const auto travel = person.FindText("No travel");
    ASSERT_TRUE(travel);
    EXPECT_TRUE(panel.Holds(travel->centre)) << "the travel tag lies on the status panel\n" << person.ScreenDump();
    EXPECT_NE(person.DrawnAt(travel->centre).find("/Mode/"), std::string::npos) << person.DrawnAt(travel->centre);
    const auto ready = person.FindText("Ready");
    const auto action = person.FindText("Action");
    ASSERT_TRUE(ready && action);
    // On the action's button: over its caption's right half and above it.
    EXPECT_GT(ready->centre.x, action->centre.x) << person.ScreenDump();
    EXPECT_LT(ready->centre.x - action->centre.x, 40) << person.ScreenDump();
    EXPECT_LT(ready->centre.y, action->centre.y) << person.ScreenDump();
    EXPECT_NE(person.DrawnAt(ready->centre).find("/Ready/"), std::string::npos) << person.DrawnAt(ready->centre);
    for (const std::string_view word : {"No travel", "Ready", "Action"}) EXPECT_EQ(CrossedTexts(word), "") << word;
    // The badge is part of its button: a press on it opens the timed action window.
    person.Click(ready->centre);
    EXPECT_TRUE(RunUntil([&] { return person.DrawnUnder("MountActionPanel(Clone)").has_value(); })) << person.WidgetDump();
}

// The status panel's level on the hero's portrait reads as a level ("Lv.12"), as the target panel's
// does, not as a bare number among the two balances: whole, on the portrait, crossing no other word.
TEST_F(HudMarksTest, TheStatusPanelsLevelReadsAsALevel) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    const std::string path = "TargetActionPanel/Root/Level";
    std::optional<ScreenText> level;
    ASSERT_TRUE(RunUntil([&] {
        level.reset();
        for (const auto& t : person.VisibleTexts())
            if (t.path.ends_with(path) && !t.text.empty()) level = t;
        return level && level->text != "1";
    })) << person.ScreenDump();
    Screenshot("hud_marks_status_level");
    EXPECT_EQ(level->text, "Lv.12") << person.ScreenDump();
    const auto portrait = person.DrawnBox("/UI Root/HudPieces/TargetActionPanel/Root/Portrait");
    const ScreenBox box = e2e::BoxOf(*level);
    ASSERT_TRUE(portrait) << person.WidgetDump();
    EXPECT_TRUE(box.left >= portrait->left - 2 && box.right <= portrait->right + 2)
        << "the level on the portrait: " << e2e::Text(box) << " in " << e2e::Text(*portrait);
    EXPECT_TRUE((ScreenBox{0, 0, 240, 90}.Holds(level->centre))) << "on the status panel\n" << person.ScreenDump();
    EXPECT_EQ(person.CoveredBy(*level), "") << person.ScreenDump();
    EXPECT_EQ(CrossedTexts(level->text), "");
}

// Every button and tag of the heads-up display over the map holds its words inside its face, off the
// face's rim, and large enough to read: "Unmarked" ran onto the rim of its tag.
TEST_F(HudMarksTest, EveryButtonOfTheHudHoldsItsWordsInsideItsFace) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_TRUE(RunUntil([&] { return person.Shows("Unmarked") && person.Shows("No travel") && person.Shows("Tasks"); })) << person.ScreenDump();
    Wait(20);
    Screenshot("hud_marks_buttons");
    // Its rim at the sides; over and under, a row's box may reach a pixel past a slim bar's edge.
    constexpr float rim = 3, row = 1.5f;
    size_t read = 0;
    for (const auto& t : person.VisibleTexts()) {
        if (t.text.empty() || t.path.rfind("/UI Root/", 0) != 0 || ComesAndGoes(t.path) || !t.path.ends_with("/Text")) continue;
        const std::string owner = t.path.substr(0, t.path.size() - std::string_view("/Text").size());
        const auto face = person.DrawnBox(owner + "/Back");
        if (!face) continue;
        ++read;
        const ScreenBox words = e2e::BoxOf(t);
        EXPECT_TRUE(words.left >= face->left + rim && words.right <= face->right - rim && words.top >= face->top - row && words.bottom <= face->bottom + row)
            << "\"" << t.text << "\" at " << e2e::Text(words) << " on its face " << e2e::Text(*face) << " (" << owner << ")";
        EXPECT_GE(t.height, 10) << "\"" << t.text << "\" (" << owner << ")";
    }
    EXPECT_GE(read, 8u) << person.ScreenDump();
}

// The Elder's talk is open when the demo world's guide to a new button comes: the guide's caption reads
// whole at the foot of the screen, and it hides none of the dialogue's words or controls a person reads
// or presses (each of them is drawn in front, or clear of the caption).
TEST_F(HudMarksTest, TheGuidesCaptionLeavesTheEldersTalkReadable) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(TalkToTheElder(1));
    ASSERT_TRUE(UntilShown("Welcome, traveller")) << person.ScreenDump();
    UntilAnswered(20);
    ASSERT_TRUE(game().Release(HeldGuide)) << "the demo world's guide, held";
    ASSERT_TRUE(UntilShown(GuideCaption)) << person.ScreenDump();
    Wait(10);
    Screenshot("hud_marks_guide_over_talk");
    const std::string dialogue = "NpcDialogWindow(Clone)/";
    size_t read = 0;
    for (const auto& t : person.VisibleTexts()) {
        if (t.path.find(dialogue) == std::string::npos || t.text.empty()) continue;
        ++read;
        EXPECT_EQ(person.CoveredBy(t), "") << "\"" << t.text << "\" lies under the guide\n" << person.ScreenDump();
    }
    EXPECT_GT(read, 2u) << person.ScreenDump();
    size_t pressed = 0;
    for (const auto& area : person.TouchAreas()) {
        // Not its body, which only keeps presses from the map behind it.
        if (area.path.find(dialogue) == std::string::npos || area.path.ends_with("/Body")) continue;
        ++pressed;
        EXPECT_EQ(person.AreaCoveredBy(area), "") << area.path << " lies under the guide\n" << person.WidgetDump();
    }
    EXPECT_GT(pressed, 1u) << person.WidgetDump();
    // The talk's text field, its whole face: nothing of the guide's is drawn on it.
    const auto field = person.DrawnBox("/UI Root/UpperWindowRoot/NpcDialogWindow(Clone)/Content/Input/Face");
    ASSERT_TRUE(field) << person.WidgetDump();
    for (float fx : {0.05f, 0.5f, 0.95f})
        for (float fy : {0.1f, 0.5f, 0.9f}) {
            const e2e::ScreenPoint at{field->left + (field->right - field->left) * fx, field->top + (field->bottom - field->top) * fy};
            EXPECT_NE(person.DrawnAt(at).find(dialogue), std::string::npos)
                << "the talk's text field at " << at.x << "," << at.y << " lies under " << person.DrawnAt(at);
        }
    const auto caption = person.FindText(GuideCaption);
    ASSERT_TRUE(caption);
    EXPECT_EQ(person.CoveredBy(*caption), "") << "the guide's caption";
}

// The corner map's picture buttons, its activity badge and its battery bar: held, each shows its name on
// the tip under the frame, read whole and in front of everything; let go, the tip goes and the press did
// what the button does (the two toggles flip their looks). The tip takes no press of its own.
TEST_F(HudMarksTest, TheCornerMapsButtonsSayWhatTheyAre) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    const std::string panel = "LittleMap(Clone)/Panel/";
    ASSERT_TRUE(RunUntil([&] { return person.DrawnUnder(panel + "Toggle").has_value(); })) << person.WidgetDump();
    const auto found = engine::GameObject::FindObjectsOfType<LittleMap>();
    ASSERT_FALSE(found.empty());
    const engine::Ref<LittleMap> corner = found[0];
    const auto tipText = [&](std::string_view name) -> std::optional<ScreenText> {
        for (const auto& t : person.VisibleTexts()) {
            if (t.path.ends_with("/NameTip/Label") && t.text == name) return t;
        }
        return std::nullopt;
    };
    const struct {
        const char* button;
        const char* name;
    } buttons[] = {{"Toggle", "Action panel"}, {"Overlays", "Name plates"}, {"FeatureA", "Rewards"}, {"FeatureB", "Offers"},
                   {"FeatureC", "Map"},        {"Travel", "Travel"},        {"Activities", "Activities"},
                   {"Mount", "Mount"},         {"BatteryName", "Battery"}};
    for (const auto& b : buttons) {
        std::optional<e2e::ScreenPoint> at;
        for (const auto& area : person.TouchAreas()) {
            if (area.path.ends_with(panel + b.button)) at = area.centre;
        }
        ASSERT_TRUE(at) << b.button << "\n" << person.WidgetDump();
        // Only the two toggles are let go on the button: the others would open a window or ask the server.
        const bool toggle = std::string_view(b.button) == "Toggle" || std::string_view(b.button) == "Overlays";
        person.PressAt(*at);
        ASSERT_TRUE(RunUntil([&] { return tipText(b.name).has_value(); })) << b.button << " names itself\n" << person.ScreenDump();
        if (std::string_view(b.button) == "Toggle") Screenshot("hud_marks_corner_tip");
        const auto tip = tipText(b.name);
        EXPECT_EQ(person.CoveredBy(*tip), "") << b.name;
        EXPECT_EQ(CrossedTexts(b.name), "") << b.name;
        EXPECT_NE(person.DrawnAt(tip->centre).find("/NameTip/"), std::string::npos) << person.DrawnAt(tip->centre);
        for (const auto& area : person.TouchAreas()) EXPECT_EQ(area.path.find("NameTip"), std::string::npos) << area.path;
        const int32_t expanded = corner->Expanded, hidden = corner->OverlaysHidden;
        person.ReleaseAt(toggle ? *at : e2e::ScreenPoint{at->x, at->y + 120});
        EXPECT_TRUE(RunUntil([&] { return !tipText(b.name).has_value(); })) << b.name << " stays after the press\n" << person.ScreenDump();
        if (std::string_view(b.button) == "Toggle") {
            EXPECT_NE(corner->Expanded, expanded);
        }
        if (std::string_view(b.button) == "Overlays") {
            EXPECT_NE(corner->OverlaysHidden, hidden);
            person.Click(*at);  // the name plates back
        }
    }
}

// The visible text a person reads `value` by on its row: the nearest one just before it (its right edge
// at most 120 px left of the value's left edge, the value's middle within its height); empty when none.
std::string WordBefore(const std::vector<ScreenText>& texts, const ScreenText& value) {
    std::string word;
    float nearest = 120;
    const float left = value.centre.x - value.width / 2;
    for (const ScreenText& t : texts) {
        const float right = t.centre.x + t.width / 2;
        if (&t == &value || right > left + 2 || std::fabs(t.centre.y - value.centre.y) > t.height / 2) continue;
        if (left - right < nearest) nearest = left - right, word = t.text;
    }
    return word;
}

// On the demo world's map every value of the HUD is read by a word on its row: the two pools' bars and
// the task panel's count; the status panel's marked-value tag says the hero carries no marked value,
// its word on its own picture and clear of every other word.
TEST_F(HudMarksTest, EveryValueOfTheHudSaysWhatItIs) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_TRUE(RunUntil([&] { return person.Shows("100/100") && person.Shows("80/80") && person.Shows("Tasks"); })) << person.ScreenDump();
    Wait(40);
    Screenshot("hud_marks_values");
    const struct {
        const char* path;  // the end of the value label's object path
        const char* word;
    } values[] = {{"PlayerBarPanel(Clone)/PoolA/Text", "Health"}, {"PlayerBarPanel(Clone)/PoolB/Text", "Mana"}, {"Fold/Panel/Count", "Open"}};
    const auto texts = person.VisibleTexts();
    for (const auto& v : values) {
        const auto value = std::find_if(texts.begin(), texts.end(), [&](const ScreenText& t) { return t.path.ends_with(v.path) && !t.text.empty(); });
        ASSERT_NE(value, texts.end()) << v.path << "\n" << person.ScreenDump();
        EXPECT_EQ(WordBefore(texts, *value), v.word) << "\"" << value->text << "\" (" << v.path << ")\n" << person.ScreenDump();
        EXPECT_EQ(CrossedTexts(v.word), "") << v.word;
    }
    const auto tag = person.FindText("Unmarked");
    ASSERT_TRUE(tag) << person.ScreenDump();
    EXPECT_TRUE((ScreenBox{0, 0, 240, 90}.Holds(tag->centre))) << "the tag lies on the status panel\n" << person.ScreenDump();
    EXPECT_NE(person.DrawnAt(tag->centre).find("/MarkedC/"), std::string::npos) << person.DrawnAt(tag->centre);
    EXPECT_EQ(CrossedTexts("Unmarked"), "");
    EXPECT_FALSE(person.Shows("Marked")) << "one of the pair's words at a time";
}

// The Elder's talk has a text field a person presses and types into: the typed words show in it.
TEST_F(HudMarksTest, TheTalksTextFieldTakesAPressAndTyping) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(TalkToTheElder(1));
    ASSERT_TRUE(UntilShown("Welcome, traveller")) << person.ScreenDump();
    const std::string field = "NpcDialogWindow(Clone)/Content/Input";
    const auto areas = person.TouchAreas();
    const auto area = std::find_if(areas.begin(), areas.end(), [&](const e2e::TouchArea& a) { return a.path.ends_with(field); });
    ASSERT_NE(area, areas.end()) << "the field takes a press\n" << person.WidgetDump();
    const auto face = person.DrawnBox("/UI Root/UpperWindowRoot/" + field + "/Face");
    ASSERT_TRUE(face) << person.WidgetDump();
    const e2e::ScreenPoint middle{(face->left + face->right) / 2, (face->top + face->bottom) / 2};
    EXPECT_NE(person.DrawnAt(middle).find(field), std::string::npos) << person.DrawnAt(middle);
    person.Click(middle);
    Wait(2);
    person.Type("north");
    ASSERT_TRUE(UntilShown("north")) << person.ScreenDump();
    EXPECT_NE(person.FindText("north")->path.find(field + "/Text"), std::string::npos) << person.FindText("north")->path;
    Screenshot("hud_marks_talk_typed");
}

// One profession for each demo player: the record the inspect sheet shows (0x3291, its tenth field) says
// what the friends list (0x3901, its fourth field) says.
TEST(DemoWorld, EachPlayerHasOneProfession) {
    std::ifstream in(std::filesystem::path(CELLREALM_SOURCE_DIR) / "tools/devserver/scenarios/demo_world.json");
    const nlohmann::json world = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(world.is_discarded());
    std::map<std::string, int> listed;
    for (const auto& m : world["replies"]["0x3910"])
        if (m["opcode"] == "0x3901") listed[m["fields"][0]["text"]] = m["fields"][3]["i32"];
    ASSERT_GT(listed.size(), 3u) << "the friends list";
    size_t compared = 0;
    for (const auto& [name, replies] : world["named_replies"]["0x3290"].items())
        for (const auto& m : replies)
            if (m["opcode"] == "0x3291" && listed.contains(name)) {
                ++compared;
                EXPECT_EQ(m["fields"][9]["i32"].get<int>(), listed[name]) << name;
            }
    EXPECT_GT(compared, 3u);
}

class HudMarksScene : public screencheck::MapScreenTest {
protected:
    // The drawn label under `root` whose object is called `name` and shows `text` (any text when empty).
    engine::Ref<UILabel> DrawnLabel(engine::GameObject& root, std::string_view name, std::string_view text = {}) {
        for (auto& label : root.GetComponentsInChildren<UILabel>())
            if (label->gameObject()->name() == name && (text.empty() ? !label->text().empty() : label->text() == text) &&
                screencheck::DrawnBox(*UiCamera(), *label))
                return label;
        return {};
    }
    // How many equipped cells of the inspect sheet's page draw their goods' picture, -1 while one does
    // not (the pictures come a few frames after the sheet's words: until then only the waiting rings turn).
    static int EquippedCellsDrawn(engine::GameObject& sheet, engine::Camera& camera) {
        auto window = sheet.GetComponent<PlayerInspectWindow>();
        if (!window) return -1;
        int drawn = 0;
        for (const auto* cells : {&window->SmallCells, &window->LargeCells})
            for (const auto& cell : *cells) {
                if (!cell || cell->ItemId == 0 || !cell->gameObject()->activeInHierarchy()) continue;
                if (!cell->Icon || !cell->Icon->mainTexture() || !screencheck::DrawnBox(camera, *cell->Icon)) return -1;
                ++drawn;
            }
        return drawn;
    }
    bool CrystalTabDrawn() {
        auto window = scene.manager->WindowObject(1);
        return window && DrawnLabel(*window, "Text", "Crystal");
    }
    // The character window opened once the hero's goods have come, as the heads-up display's role
    // button opens it: its crystal tab shows.
    void OpenTheCharacterWindow() {
        ASSERT_TRUE(RunUntil([&] {
            auto hero = session_view::Player();
            if (!hero) return false;
            std::lock_guard lock(hero->Monitor());
            return hero->BagItems.Contains(-100);
        })) << "the hero's soul crystal";
        scene.manager->OnMessage(0x0300, EnvelopeData(), -1);
        auto window = [&] { return scene.manager->WindowObject(1); };
        ASSERT_TRUE(RunUntil([&] { return CrystalTabDrawn(); }))
            << "the crystal tab\n" << (window() ? DrawnTexts(*window()) : std::string("no window"));
    }
    // The inspect sheet asked for as a person asks: the players window (its tab `tab` pressed first when
    // given), a press on the name `who`, then on "Inspect".
    void AskToInspect(std::string_view who, std::string_view tab = {}) {
        MainUiManager& m = *scene.manager;
        // As the function bar's players button posts it (the demo hero is below that button's level).
        m.OnMessage(0x0200, EnvelopeData(), -1);
        const auto drawn = [&](std::string_view label, std::string_view text) {
            auto list = m.WindowObject(2);
            return list ? DrawnLabel(*list, label, text) : engine::Ref<UILabel>();
        };
        if (!tab.empty()) {
            engine::Ref<UILabel> caption;
            ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(caption = drawn("Label", tab)); })) << "the tab " << tab;
            LiveFrames(10);
            Tap(*caption->transform()->parent()->gameObject());
        }
        engine::Ref<UILabel> name;
        ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(name = drawn("Name", who)); })) << who << " in the players window";
        LiveFrames(10);
        Tap(*name->gameObject());
        engine::Ref<UILabel> inspect;
        ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(inspect = drawn("Label", "Inspect")); })) << "the name's menu";
        Tap(*inspect->gameObject());
        ASSERT_TRUE(GameRequest(0x3290)) << "the question about the player";
    }
};

// A press on Aldo selects him and his panel fades in; a second press at once on its menu button,
// while the panel is still faint, is not taken by that button: it reaches the map under it. Once the
// panel is drawn whole, the same press opens the menu.
TEST_F(HudMarksScene, TheTargetPanelTakesNoPressWhileItFadesIn) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    auto panels = engine::GameObject::FindObjectsOfType<TargetPanel>();
    ASSERT_FALSE(panels.empty());
    TargetPanel& target = *panels[0];
    ASSERT_TRUE(target.Panel && target.ActionMenu);
    engine::GameObject* root = target.Panel->gameObject();
    engine::GameObject* menuButton = root->transform()->Find("MenuButton") ? root->transform()->Find("MenuButton")->gameObject() : nullptr;
    ASSERT_TRUE(menuButton);
    const auto aldo = CellInSight(13, 8);
    ASSERT_TRUE(aldo) << "Aldo in sight";
    PressAt({aldo->x, aldo->y + 20});
    ASSERT_TRUE(RunUntil([&] { return root->activeInHierarchy(); })) << "the target panel";
    const float faint = target.Panel->alpha();
    Tap(*menuButton);
    LiveFrames(3);
    EXPECT_LT(faint, 0.5f) << "the panel was still faint when pressed";
    EXPECT_FALSE(target.ActionMenu->activeSelf()) << "the faint panel's button took the press";
    // That press went to the map (the hero walks off and Aldo is no longer his target): he is chosen
    // again, and her panel is let come in whole.
    const auto again = CellInSight(13, 8);
    ASSERT_TRUE(again) << "Aldo in sight";
    PressAt({again->x, again->y + 20});
    ASSERT_TRUE(RunUntil([&] { return root->activeInHierarchy() && target.Panel->alpha() >= 1 && !target.Fading; }))
        << "the panel drawn whole";
    // The server's notice may lie over the panel for a while: the button is pressed once it has gone.
    ASSERT_TRUE(RunUntil([&] {
        const auto all = AllDrawn();
        for (const auto& d : all)
            if (d.path.ends_with("/Root/MenuButton/Back"))
                return TopAt(all, (d.box.left + d.box.right) / 2, (d.box.top + d.box.bottom) / 2).find("/TargetPanel(Clone)/") != std::string::npos;
        return false;
    })) << "the menu button in sight";
    Tap(*menuButton);
    EXPECT_TRUE(RunUntil([&] { return target.ActionMenu->activeInHierarchy(); })) << "the drawn panel's menu button opens the menu";
    Screenshot("hud_marks_target_menu");
}

// The corner map's countdown under "Time left" comes with its time on its very first frame, not as an
// empty box until a second has passed; shown again with a new count, it reads that count at once, not
// the one it showed last.
TEST_F(HudMarksScene, TheCornerMapsCountdownComesWithItsTime) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    engine::Ref<LittleMap> corner;
    std::string first;
    engine::Color ink{};
    ASSERT_TRUE(RunUntil([&] {
        auto found = engine::GameObject::FindObjectsOfType<LittleMap>();
        corner = found.empty() ? engine::Ref<LittleMap>() : found[0];
        if (!corner || !corner->CountdownBadgeB || !corner->CountdownBadgeB->activeInHierarchy() || !corner->CountdownLabelB) return false;
        first = corner->CountdownLabelB->text();
        ink = corner->CountdownLabelB->color();
        return true;
    })) << "the demo world's countdown on the corner map";
    EXPECT_NE(first.find(':'), std::string::npos) << "the box's first frame reads \"" << first << "\"";
    const auto& cycle = CornerMapShared::CountdownColours;
    EXPECT_NE(std::find(cycle.begin(), cycle.end(), ink), cycle.end()) << "its first frame in a colour of the countdown's cycle";
    corner->SetCountdownB(0);
    ASSERT_TRUE(RunUntil([&] { return !corner->CountdownBadgeB->activeInHierarchy(); })) << "the count ended";
    corner->SetCountdownB(125);
    ASSERT_TRUE(RunUntil([&] { return corner->CountdownBadgeB->activeInHierarchy(); }));
    const std::string shown = corner->CountdownLabelB->text();
    EXPECT_TRUE(shown == "02:05" || shown == "02:04") << "\"" << shown << "\"";
    EXPECT_TRUE(DrawnLabel(*corner->CountdownBadgeB, "Label", shown)) << "the time drawn on the box";
    EXPECT_TRUE(DrawnLabel(*corner->CountdownBadgeB, "Caption", "Time left"));
    Screenshot("hud_marks_corner_countdown");
}

// The players window lists Brina; a press on her name and then on "Inspect" opens the inspect sheet,
// which names her and shows her level and power, not the opener's and no one else's.
TEST_F(HudMarksScene, TheInspectSheetShowsThePlayerAskedAbout) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    ASSERT_NO_FATAL_FAILURE(AskToInspect("Brina"));
    auto shown = [&](std::string_view label, std::string_view text) {
        auto sheet = m.WindowObject(68);
        return sheet && DrawnLabel(*sheet, label, text);
    };
    EXPECT_TRUE(RunUntil([&] { return shown("Name", "Brina") && shown("Level", "15") && shown("Number", "4890"); }))
        << "the sheet: " << (m.WindowObject(68) ? DrawnTexts(*m.WindowObject(68)) : std::string("none"));
    auto sheet = m.WindowObject(68);
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(DrawnLabel(*sheet, "LevelCaption", "Level") && DrawnLabel(*sheet, "NumberCaption", "Total power"));
    EXPECT_EQ(DrawnTexts(*sheet).find("Aldo"), std::string::npos) << DrawnTexts(*sheet);
    EXPECT_TRUE(RunUntil([&] { return EquippedCellsDrawn(*sheet, *UiCamera()) == 2; })) << "her shield and cloak";
    Screenshot("hud_marks_inspect_brina");
}

// The sheet's mount page (Fenn rides the demo world's stag): the mount stands on the page in its own
// colours (the page had no picture for it), and each of its values reads beside its caption, clear of
// the header's lines above (they lay over the level, the power and the title).
TEST_F(HudMarksScene, TheInspectSheetsMountPageShowsTheMountAndItsValuesApart) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    ASSERT_NO_FATAL_FAILURE(AskToInspect("Fenn", "Rivals"));
    ASSERT_TRUE(RunUntil([&] {
        auto sheet = m.WindowObject(68);
        return sheet && DrawnLabel(*sheet, "Name", "Fenn") && DrawnLabel(*sheet, "Level", "44");
    })) << "Fenn's sheet";
    engine::GameObject& sheet = *m.WindowObject(68);
    auto tab = sheet.transform()->Find("Content/Tab3");
    ASSERT_TRUE(tab);
    Tap(*tab->gameObject());
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(DrawnLabel(sheet, "MountLabel0")); })) << DrawnTexts(sheet);
    // Fenn is a warrior: his mount's profession range is its attack.
    const char* captions[] = {"Health", "Defence", "Attack", "Speed", "Luck"};
    std::vector<std::pair<std::string, screencheck::Box>> values;
    for (int i = 0; i < 5; ++i) {
        const auto value = DrawnLabel(sheet, "MountLabel" + std::to_string(i));
        const auto caption = DrawnLabel(sheet, "MountCaption" + std::to_string(i), captions[i]);
        ASSERT_TRUE(value && caption) << captions[i] << "\n" << DrawnTexts(sheet);
        const auto v = screencheck::DrawnBox(*UiCamera(), *value), c = screencheck::DrawnBox(*UiCamera(), *caption);
        ASSERT_TRUE(v && c);
        EXPECT_LT(c->right, v->left) << captions[i] << " before its value";
        EXPECT_LT(std::fabs((c->top + c->bottom) - (v->top + v->bottom)), 4) << captions[i] << " on its value's line";
        values.emplace_back(value->text(), *v);
        values.emplace_back(captions[i], *c);
    }
    const auto apart = [](const screencheck::Box& a, const screencheck::Box& b) {
        return a.bottom <= b.top || b.bottom <= a.top || a.right <= b.left || b.right <= a.left;
    };
    for (const char* header : {"Name", "Level", "LevelCaption", "Framed", "Number", "NumberCaption", "RankLabel", "RankCaption"}) {
        const auto label = DrawnLabel(sheet, header);
        if (!label) continue;
        const auto h = screencheck::DrawnBox(*UiCamera(), *label);
        for (const auto& [text, box] : values)
            EXPECT_TRUE(apart(box, *h)) << text << " " << box.Text() << " lies over " << label->text() << " " << h->Text();
    }
    // Fenn's title grade 7 has a wider ribbon than no grade: its caption stands before it, not on it.
    const auto ribbon = sheet.transform()->Find("Content/RankSprite");
    const auto title = DrawnLabel(sheet, "RankCaption", "Title");
    ASSERT_TRUE(ribbon && title && DrawnLabel(sheet, "RankLabel", "Consul")) << DrawnTexts(sheet);
    const auto ribbonAt = screencheck::DrawnBox(*UiCamera(), *ribbon->gameObject()->GetComponent<UIWidget>());
    const auto titleAt = screencheck::DrawnBox(*UiCamera(), *title);
    ASSERT_TRUE(ribbonAt && titleAt);
    EXPECT_LT(titleAt->right, ribbonAt->left) << "Title " << titleAt->Text() << " on its ribbon " << ribbonAt->Text();
    // The tabs' words read whole beside the frame's close (the last one's ran under it).
    auto close = m.Frame && m.Frame->Builder ? m.Frame->Builder->transform()->Find("Close") : engine::Ref<engine::Transform>();
    ASSERT_TRUE(close);
    for (int i = 1; i <= 4; ++i) {
        const auto words = sheet.transform()->Find("Content/Tab" + std::to_string(i) + "/Text");
        const auto label = words ? words->gameObject()->GetComponent<UILabel>() : engine::Ref<UILabel>();
        const auto at = label ? screencheck::DrawnBox(*UiCamera(), *label) : std::nullopt;
        ASSERT_TRUE(at) << "tab " << i;
        for (auto& part : close->gameObject()->GetComponentsInChildren<UIWidget>())
            if (const auto c = screencheck::DrawnBox(*UiCamera(), *part)) {
                EXPECT_TRUE(apart(*at, *c)) << label->text() << " " << at->Text() << " under the close " << c->Text();
            }
    }
    // The stag's body colour fills part of the doll's backdrop once its sheet has come.
    const auto doll = sheet.transform()->Find("Content/Doll");
    ASSERT_TRUE(doll);
    const auto back = screencheck::DrawnBox(*UiCamera(), *doll->gameObject()->GetComponent<UIWidget>());
    ASSERT_TRUE(back);
    const auto stagPixels = [&] {
        if (!capture || !capture->Ready()) return -1;
        const std::vector<render::Color32> pixels = capture->Read();
        if (pixels.size() != 800u * 480u) return -1;
        int count = 0;
        for (int y = std::max(0, static_cast<int>(back->top)); y < std::min(480, static_cast<int>(back->bottom)); ++y)
            for (int x = std::max(0, static_cast<int>(back->left)); x < std::min(800, static_cast<int>(back->right)); ++x) {
                const render::Color32 c = pixels[static_cast<size_t>((479 - y) * 800 + x)];
                count += std::abs(c.r - 0xC8) < 14 && std::abs(c.g - 0xA0) < 14 && std::abs(c.b - 0x60) < 14;
            }
        return count;
    };
    if (stagPixels() < 0) GTEST_SKIP() << "no GL context: the drawn frame cannot be read here";
    EXPECT_TRUE(RunUntil([&] { return stagPixels() > 200; })) << "the mount does not show: " << stagPixels() << " of its pixels";
    Screenshot("hud_marks_inspect_mount");
}

// The sheet's tabs stand inside its frame, under its top edge (they lay across it); a page whose
// panel is hidden says why instead of showing nothing, and without the empty doll's frame beside its
// note; the title reads as its name (a bare grade number stood under "Title" beside a "Rank" of
// another number); the header's rows close up where the marked value stood before it moved beside the
// level.
class InspectPagesScene : public HudMarksScene {
protected:
    struct Case {
        const char* who;
        const char* tab;  // the players window's tab that lists him
        const char* title;
        const char* mountNote;  // empty: the mount shows
        int worn;               // goods on the equipment page
    };
    void Check(const Case& c) {
        EnterTheMap();
        if (HasFatalFailure()) return;
        MainUiManager& m = *scene.manager;
        ASSERT_NO_FATAL_FAILURE(AskToInspect(c.who, c.tab));
        ASSERT_TRUE(RunUntil([&] {
            auto sheet = m.WindowObject(68);
            return sheet && DrawnLabel(*sheet, "Name", c.who) && DrawnLabel(*sheet, "Level");
        })) << c.who << "'s sheet";
        engine::GameObject& sheet = *m.WindowObject(68);
        const auto box = [&](const std::string& path) {
            auto t = sheet.transform()->Find(path);
            auto w = t ? t->gameObject()->GetComponent<UIWidget>() : engine::Ref<UIWidget>();
            return w ? screencheck::DrawnBox(*UiCamera(), *w) : std::nullopt;
        };
        // Clear of the frame's edge line, a pressed tab (drawn taller) too.
        const auto tabsInside = [&] {
            const auto back = box("Content/Back");
            ASSERT_TRUE(back);
            for (int i = 1; i <= 4; ++i) {
                const auto tab = box("Content/Tab" + std::to_string(i) + "/Back");
                ASSERT_TRUE(tab) << "tab " << i;
                EXPECT_GT(tab->top, back->top + 4) << "tab " << i << " " << tab->Text() << " across the frame's top " << back->Text();
            }
        };
        tabsInside();
        // The header's rows follow each other at one pitch: no empty row where a value stood.
        std::vector<float> rows;
        for (const char* row : {"Name", "Level", "Number", "RankLabel"}) {
            const auto label = DrawnLabel(sheet, row);
            const auto at = label ? screencheck::DrawnBox(*UiCamera(), *label) : std::nullopt;
            ASSERT_TRUE(at) << row << "\n" << DrawnTexts(sheet);
            rows.push_back((at->top + at->bottom) / 2);
        }
        for (size_t i = 2; i < rows.size(); ++i)
            EXPECT_LT(rows[i] - rows[i - 1], 1.5f * (rows[1] - rows[0])) << "a gap above header row " << i;
        EXPECT_TRUE(box("Content/Doll")) << "the doll's frame on the equipment page";
        EXPECT_TRUE(RunUntil([&] { return EquippedCellsDrawn(sheet, *UiCamera()) == c.worn; })) << "the worn goods' pictures";
        Screenshot(std::string("inspect_pages_equipment_") + c.who);
        EXPECT_TRUE(DrawnLabel(sheet, "RankLabel", c.title)) << DrawnTexts(sheet);
        EXPECT_EQ(DrawnTexts(sheet).find("Rank"), std::string::npos) << DrawnTexts(sheet);
        Tap(*sheet.transform()->Find("Content/Tab3")->gameObject());
        if (*c.mountNote) {
            EXPECT_TRUE(RunUntil([&] { return static_cast<bool>(DrawnLabel(sheet, "MountNote", c.mountNote)); })) << DrawnTexts(sheet);
            EXPECT_FALSE(box("Content/Doll")) << "an empty frame beside the note";
        } else {
            EXPECT_TRUE(RunUntil([&] { return static_cast<bool>(DrawnLabel(sheet, "MountLabel0")); })) << DrawnTexts(sheet);
            EXPECT_FALSE(DrawnLabel(sheet, "MountNote"));
            EXPECT_TRUE(box("Content/Doll")) << "the frame the mount stands in";
        }
        tabsInside();
        Screenshot(std::string("inspect_pages_mount_") + c.who);
        Tap(*sheet.transform()->Find("Content/Tab4")->gameObject());
        EXPECT_TRUE(RunUntil([&] { return static_cast<bool>(DrawnLabel(sheet, "EmblemNote", "Carries no soul crystal")); })) << DrawnTexts(sheet);
        EXPECT_FALSE(box("Content/Doll")) << "an empty frame beside the note";
        Screenshot(std::string("inspect_pages_emblem_") + c.who);
    }
};

TEST_F(InspectPagesScene, BrinaBelowTheMountsLevel) { Check({"Brina", "", "None", "Mounts are shown from level 39", 2}); }
TEST_F(InspectPagesScene, FennOnHisStag) { Check({"Fenn", "Rivals", "Consul", "", 0}); }

// The character window's crystal tab follows the hero's goods while it is open: it goes with the soul
// crystal and comes back with it, without the window being opened again.
TEST_F(HudMarksScene, TheCharacterWindowsCrystalTabFollowsTheGoods) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(OpenTheCharacterWindow());
    const auto tab = [&] { return CrystalTabDrawn(); };
    // The crystal's record as the demo world gives it; goods 0 takes it away.
    const auto crystal = [](int goods) {
        std::vector<int> fields(47, 0);
        const int head[] = {-100, goods, 0, 9000, 9000, 1}, tail[] = {12, 12, 50, 60, 70, 80, 20, 30, 30, 40, 25, 35, 30};
        std::copy(std::begin(head), std::end(head), fields.begin());
        std::copy(std::begin(tail), std::end(tail), fields.end() - std::size(tail));
        const std::string message = devserver::scenario_text::Message("0x3F06", devserver::scenario_text::Ints(fields));
        return devserver::Scenario::FromJsonText(R"({"pushes": [{"messages": [)" + message + "]}]}").pushes.at(0).body;
    };
    ASSERT_TRUE(game.Push(crystal(0)));
    EXPECT_TRUE(RunUntil([&] { return !tab(); })) << "the crystal tab without the crystal";
    Screenshot("character_crystal_gone");
    ASSERT_TRUE(game.Push(crystal(12100)));
    EXPECT_TRUE(RunUntil(tab)) << "no crystal tab though the crystal came back";
    LiveFrames(60);
    Screenshot("character_crystal_back");
}

// The character window's crystal tab is there in the demo world (the hero carries a soul crystal), and
// its section names what it shows: the experience bar and its value, the big number, the crystal's
// rating, each stat row; its level reads as one number (12 drew as "0 2", 42 as "4 0 2"). The main
// page's progress bar toward the next rank has its name and its share.
TEST_F(HudMarksScene, TheCharacterWindowsCrystalSectionNamesWhatItShows) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    ASSERT_NO_FATAL_FAILURE(OpenTheCharacterWindow());
    engine::GameObject& window = *m.WindowObject(1);
    const auto box = [&](const std::string& path) {
        auto t = window.transform()->Find(path);
        auto w = t ? t->gameObject()->GetComponent<UIWidget>() : engine::Ref<UIWidget>();
        return w ? screencheck::DrawnBox(*UiCamera(), *w) : std::nullopt;
    };
    const auto progress = DrawnLabel(window, "RevealCaption", "Progress");
    ASSERT_TRUE(progress) << DrawnTexts(window);
    EXPECT_TRUE(RunUntil([&] { return static_cast<bool>(box("Content/PageB/Rank/Reveal/Bar")); })) << "the progress bar";
    if (const auto bar = box("Content/PageB/Rank/Reveal/Bar")) {
        const auto caption = screencheck::DrawnBox(*UiCamera(), *progress);
        EXPECT_GE(bar->left, caption->right) << "the bar " << bar->Text() << " runs into its name " << caption->Text();
    }
    EXPECT_TRUE(RunUntil([&] { return static_cast<bool>(DrawnLabel(window, "RevealValue")); })) << DrawnTexts(window);
    LiveFrames(60);
    // The rank's total and what the next rank needs read clear of the rings beside them, a few letters
    // apart (a longer number, "5400 / 16000", ran into them).
    const auto total = DrawnLabel(window, "Total");
    const auto totalAt = total ? screencheck::DrawnBox(*UiCamera(), *total) : std::nullopt;
    ASSERT_TRUE(totalAt) << DrawnTexts(window);
    for (int i = 0; i < 4; ++i)
        if (const auto ring = box("Content/PageB/Rank/PulseB/P" + std::to_string(i))) {
            EXPECT_LT(totalAt->right + 3 * totalAt->width() / static_cast<float>(total->text().size()), ring->left)
                << total->text() << " " << totalAt->Text() << " runs into a ring " << ring->Text();
        }
    Screenshot("character_progress");

    Tap(*window.transform()->Find("Content/Tabs/TabC")->gameObject());
    ASSERT_TRUE(RunUntil([&] { return DrawnLabel(window, "Exp", "340 / 1000") && DrawnLabel(window, "SpecialValue", "150"); }))
        << DrawnTexts(window);
    // The section lies over the whole page under the tabs: no piece of the page's button, the hero's
    // name or the progress share peeks out cut at its edges.
    const auto all = AllDrawn();
    for (const char* part : {"Content/PageA/PageButton/Face", "Content/PageB/Name", "Content/PageB/Rank/RevealValue"}) {
        const auto at = box(part);
        if (!at) continue;
        for (const float y : {(3 * at->top + at->bottom) / 4, (at->top + at->bottom) / 2})
            EXPECT_NE(TopAt(all, (at->left + at->right) / 2, y).find("/Section/"), std::string::npos)
                << part << " " << at->Text() << " shows beside the section: " << TopAt(all, (at->left + at->right) / 2, y);
    }
    for (const auto& [name, text] : std::vector<std::pair<const char*, const char*>>{
             {"ExpCaption", "Experience"}, {"BigCaption", "Soul power"}, {"SpecialValueCaption", "Rating"}, {"C0", "Health"}, {"C5", "Magic"}})
        EXPECT_TRUE(DrawnLabel(window, name, text)) << name << " " << text << "\n" << DrawnTexts(window);
    // The hero is a mage: of the profession rows only the magic one is written, and only it is named.
    EXPECT_FALSE(DrawnLabel(window, "C4"));
    EXPECT_FALSE(DrawnLabel(window, "C6"));
    // Level 12 and the next, 13: two digits each, side by side.
    for (const char* row : {"LevelDigits", "NextLevelDigits"}) {
        const std::string at = std::string("Content/Section/") + row + "/";
        EXPECT_FALSE(box(at + "D0")) << row << ": a third digit";
        const auto tens = box(at + "D1"), units = box(at + "D2");
        ASSERT_TRUE(tens && units) << row;
        EXPECT_LT(units->left - tens->right, 8) << row << ": the digits stand apart " << tens->Text() << " " << units->Text();
        auto sprite = [&](const char* d) { return window.transform()->Find(at + d)->gameObject()->GetComponent<UISprite>()->spriteName(); };
        EXPECT_EQ(sprite("D1"), "digit_1") << row;
        EXPECT_EQ(sprite("D2"), std::string(row) == "LevelDigits" ? "digit_2" : "digit_3") << row;
    }
    Screenshot("character_crystal");
}

}  // namespace
