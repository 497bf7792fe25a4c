// The small shared components: the icon cell's loading mark, effect and click, the id and badge buttons,
// the step pointer and the scroll bar size lock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MessageEnvelope.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/render/Texture2D.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "tests/widgets/WidgetsFixture.h"
#include "windows/widgets/BadgeButton.h"
#include "windows/widgets/IconCell.h"
#include "windows/widgets/IdButton.h"
#include "windows/widgets/ScrollBarSizeLock.h"
#include "windows/widgets/StepPointer.h"
#include "windows/widgets/WidgetLayouts.h"
#include "tests/support/families/SuiteFamilies.h"

namespace widgetstest {
namespace {

// Drives the small widget components frame by frame and through simulated clicks, touches and
// messages, then checks the visible state or the message that comes out. The receiver below stands
// on a target object and records what the buttons and the step pointer send it, so a test can
// compare values and order. Cell tests start from a cell wired up by hand with its child objects.
// Most changes become visible after a Step, because the components work in their frame updates;
// direct calls such as OnPress act at once.
class Receiver : public engine::MonoBehaviour {
public:
    // Name and argument in order of arrival, so one comparison checks the method reached, the
    // value sent and the sequence.
    std::vector<std::pair<std::string, int32_t>> calls;
    std::vector<EnvelopePtr> envelopes;
    void Pick(int32_t id) { calls.emplace_back("Pick", id); }
    void Badge(int32_t id) { calls.emplace_back("Badge", id); }
    void Released(EnvelopePtr envelope) { envelopes.push_back(std::move(envelope)); }
    // SendMessage finds a method by its name in this table, so a handler left out here would not
    // be reached. The badge and release names come from the sending components' own constants and
    // follow them if they change, while "Pick" has to match the text the tests set as the method.
    static void DescribeMessages(engine::MessageTable& table) {
        MonoBehaviour::DescribeMessages(table);
        table.Add("Pick", &Receiver::Pick);
        table.Add(BadgeButton::ClickMessage, &Receiver::Badge);
        table.Add(StepPointer::ReleaseMessage, &Receiver::Released);
    }
};

class CellsTest : public WidgetsTest {
protected:
    // A cell as a window fills it: icon, loading mark and effect sprite, owned by the manager.
    engine::Ref<IconCell> NewCell() {
        auto object = engine::GameObject::Create("Cell");
        auto icon = engine::GameObject::Create("Icon");
        icon->transform()->SetParent(object->transform(), false);
        auto mark = engine::GameObject::Create("Loading");
        mark->transform()->SetParent(object->transform(), false);
        // The mark starts hidden, so a test that finds it active knows the cell turned it on.
        mark->SetActive(false);
        auto effect = engine::GameObject::Create("Effect");
        effect->transform()->SetParent(object->transform(), false);
        auto cell = object->AddComponent<IconCell>();
        // The references are filled before the first Step, because Start runs in that frame and
        // already uses the effect sprite.
        cell->Icon = icon->AddComponent<UITexture>();
        cell->LoadingMark = mark;
        cell->EffectSprite = effect->AddComponent<UISprite>();
        cell->Owner = engine::Ref<MainUiManager>(manager.get());
        return cell;
    }
};

TEST_F(CellsTest, TheEffectCyclesOnlyWithABaseNameAndAnAtlas) {
    struct Case {
        std::string base;
        bool keepAtlas;
        bool shown;
    };
    // Name missing, atlas missing, then both present: the two failing cases differ from the
    // passing one by a single condition.
    const Case cases[] = {{"", true, false}, {"glow", false, false}, {"glow", true, true}};
    for (const Case& c : cases) {
        auto cell = NewCell();
        // Shown on purpose beforehand, so that finding it inactive after the Step proves Start hid
        // it.
        cell->EffectSprite->gameObject()->SetActive(true);
        Step();  // Start gives the sprite the shared atlas and hides it
        EXPECT_TRUE(cell->EffectSprite->atlas());
        EXPECT_FALSE(cell->EffectSprite->gameObject()->activeSelf());
        // The atlas is removed after Start has run; removed earlier, it would be assigned again by
        // Start.
        if (!c.keepAtlas) cell->EffectSprite->SetAtlas(nullptr);
        cell->EffectBaseName = c.base;
        cell->EffectOn = true;
        cell->EffectFrame = 2;
        std::vector<std::string> names;
        // Each quarter second shows the current frame and then advances modulo four. Starting at
        // 2, five steps give 2, 3, 0, 1, 2, which covers the wrap from 3 to 0 and a full cycle.
        for (int i = 0; i < 5; ++i) {
            Step(0.25);
            if (cell->EffectSprite->gameObject()->activeSelf()) names.push_back(cell->EffectSprite->spriteName());
        }
        EXPECT_EQ(cell->EffectSprite->gameObject()->activeSelf(), c.shown) << "base '" << c.base << "'";
        if (!c.shown) continue;
        const std::string infix(IconCell::FrameInfix);
        EXPECT_EQ(names, (std::vector<std::string>{"glow" + infix + "2", "glow" + infix + "3", "glow" + infix + "0",
                                                   "glow" + infix + "1", "glow" + infix + "2"}));
        EXPECT_FLOAT_EQ(cell->EffectSprite->color().a, 0.5f);
        cell->EffectOn = false;
        Step();
        EXPECT_FALSE(cell->EffectSprite->gameObject()->activeSelf()) << "an emptied cell hides its effect";
    }
}

TEST_F(CellsTest, TheLoadingMarkTurnsWhileTheIconIsAwaitedAndShownOnly) {
    auto cell = NewCell();
    cell->AwaitingIcon = true;
    Step(0.05);
    EXPECT_TRUE(cell->LoadingMark->activeSelf());
    const auto turned = cell->LoadingMark->transform()->localEulerAngles().z;
    EXPECT_NEAR(turned, IconCell::LoadingTurnDegrees, 1e-3);
    // AwaitingIcon stays true here: the texture's arrival alone is enough to hide the mark.
    cell->Icon->SetMainTexture(engine::Texture2D::Create(4, 4));
    Step(0.05);
    EXPECT_FALSE(cell->LoadingMark->activeSelf()) << "the icon arrived";

    auto hidden = NewCell();
    hidden->AwaitingIcon = true;
    hidden->Icon->gameObject()->SetActive(false);
    Step(0.05);
    // A second frame makes sure the mark does not come up late either.
    Step(0.05);
    EXPECT_FALSE(hidden->LoadingMark->activeSelf()) << "an icon that is not shown has no loading mark";
}

TEST_F(CellsTest, ClicksReportTheirValueUnderTheirMethod) {
    auto target = engine::GameObject::Create("Target");
    auto receiver = target->AddComponent<Receiver>();
    auto cell = NewCell();
    cell->ClickTarget = target;
    cell->ClickMethod = "Pick";
    cell->ItemId = 7;
    cell->gameObject()->SendMessage("OnClick");
    auto idButton = engine::GameObject::Create("Id")->AddComponent<IdButton>();
    idButton->Target = target;
    idButton->Method = "Pick";
    idButton->Id = 42;
    idButton->gameObject()->SendMessage("OnClick");
    auto badge = engine::GameObject::Create("Badge")->AddComponent<BadgeButton>();
    badge->Target = target;
    badge->BadgeId = 5;
    badge->gameObject()->SendMessage("OnClick");
    // The badge button has no method name to set: it reports under its fixed click message, which
    // the receiver maps to Badge.
    EXPECT_EQ(receiver->calls, (std::vector<std::pair<std::string, int32_t>>{{"Pick", 7}, {"Pick", 42}, {"Badge", 5}}));

    idButton->Method = "NoSuchMethod";
    // Cleared so that the error counted below comes from this click; the unchanged three calls
    // show that nothing was delivered under another name.
    log.Clear();
    idButton->OnClick();
    EXPECT_GE(log.errorCount(), 1u) << "a missing receiver is reported";
    EXPECT_EQ(receiver->calls.size(), 3u);
}

TEST_F(WidgetsTest, TheStepPointerPlacesItsMarkerAndReportsReleasesAtTheFirstTwoSteps) {
    auto target = engine::GameObject::Create("Target");
    auto receiver = target->AddComponent<Receiver>();
    auto pointer = engine::GameObject::Create("Pointer")->AddComponent<StepPointer>();
    auto marker = engine::GameObject::Create("Marker");
    marker->SetActive(false);
    pointer->Marker = marker;
    pointer->Target = target;
    EXPECT_EQ(pointer->Step, StepPointer::NoStep);

    pointer->OnPress(false);
    EXPECT_TRUE(receiver->envelopes.empty()) << "no step shown yet";
    pointer->gameObject()->SendMessage("ShowStep", 5);
    // The marker stands at the step's own position plus the offset (84, -81). For step 5 that is x
    // = -279 + 84 = -195 and y = -21.73 - 81 = -102.73; for step 0 below it is (-284, 53).
    EXPECT_EQ(marker->transform()->localPosition(), engine::Vector3(-279 + 84, -21.73f - 81, -1));
    EXPECT_TRUE(marker->activeSelf());
    pointer->OnPress(true);
    pointer->OnPress(false);
    EXPECT_TRUE(receiver->envelopes.empty()) << "step 5 sends nothing";
    pointer->ShowStep(0);
    EXPECT_EQ(marker->transform()->localPosition(), engine::Vector3(-368 + 84, 134 - 81, -1));
    pointer->OnPress(false);
    ASSERT_EQ(receiver->envelopes.size(), 1u);
    EXPECT_EQ(receiver->envelopes[0]->Kind, -1);
    EXPECT_EQ(receiver->envelopes[0]->Param, -1);

    log.Clear();
    // The valid steps are 0 to 9, so 10 is the first value past the end. It is logged, and step 0
    // from the earlier call stays current.
    pointer->ShowStep(10);
    EXPECT_EQ(pointer->Step, 0) << "a step outside 0..9 changes nothing";
    EXPECT_GE(log.errorCount(), 1u);

    // The first touch release after showing arms the marker, the second hides it.
    for (int release = 1; release <= 2; ++release) {
        // Press and release fall in separate frames, so the pointer's update can see the change
        // between them. The direct OnPress calls above did not count as touch releases, since the
        // marker is still active after the first one here.
        engine.input().PressMouse(0);
        Step();
        engine.input().ReleaseMouse(0);
        Step();
        EXPECT_EQ(marker->activeSelf(), release == 1) << "release " << release;
    }
}

TEST_F(WidgetsTest, StepObjectsSlideToTheirPositionInAFifthOfASecond) {
    auto pointer = engine::GameObject::Create("Pointer")->AddComponent<StepPointer>();
    auto first = engine::GameObject::Create("First");
    auto second = engine::GameObject::Create("Second");
    // Placed exactly on step 1's position beforehand, so sliding it has no distance to cover.
    second->transform()->SetLocalPosition({-368, 54, -1});
    pointer->StepObjects = {first, second};
    pointer->SlideStepObject(0);
    pointer->SlideStepObject(1);  // already there: no tween
    pointer->SlideStepObject(2);  // beyond the list: logged, nothing moves
    // The first frame starts the tween and the second moves it, so the position read next lies
    // strictly between start and end. Five more frames add 0.25 s, more than the 0.2 s the slide
    // takes.
    Step(0.05);  // the tween starts
    Step(0.05);
    const auto halfway = first->transform()->localPosition();
    EXPECT_NE(halfway, engine::Vector3(0, 0, 0));
    EXPECT_NE(halfway, engine::Vector3(-368, 134, -1));
    Frames(5, 0.05);
    EXPECT_EQ(first->transform()->localPosition(), engine::Vector3(-368, 134, -1));
    EXPECT_EQ(second->transform()->localPosition(), engine::Vector3(-368, 54, -1));
}

TEST_F(WidgetsTest, TheSizeLockFixesTheThumbOnlyWhenAskedButAlwaysLocks) {
    for (bool fix : {true, false}) {
        auto object = engine::GameObject::Create("Bar");
        auto bar = object->AddComponent<UIScrollBar>();
        bar->SetBarSize(0.6f);
        auto lock = object->AddComponent<ScrollBarSizeLock>();
        // Set before the Step in which the lock acts. With it the thumb goes from 0.6 to 0.2;
        // without it the lock keeps the 0.6 it finds.
        lock->FixSize = fix;
        Step();
        EXPECT_NEAR(bar->barSize(), fix ? 0.2f : 0.6f, 1e-6) << "fix " << fix;
        EXPECT_TRUE(bar->barSizeLocked());
        // The later request for 0.9 must be ignored in both cases, which shows that the lock holds
        // the size and does not merely set a flag.
        bar->SetBarSize(0.9f);
        EXPECT_NEAR(bar->barSize(), fix ? 0.2f : 0.6f, 1e-6) << "a locked size stays";
    }
}

}  // namespace
}  // namespace widgetstest

// The families the manager fixture registers for this suite: the widgets.
void uitest::RegisterSuiteFamilies() { uitest::RegisterBaseFamilies({&RegisterWidgetLayouts}); }
