/*
 * Turns small JSON layouts into game object trees and checks widgets, fields, references,
 * transforms and error texts against what the JSON says. Text goes through UILayout::Parse, which
 * expands instanced layouts and gives a prefab; Instantiate or Build then makes the tree, and
 * UILayoutClone copies a live one. Two probe behaviours record what reached them, so wiring can be
 * read back afterwards. UILayoutRegistry is shared by the tests: it holds the behaviours, the
 * layout source and the font resolver. A source must be set before a layout that instances another
 * is parsed, and tests that set a source or resolver put it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/media/bundle/BundleWriter.h"
#include "platform/media/engine/AssetBundle.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/sprite2d/tk2dLayoutKinds.h"
#include "platform/sprite2d/tk2dSprite.h"
#include "platform/sprite2d/tk2dSpriteCollection.h"
#include "platform/ui/layout/UILayout.h"
#include "tests/support/engine/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Ref;

// A behaviour with one field of each kind a window uses, and two children it looks up.
class ProbeWindow : public engine::MonoBehaviour {
public:
    // The starting values differ from what kWindow writes (0 against 10, 0 against 96.5, false
    // against true), so a field the layout failed to set shows up in the checks.
    int Columns = 0;
    float Width = 0;
    std::string Title;
    engine::Vector3 Origin;
    engine::Color Tint;
    bool Flag = false;
    Ref<GameObject> Close;
    Ref<UILabel> TitleLabel;
    std::vector<Ref<GameObject>> Cells;
    // Not registered as a layout field, so Awake is what sets it. A remaining -1 means Awake never
    // ran, and 0 would mean it ran before the fields were wired.
    int AwakeColumns = -1;  // what Awake saw

    static void DescribeMessages(engine::MessageTable& table) { MonoBehaviour::DescribeMessages(table); }

protected:
    // Takes a snapshot: later changes to Columns leave AwakeColumns alone, which lets the clone
    // test tell a fresh Awake (7) from the original's (10).
    void Awake() override { AwakeColumns = Columns; }
};

// Takes the number a row of buttons hands one method.
class PickProbe : public engine::MonoBehaviour {
public:
    // Kept in call order, so a test can check both which numbers arrived and in what sequence.
    std::vector<int32_t> picks;
    static void DescribeMessages(engine::MessageTable& table) {
        MonoBehaviour::DescribeMessages(table);
        // The string is what a layout's "function" key refers to. Renaming it here without
        // changing the layouts would cut the buttons off from the method.
        table.Add("Pick", &PickProbe::Pick);
    }
    void Pick(int32_t which) { picks.push_back(which); }
};

// Runs for each test, while the registry outlives a single test; hence PickProbe is looked up
// before it is added. ProbeWindow is registered each time with its JSON keys bound to members.
// Requires lists paths that must exist below the node holding the behaviour: without them Build
// fails with a message such as: needs the object "Close".
void RegisterProbe() {
    if (!UILayoutRegistry::FindBehaviour("PickProbe")) UILayoutRegistry::AddBehaviour<PickProbe>("PickProbe");
    UILayoutRegistry::AddBehaviour<ProbeWindow>("ProbeWindow")
        .Field("columns", &ProbeWindow::Columns)
        .Field("width", &ProbeWindow::Width)
        .Field("title", &ProbeWindow::Title)
        .Field("origin", &ProbeWindow::Origin)
        .Field("tint", &ProbeWindow::Tint)
        .Field("flag", &ProbeWindow::Flag)
        .Field("close", &ProbeWindow::Close)
        .Field("titleLabel", &ProbeWindow::TitleLabel)
        .Field("cells", &ProbeWindow::Cells)
        .Requires({"Close", "Grid/Cell1"});
}

// Paths are read from two starting points here: the behaviour's "Close" and "Grid/Cell1" start at
// the root that holds it, while the button's ".." starts at Close and so means the root. Grid is
// inactive, yet its cells are both required and referenced, so lookups have to reach inactive
// nodes. The tint is read as red, green, blue, alpha pairs.
const char* kWindow = R"({
  "name": "ProbeWindow",
  "components": [ {"kind": "panel", "depth": 3},
    {"behaviour": "ProbeWindow", "fields": {"columns": 10, "width": 96.5, "title": "Bag", "origin": [-468, 203.4, -4],
      "tint": "#ff800080", "flag": true, "close": "Close", "titleLabel": "Title", "cells": ["Grid/Cell1", "Grid/Cell2"]}} ],
  "children": [
    { "name": "Title", "position": [0, 250], "components": [ {"kind": "label", "text": "Bag", "fontSize": 24, "pivot": "top"} ] },
    { "name": "Close", "position": [470, 260, -1], "components": [ {"kind": "sprite", "sprite": "close", "size": [40, 40], "depth": 2},
        {"kind": "collider", "size": [40, 40, 1]}, {"kind": "button message", "target": "..", "function": "OnClose"} ] },
    { "name": "Grid", "active": false, "children": [ {"name": "Cell1"}, {"name": "Cell2", "scale": 2} ] } ] })";

// Adds the probe behaviours on top of the engine fixture, which supplies the log and the Step call
// used below.
class LayoutTest : public engine::testing::EngineTest {
protected:
    // GoogleTest constructs a new fixture object for each test, so both behaviours are known
    // before a test body builds a layout that names them.
    LayoutTest() { RegisterProbe(); }
};

// Covers the whole route once with a layout that has no instances: parse, instantiate, then read
// back each kind of field and widget.
TEST_F(LayoutTest, BuildsTheTreeWithWidgetsFieldsAndReferencesBeforeAwake) {
    std::string error;
    auto layout = UILayout::Parse(kWindow, "probe.json", &error);
    ASSERT_TRUE(layout) << error;
    Ref<GameObject> root = engine::Object::Instantiate(*layout);
    // Instantiate takes no error string, unlike Parse and Build, so the last log line is shown as
    // the reason when it returns nothing.
    ASSERT_TRUE(root) << log.lines().back().text;
    auto probe = root->GetComponent<ProbeWindow>();
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->AwakeColumns, 10);  // fields are wired before Awake
    EXPECT_FLOAT_EQ(probe->Width, 96.5f);
    EXPECT_EQ(probe->Title, "Bag");
    EXPECT_FLOAT_EQ(probe->Origin.y, 203.4f);
    // The second pair of "#ff800080" is 80 in hex, which is 128, so green is 128/255, about 0.502.
    // The tolerance absorbs float rounding.
    EXPECT_NEAR(probe->Tint.g, 128 / 255.0f, 1e-6);
    EXPECT_TRUE(probe->Flag);
    ASSERT_TRUE(probe->Close);
    EXPECT_EQ(probe->Close->name(), "Close");
    ASSERT_TRUE(probe->TitleLabel);
    EXPECT_EQ(probe->TitleLabel->text(), "Bag");
    ASSERT_EQ(probe->Cells.size(), 2u);
    // Index 1 is "Grid/Cell2", the cell written with scale 2, so this checks the order of the list
    // as well as the lookup. The single number 2 has to reach the x axis.
    EXPECT_EQ(probe->Cells[1]->transform()->localScale().x, 2.0f);
    EXPECT_EQ(root->GetComponent<UIPanel>()->depth(), 3);
    auto close = probe->Close;
    EXPECT_EQ(close->transform()->localPosition().x, 470.0f);
    EXPECT_EQ(close->GetComponent<UISprite>()->spriteName(), "close");
    // A sprite's size is carried by its transform's scale: a width of 40 becomes an x scale of 40.
    // Code that rescales such a node therefore resizes the sprite.
    EXPECT_EQ(close->transform()->localScale().x, 40.0f);
    EXPECT_EQ(close->GetComponent<UIButtonMessage>()->target.get(), root.get());
    EXPECT_FALSE(root->transform()->Find("Grid")->gameObject()->activeSelf());
}

// Calls OnClick directly, which makes the result depend on the message and its argument and not on
// input or colliders.
TEST_F(LayoutTest, AButtonMessageHandsItsMethodTheLayoutsFixedArgument) {
    std::string error;
    auto layout = UILayout::Parse(R"({"name": "Tabs", "components": [ {"behaviour": "PickProbe"} ], "children": [
      { "name": "Tab0", "components": [ {"kind": "button message", "target": "..", "function": "Pick", "argument": 0} ] },
      { "name": "Tab1", "components": [ {"kind": "button message", "target": "..", "function": "Pick", "argument": 1} ] },
      { "name": "Tab7", "components": [ {"kind": "button message", "target": "..", "function": "Pick", "argument": 7} ] } ] })",
                                  "tabs.json", &error);
    ASSERT_TRUE(layout) << error;
    Ref<GameObject> root = engine::Object::Instantiate(*layout);
    ASSERT_TRUE(root);
    // The click order differs from the child order, and Tab7 is the third child, so neither an
    // index nor a position in the tree could produce 7, 0, 1 by accident. Argument 0 must arrive
    // too: zero is a value, not a sign that no argument was given.
    for (const char* tab : {"Tab7", "Tab0", "Tab1"}) root->transform()->Find(tab)->gameObject()->GetComponent<UIButtonMessage>()->OnClick();
    EXPECT_EQ(root->GetComponent<PickProbe>()->picks, (std::vector<int32_t>{7, 0, 1}));
}

TEST_F(LayoutTest, ABadLayoutNamesTheFileAndTheNodeAndLeavesNothingBehind) {
    // The message is a fragment, not the full text: the error must contain it and, separately, the
    // "bad.json: " prefix.
    struct Case {
        const char* text;
        const char* message;
    };
    // These texts are well-formed JSON objects whose contents are wrong, so Parse accepts them and
    // Build reports the trouble. The "rows" case also lacks the required children, yet must name
    // the unknown field. The two reference cases supply Close and Grid/Cell1, so that the bad
    // reference is what fails and not the Requires check.
    const Case cases[] = {
        {R"({"name": "W", "children": [{"name": "A", "components": [{"kind": "spritz"}]}]})", "W/A.components[0]: unknown kind \"spritz\""},
        {R"({"name": "W", "components": [{"kind": "sprite", "colour": [1, 0, 0]}]})", "unknown property \"colour\""},
        {R"({"name": "W", "components": [{"kind": "sprite", "depth": "front"}]})", "W.components[0] (sprite).depth: expected a number"},
        {R"({"name": "W", "components": [{"behaviour": "Nobody"}]})", "unknown behaviour \"Nobody\""},
        {R"({"name": "W", "components": [{"behaviour": "ProbeWindow", "fields": {"rows": 3}}]})", "unknown field \"rows\""},
        {R"({"name": "W", "children": [{"name": "Close"}, {"name": "Grid", "children": [{"name": "Cell1"}]}],
             "components": [{"behaviour": "ProbeWindow", "fields": {"close": "Nowhere"}}]})", "(ProbeWindow).close: no object at \"Nowhere\""},
        {R"({"name": "W", "components": [{"behaviour": "ProbeWindow"}]})", "needs the object \"Close\""},
        {R"({"name": "W", "children": [{"name": "Close"}, {"name": "Grid", "children": [{"name": "Cell1"}]}],
             "components": [{"behaviour": "ProbeWindow", "fields": {"titleLabel": "Close"}}]})", "no UILabel on 'Close'"},
        {R"({"name": "W", "position": [1, "2"]})", "W.position: expected a number"},
        {R"({"name": "W", "size": [1, 2]})", "W: unknown property \"size\""},
    };
    for (const Case& c : cases) {
        auto layout = UILayout::Parse(c.text, "bad.json");
        ASSERT_TRUE(layout) << c.text;
        int before = 0;
        // The comma expression counts the object and then returns true. The count is taken after
        // Parse and before Build, so a difference later comes from Build alone.
        GameObject::ForEach([&before](GameObject&) { return ++before, true; });
        std::string error;
        EXPECT_FALSE(layout->Build(&error)) << c.text;
        EXPECT_NE(error.find("bad.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // Gives the engine a step before counting again, so objects that the failed build
        // destroyed have a chance to go.
        Step();
        int after = 0;
        // Objects no longer alive are passed over, so one that is destroyed but still listed does
        // not count as left behind.
        GameObject::ForEach([&after](GameObject& g) { return g.alive() ? (++after, true) : true; });
        EXPECT_EQ(after, before) << c.text;
    }
    // Text that is not an object at the top, or is not complete JSON, is refused already by Parse.
    // The error argument is left out here, as it is optional.
    EXPECT_FALSE(UILayout::Parse("[1, 2]", "list.json"));
    EXPECT_FALSE(UILayout::Parse("{", "cut.json"));
}

// Two ways to reach the same layout: by a registered path through Resources, and as the main asset
// of a bundle written and read back in memory.
TEST_F(LayoutTest, ALayoutIsAPrefabByPathAndTheMainAssetOfAWindowBundle) {
    ASSERT_TRUE(UILayout::Register("Windows/Probe", kWindow, "probe.json"));
    auto prefab = engine::Resources::Load<engine::Prefab>("Windows/Probe");
    ASSERT_TRUE(prefab);
    EXPECT_TRUE(engine::Object::Instantiate(prefab)->GetComponent<ProbeWindow>());

    // Done before the bundle is loaded, because the bundle below holds a Layout entry that has to
    // come back as a prefab.
    UILayout::RegisterBundleKind();
    std::string text(kWindow);
    // The entry's data is the JSON text byte for byte, without the terminating zero of the
    // literal, since the string's own range ends before it.
    std::vector<media::BundleEntry> entries{{media::BundleEntryKind::Layout, "ProbeWindow", {text.begin(), text.end()}}};
    std::vector<uint8_t> bytes = media::WriteBundle(entries).bytes;
    auto bundle = engine::AssetBundle::LoadFromMemory(bytes);
    ASSERT_TRUE(bundle);
    // The cast gives null for an asset of another type, so the check that follows covers both a
    // missing main asset and one that is not a prefab.
    auto asset = std::dynamic_pointer_cast<engine::Prefab>(bundle->mainAsset());
    ASSERT_TRUE(asset);
    Ref<GameObject> window = engine::Object::Instantiate(*asset);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->GetComponent<ProbeWindow>()->Columns, 10);
}

// A small layout meant to be instanced: its references start at the node that holds them.
const char* kCard = R"({
  "name": "Card", "position": [0, 0, -60],
  "components": [ {"kind": "panel", "depth": 60},
    {"behaviour": "ProbeWindow", "fields": {"columns": 2, "title": "Card", "close": "./Close", "titleLabel": "./Title"}} ],
  "children": [
    { "name": "Title", "position": [0, 40], "components": [ {"kind": "label", "text": "Card", "lineWidth": 120} ] },
    { "name": "Close" },
    { "name": "Grid", "children": [ {"name": "Cell1"} ] } ] })";

// Serves layouts by name: Card is sound, Loop instances itself, Broken is cut short, and other
// names give nullopt, which the parser reports as no layout of that name. The function object
// captures nothing, so it can be stored in the registry after this call has returned.
uilayout::LayoutSource Cards() {
    return [](std::string_view name) -> std::optional<std::string> {
        if (name == "Card") return kCard;
        if (name == "Loop") return R"({"name": "Loop", "children": [{"layout": "Loop"}]})";
        if (name == "Broken") return "{";
        return std::nullopt;
    };
}

TEST_F(LayoutTest, ANodeInstancesAnotherLayoutWithItsOverrides) {
    // Needed before Parse, since that is when the "layout" keys are looked up and expanded.
    UILayoutRegistry::SetLayoutSource(Cards());
    std::string error;
    auto layout = UILayout::Parse(R"({"name": "Host", "children": [
      {"name": "Plain", "layout": "Card"},
      {"name": "Tip", "layout": "Card", "active": false, "position": [5, 0, -80],
       "components": [ {"behaviour": "ProbeWindow", "fields": {"columns": 4}}, {"kind": "collider", "size": [4, 4]} ],
       "overrides": { "Title": {"position": [7, 8], "components": [ {"kind": "label", "text": "Chest"} ]},
                      "Grid": {"children": [ {"name": "Cell2"} ]} },
       "children": [ {"name": "Extra", "components": [ {"kind": "button message", "target": "", "function": "Pick"} ]} ]} ],
      "components": [ {"behaviour": "PickProbe"} ] })",
                                  "host.json", &error);
    // Cleared before Build on purpose of the checks below: they pass only if the parsed layout
    // already contains the cards in full and needs no source any more.
    UILayoutRegistry::SetLayoutSource({});
    ASSERT_TRUE(layout) << error;
    Ref<GameObject> root = layout->Build(&error);
    ASSERT_TRUE(root) << error;

    // The instance is the layout's tree under the node's own name; what it does not override stays.
    GameObject& plain = *root->transform()->Find("Plain")->gameObject();
    EXPECT_TRUE(plain.activeSelf());
    EXPECT_EQ(plain.transform()->localPosition().z, -60.0f);
    auto card = plain.GetComponent<ProbeWindow>();
    ASSERT_TRUE(card);
    // Plain and Tip come from the same Card text, so the 2 here and the 4 in Tip also show that
    // one instance's override does not leak into the other.
    EXPECT_EQ(card->Columns, 2);
    EXPECT_EQ(card->Title, "Card");
    // "./Close" starts at the node holding the behaviour, so each instance finds its own Close.
    // Both instances have a child of that name, which is why the parent is compared and not the
    // name.
    EXPECT_EQ(card->Close->transform()->parent()->gameObject(), &plain);
    EXPECT_EQ(card->TitleLabel->text(), "Card");
    EXPECT_EQ(plain.GetComponent<UIPanel>()->depth(), 60);

    // Overrides: the node's keys replace the root's, a component override changes one field, a path's
    // override changes that node, children come after the layout's own.
    GameObject& tip = *root->transform()->Find("Tip")->gameObject();
    EXPECT_FALSE(tip.activeSelf());
    EXPECT_EQ(tip.transform()->localPosition().x, 5.0f);
    // The position is replaced as a whole: [5, 0, -80] takes the place of Card's [0, 0, -60], and
    // nothing is added together.
    EXPECT_EQ(tip.transform()->localPosition().z, -80.0f);
    auto tipCard = tip.GetComponent<ProbeWindow>();
    EXPECT_EQ(tipCard->Columns, 4);
    EXPECT_EQ(tipCard->Title, "Card");
    EXPECT_EQ(tipCard->Close->transform()->parent()->gameObject(), &tip);
    EXPECT_TRUE(tip.GetComponent<engine::BoxCollider>());
    EXPECT_EQ(tipCard->TitleLabel->text(), "Chest");
    // The override names the label by its kind and gives a text, so the line width of 120 from
    // Card must survive beside the new text.
    EXPECT_EQ(tipCard->TitleLabel->lineWidth(), 120);
    EXPECT_EQ(tipCard->TitleLabel->transform()->localPosition().y, 8.0f);
    // Children given in an override are added to the node's own: Cell1 comes from Card, Cell2 from
    // the override of "Grid".
    EXPECT_TRUE(tip.transform()->Find("Grid/Cell1"));
    EXPECT_TRUE(tip.transform()->Find("Grid/Cell2"));
    // Card brings Title, Close and Grid, and the host adds Extra, which makes 4 and puts Extra at
    // index 3. The count has to hold before GetChild(3) is called.
    ASSERT_EQ(tip.transform()->childCount(), 4);
    EXPECT_EQ(tip.transform()->GetChild(3)->gameObject()->name(), "Extra");
    // The instancing layout's own nodes read their paths from its root.
    EXPECT_EQ(tip.transform()->Find("Extra")->gameObject()->GetComponent<UIButtonMessage>()->target.get(), root.get());
    // A position left out is the default.
    EXPECT_EQ(tip.transform()->Find("Close")->localPosition(), engine::Vector3(0, 0, 0));
}

// A position, scale, rotation or depth that equals the default need not be written: the tree written
// with its defaults and the one without them build alike.
TEST_F(LayoutTest, PositionsAndDepthsThatEqualTheDefaultNeedNotBeWritten) {
    const char* written = R"({"name": "W", "position": [0, 0, 0], "scale": 1, "rotation": [0, 0, 0],
      "components": [{"kind": "panel", "depth": 0}],
      "children": [{"name": "A", "position": [0, 0], "scale": [1, 1, 1], "components": [{"kind": "sprite", "sprite": "close", "depth": 0}],
                    "children": [{"name": "B", "position": [7, 0, 0], "components": [{"kind": "panel", "depth": 4}]}]}]})";
    const char* bare = R"({"name": "W", "components": [{"kind": "panel"}],
      "children": [{"name": "A", "components": [{"kind": "sprite", "sprite": "close"}],
                    "children": [{"name": "B", "position": [7, 0], "components": [{"kind": "panel", "depth": 4}]}]}]})";
    // Holds plain values copied out of the tree, so the two builds can be compared after their
    // objects are out of reach.
    struct Built {
        engine::Vector3 position, scale, angles;
        int depth;
    };
    // Builds one text and returns an entry per node in the order root, A, A/B, so equal indexes in
    // two results mean the same node.
    auto build = [&](const char* text) {
        std::string error;
        auto layout = UILayout::Parse(text, "defaults.json", &error);
        EXPECT_TRUE(layout) << error;
        std::vector<Built> out;
        // EXPECT does not stop the lambda, and ASSERT cannot be used where a value is returned.
        // The early return yields an empty list, which the size check after the builds turns into
        // a failure.
        if (!layout) return out;
        Ref<GameObject> root = engine::Object::Instantiate(*layout);
        for (const char* path : {"", "A", "A/B"}) {
            engine::Transform* t = *path ? root->transform()->Find(path).get() : root->transform();
            EXPECT_TRUE(t) << path;
            if (!t) continue;
            auto panel = t->gameObject()->GetComponent<UIPanel>();
            auto sprite = t->gameObject()->GetComponent<UISprite>();
            // A panel's depth is preferred, then a sprite's. The fallback of -1 cannot be mistaken
            // for the default depth 0, so a component that was not built is noticed.
            out.push_back({t->localPosition(), t->localScale(), t->localEulerAngles(),
                           panel ? panel->depth() : sprite ? sprite->depth() : -1});
        }
        return out;
    };
    const std::vector<Built> a = build(written), b = build(bare);
    // The sizes are asserted first because the loop and the checks after it index both lists
    // without looking at their length.
    ASSERT_EQ(a.size(), 3u);
    ASSERT_EQ(b.size(), 3u);
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].scale, b[i].scale);
        EXPECT_EQ(a[i].angles, b[i].angles);
        EXPECT_EQ(a[i].depth, b[i].depth);
    }
    // Fixed values as well as the comparison: two builds that were wrong in the same way would
    // still match each other.
    EXPECT_EQ(b[0].position, engine::Vector3(0, 0, 0));
    EXPECT_EQ(b[1].depth, 0);
    EXPECT_EQ(b[2].position, engine::Vector3(7, 0, 0));
    EXPECT_EQ(b[2].depth, 4);
}

// The counterpart for instancing of the bad layout test: here the failure must come from Parse,
// because instances are expanded there and no tree is ever begun.
TEST_F(LayoutTest, ABadInstanceNamesTheFileAndTheNode) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Without its own error the Loop case would expand without end, as each copy contains another.
    // The last case shows that a component override must say which component it means: a bare
    // "text" could belong to more than one.
    const Case cases[] = {
        {R"({"name": "W", "children": [{"name": "A", "layout": "Nobody"}]})", "W/A: no layout \"Nobody\""},
        {R"({"name": "W", "children": [{"name": "A", "layout": "Loop"}]})", "instances itself"},
        {R"({"name": "W", "children": [{"name": "A", "layout": "Broken"}]})", "layout \"Broken\" is not a JSON object"},
        {R"({"name": "W", "children": [{"name": "A", "layout": 3}]})", "W/A.layout: expected a layout's name"},
        {R"({"name": "W", "children": [{"name": "A", "layout": "Card", "overrides": {"Grid/Cell9": {"active": false}}}]})",
         "no node at \"Grid/Cell9\" in layout \"Card\""},
        {R"({"name": "W", "children": [{"name": "A", "layout": "Card", "overrides": {"Title": {"components": [{"text": "x"}]}}}]})",
         "names the kind or behaviour it changes"},
    };
    // Set once for the whole table. The registry has to be emptied again before the check without
    // a source, or "Card" would still be found.
    UILayoutRegistry::SetLayoutSource(Cards());
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(UILayout::Parse(c.text, "bad.json", &error)) << c.text;
        EXPECT_NE(error.find("bad.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // Without a source (the client: its bundles come expanded) an instance is an error, not a gap.
    UILayoutRegistry::SetLayoutSource({});
    std::string error;
    EXPECT_FALSE(UILayout::Parse(R"({"name": "W", "children": [{"layout": "Card"}]})", "bare.json", &error));
    EXPECT_NE(error.find("no layout source to find \"Card\""), std::string::npos) << error;
    // The packers' form expands to a plain layout, which parses and builds without a source.
    auto expanded = uilayout::ExpandInstances(R"({"name": "W", "children": [{"name": "A", "layout": "Card"}]})", "w.json", Cards(), &error);
    // The source was handed to ExpandInstances as an argument, so this works although the registry
    // has none at this point.
    ASSERT_TRUE(expanded) << error;
    // No "layout" key may remain in the text: one left over would make the next Parse fail for
    // lack of a source.
    EXPECT_EQ(expanded->find("\"layout\""), std::string::npos);
    auto layout = UILayout::Parse(*expanded, "w.json", &error);
    ASSERT_TRUE(layout) << error;
    EXPECT_TRUE(layout->Build(&error)) << error;
}

// Changes the tree after it is built and then clones it, so a copy made from the layout text
// instead of the live objects would fail on nearly each value.
TEST_F(LayoutTest, ACloneCopiesTheObjectAsItIsNowAndRepointsReferencesInsideIt) {
    auto layout = UILayout::Parse(kWindow, "probe.json");
    Ref<GameObject> original = engine::Object::Instantiate(*layout);
    // Lies outside the cloned tree, which makes it the one reference the clone must share with the
    // original.
    Ref<GameObject> outside = GameObject::Create("Outside");
    auto probe = original->GetComponent<ProbeWindow>();
    // Run-time state, set after the build.
    probe->Columns = 7;
    probe->Title = "Changed";
    probe->Cells.push_back(outside);
    probe->TitleLabel->SetText("Now");
    probe->Close->GetComponent<UISprite>()->SetSpriteName("close_pressed");
    // Both active flags are turned from what the layout says: Grid was written inactive and Title
    // was active.
    original->transform()->Find("Grid")->gameObject()->SetActive(true);
    original->transform()->Find("Title")->gameObject()->SetActive(false);

    std::string error;
    Ref<GameObject> clone = UILayoutClone(*original, nullptr, &error);
    ASSERT_TRUE(clone) << error;
    auto copy = clone->GetComponent<ProbeWindow>();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Columns, 7);
    // The original woke with 10 and still holds that in AwakeColumns. Seeing 7 means the clone ran
    // its own Awake, after Columns had been copied.
    EXPECT_EQ(copy->AwakeColumns, 7);  // woken once whole
    EXPECT_EQ(copy->Title, "Changed");
    EXPECT_EQ(copy->TitleLabel->text(), "Now");
    EXPECT_EQ(copy->Close->GetComponent<UISprite>()->spriteName(), "close_pressed");
    // Inside references point into the clone, outside ones stay.
    EXPECT_EQ(copy->Close->transform()->parent().get(), clone->transform());
    EXPECT_NE(copy->Close.get(), probe->Close.get());
    EXPECT_EQ(copy->TitleLabel->gameObject()->transform()->parent().get(), clone->transform());
    ASSERT_EQ(copy->Cells.size(), 3u);
    // Cells[0] is "Grid/Cell1", two levels down, so the parent's parent must be the clone's root.
    EXPECT_EQ(copy->Cells[0]->transform()->parent()->parent().get(), clone->transform());
    EXPECT_EQ(copy->Cells[2].get(), outside.get());
    // A widget's reference is moved over in the same way as a behaviour's field: the original's
    // target was its own root.
    EXPECT_EQ(copy->Close->GetComponent<UIButtonMessage>()->target.get(), clone.get());
    EXPECT_TRUE(clone->transform()->Find("Grid")->gameObject()->activeSelf());
    EXPECT_FALSE(clone->transform()->Find("Title")->gameObject()->activeSelf());
    EXPECT_EQ(clone->transform()->Find("Grid/Cell2")->localScale().x, 2.0f);
    EXPECT_EQ(clone->transform()->Find("Close")->localPosition().x, 470.0f);
    EXPECT_EQ(clone->name(), original->name() + "(Clone)");
    // The original is untouched.
    EXPECT_EQ(probe->Cells.size(), 3u);
    EXPECT_EQ(probe->Close->transform()->parent().get(), original->transform());
}

// A node's position is where its widget's pivot sits: a left label's text starts there, a right one's
// ends there, a centred one is centred on it, and a sized sprite's corner lies on it.
TEST_F(LayoutTest, APositionIsWhereTheWidgetsPivotSits) {
    // One font is shared by the labels; the resolver returns it whatever name is asked for, and
    // holds it by copy.
    auto font = UIFont::CreateDefault(32);
    UILayoutRegistry::SetFontResolver([font](std::string_view) { return font; });
    auto layout = UILayout::Parse(R"({"name": "Row", "children": [
        {"name": "Name", "position": [-200, 40], "components": [{"kind": "label", "font": "f", "text": "Level", "fontSize": 20, "pivot": "left"}]},
        {"name": "Value", "position": [180, 40], "components": [{"kind": "label", "font": "f", "text": "12500", "fontSize": 20, "pivot": "right"}]},
        {"name": "Caption", "position": [30, -40], "components": [{"kind": "label", "font": "f", "text": "Confirm", "fontSize": 20}]},
        {"name": "Note", "position": [-200, 100], "components": [{"kind": "label", "font": "f", "text": "Two\nlines", "fontSize": 20, "pivot": "top left"}]},
        {"name": "Bar", "position": [-150, -100], "components": [{"kind": "sprite", "size": [120, 16], "pivot": "top left"}]}]})",
                                  "row.json");
    std::string error;
    auto root = layout->Build(&error);
    // Reset once the tree is built, and before the assertion that can leave the test, so the
    // resolver does not stay on for later tests.
    UILayoutRegistry::SetFontResolver(nullptr);
    ASSERT_TRUE(root) << error;
    // The drawn box in the parent's pixels: a label's glyphs, a sprite's corners.
    struct Box {
        float left, right, bottom, top;
    };
    // Gives the bounds of what a node draws in its parent's coordinates, as position plus corner
    // times scale. Rotation is left out, which is right only because these nodes have none.
    auto drawn = [&](const char* path) {
        auto object = root->transform()->Find(path)->gameObject();
        const engine::Vector3 at = object->transform()->localPosition(), scale = object->transform()->localScale();
        // Starts inside out, with left far above right and bottom far above top, so the first
        // point taken sets all four sides.
        Box box{1e9f, -1e9f, 1e9f, -1e9f};
        auto take = [&](float x, float y) {
            box.left = std::min(box.left, at.x + x * scale.x);
            box.right = std::max(box.right, at.x + x * scale.x);
            box.bottom = std::min(box.bottom, at.y + y * scale.y);
            box.top = std::max(box.top, at.y + y * scale.y);
        };
        if (auto label = object->GetComponent<UILabel>()) {
            // Asks the label for its quads directly, so no panel or rendering step is needed to
            // measure the text.
            UIGeometry quads;
            label->OnFill(quads);
            for (const UIQuad& q : quads)
                for (const auto& c : q.corners) take(c.x, c.y);
        } else {
            engine::Vector2 min, max;
            object->GetComponent<UISprite>()->LocalCorners(min, max);
            take(min.x, min.y);
            take(max.x, max.y);
        }
        return box;
    };
    // Glyphs sit a pixel or two inside their advance; half a word's width is what a wrong pivot costs.
    const float slack = 2.5f;
    const Box name = drawn("Name"), value = drawn("Value"), caption = drawn("Caption"), note = drawn("Note"), bar = drawn("Bar");
    EXPECT_NEAR(name.left, -200, slack);
    // With the left edge alone, an empty or collapsed label could pass; the text must also reach
    // at least 30 to the right of its pivot.
    EXPECT_GT(name.right, -200 + 30);
    EXPECT_NEAR((name.bottom + name.top) / 2, 40, 4);
    EXPECT_NEAR(value.right, 180, slack);
    EXPECT_LT(value.left, 180 - 30);
    // Caption writes no pivot, so this also fixes the default: centred both ways.
    EXPECT_NEAR((caption.left + caption.right) / 2, 30, slack);
    EXPECT_NEAR((caption.bottom + caption.top) / 2, -40, 4);
    EXPECT_NEAR(note.left, -200, slack);
    EXPECT_LE(note.top, 100.0f);
    EXPECT_GT(note.top, 100 - 8.0f);  // the first line hangs from the position
    // Two lines of size 20 hang about 40 down from 100, past this limit of 70. A single line would
    // end near 80 and fail, so the line break is checked too.
    EXPECT_LT(note.bottom, 100 - 30.0f);
    EXPECT_FLOAT_EQ(bar.left, -150);
    EXPECT_FLOAT_EQ(bar.top, -100);
    // The sized sprite is exact: from the left edge, -150 + 120 = -30, and from the top, -100 - 16
    // = -116.
    EXPECT_FLOAT_EQ(bar.right, -30);
    EXPECT_FLOAT_EQ(bar.bottom, -116);
    // A clone draws where the original does.
    auto clone = UILayoutClone(*root);
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->transform()->Find("Name")->localPosition().x, -200.0f);
    EXPECT_EQ(clone->transform()->Find("Name")->gameObject()->GetComponent<UILabel>()->pivot(), UIWidget::Pivot::Left);
}

TEST_F(LayoutTest, TwoDimensionalKitSpritesFindTheirCollectionByName) {
    auto holder = GameObject::Create("Collections");
    auto collection = holder->AddComponent<tk2dSpriteCollection>();
    ASSERT_TRUE(collection->LoadData(R"({"sprites": [{"name": "body", "x": 0, "y": 0, "w": 8, "h": 8},
                                                     {"name": "head", "x": 8, "y": 0, "w": 8, "h": 8}]})",
                                     nullptr));
    // The lambda holds a reference to a local of this test, so it must be replaced before the test
    // ends. Names other than "actors" give null.
    RegisterSprite2dLayoutKinds([&collection](std::string_view name) { return name == "actors" ? collection.get() : nullptr; });
    auto layout = UILayout::Parse(R"({"name": "Preview", "children": [
        {"name": "Body", "components": [{"kind": "2d sprite", "collection": "actors", "sprite": "head", "scale": [2, 2, 1]}]}]})",
                                  "preview.json");
    std::string error;
    auto root = layout->Build(&error);
    ASSERT_TRUE(root) << error;
    auto sprite = root->transform()->Find("Body")->gameObject()->GetComponent<tk2dSprite>();
    ASSERT_TRUE(sprite);
    // Ids follow the order in the collection's data: "body" is 0 and "head" is 1. A result of 1
    // cannot come from a default of 0.
    EXPECT_EQ(sprite->spriteId(), 1);
    // The scale is written inside the component, so it belongs to the sprite and is read from
    // there instead of from the transform.
    EXPECT_EQ(sprite->scale().x, 2.0f);
    auto clone = UILayoutClone(*root);
    EXPECT_EQ(clone->transform()->Find("Body")->gameObject()->GetComponent<tk2dSprite>()->spriteId(), 1);
    auto bad = UILayout::Parse(R"({"name": "P", "components": [{"kind": "2d sprite", "collection": "actors", "sprite": "tail"}]})", "bad.json");
    // Parse does not look into collections, so the unknown sprite name is found at Build, when the
    // resolver has returned one.
    EXPECT_FALSE(bad->Build(&error));
    EXPECT_NE(error.find("no sprite \"tail\""), std::string::npos) << error;
    RegisterSprite2dLayoutKinds();  // the resolver above refers to this test's collection
}

}  // namespace
