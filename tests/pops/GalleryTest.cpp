// One picture a window of the HUD pop-up family, opened by its real road with sample data, written to
// <build>/gallery/Hud*.png (skipped where no GLES 3 context opens).
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/ValueList.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterSkillEntry.h"
#include "windows/pops/HudPopups.h"
#include "tests/pops/PopsFixture.h"
#include "tests/support/ui/GalleryStage.h"
#include "windows/pops/DelayedPrefabPopup.h"
#include "windows/pops/NpcDialogWindow.h"
#include "windows/pops/TimedEventListWindow.h"

namespace popstest {
namespace {

using K = PayloadKey;

// Brings up the HUD pop-ups one after another with sample data, lets some frames pass and saves a
// picture of each, all in one test on one stage. What one picture leaves behind would show in the
// next, so objects are taken down between the sections. Some data is carried on: the templates
// 3000 to 3002 made for the toasts are also the rewards of the event list. A picture that fails
// does not stop the run; it leaves the count of written pictures short, and the check at the end
// finds that.
TEST_F(PopsTest, GalleryOfTheHudPopups) {
    std::string error;
    ui::testing::GalleryStage stage(engine, *root, CELLREALM_GALLERY_DIR);
    if (!stage.Ready()) GTEST_SKIP() << stage.Reason();
    {
        // The stage's font goes into a global, which is why the test empties it again at the end.
        GameGlobals::Font1 = stage.Font();
        // The registered prefabs resolve their atlas when built, so they are built again with the art.
        RegisterHudPopups();
        // The controller holds on to the prefabs it was given before; without these loads it would
        // go on using the ones registered without the art.
        hud->ToastPrefab = engine::Resources::Load<engine::Prefab>(HudPopupController::ToastPath);
        hud->LinePrefab = engine::Resources::Load<engine::Prefab>(HudPopupController::LinePath);
        hud->TipPrefab = engine::Resources::Load<engine::Prefab>(HudPopupController::TipPath);
        hud->PlayerMenuPrefab = engine::Resources::Load<engine::Prefab>(HudPopupController::PlayerMenuPath);
        int written = 0;
        auto shoot = [&](const std::string& name) {
            if (stage.Shoot("Hud" + name, &error)) ++written;
        };
        auto clearWindows = [&] {
            for (int id : {26, 27, 28, 29, 30, 45}) {
                // DestroyWindow may leave the object standing, so a window the manager still knows
                // is destroyed by hand.
                manager->DestroyWindow(id, false);
                if (manager->WindowExists(id)) engine::Object::Destroy(manager->WindowObject(id));
            }
            for (auto& toast : manager->StackEntries) engine::Object::Destroy(toast);
            // The entries and their positions belong together, so both lists are emptied. The
            // frames at the end let the destruction take effect before new windows are opened.
            manager->StackEntries.clear();
            manager->StackEntryPositions.clear();
            manager->CloseCurrentWindow(false);
            Frames(2);
        };

        // Toasts and message lines.
        for (int i = 0; i < 3; ++i) {
            AddTemplate(3000 + i, std::array<const char*, 3>{"Healing Herb", "Iron Ore", "Silk Thread"}[static_cast<size_t>(i)]);
            AddItem(i, 3000 + i);
            QueueGain(i, i + 1);
        }
        for (const char* text : {"anyone for the dungeon?", "selling iron ore", "meet at the bridge"}) {
            auto t = std::make_shared<KeyedTable>();
            t->Set(K::Name, Value::Text("Rowan"));
            t->Set(K::Text, Value::Text(text));
            Queue(0x0C02, Value::Table(t));
        }
        // The line tests on this fixture count 30 frames to the second, so this is a little over
        // three seconds: enough for the line panels, which take about a second to fade in, and
        // well short of the ten idle seconds that hide the lines.
        Frames(100);
        shoot("NoticeToastsAndLines");
        for (auto& toast : hud->LiveToasts)
            if (toast) engine::Object::Destroy(toast->gameObject());
        // Dropping the ready and waiting notices as well keeps a toast that has not come up yet
        // from appearing in a later picture.
        hud->LiveToasts.clear();
        hud->ReadyNotices.clear();
        hud->WaitingNotices.clear();
        hud->HideLinesWhenIdle();
        for (auto& line : hud->MessageLines)
            if (line) engine::Object::Destroy(line);
        hud->MessageLines.clear();

        // The item tip and the player menu.
        auto helm = AddTemplate(40077, "Iron Helm", 30, 3);
        helm->Capacity = 9000;
        // The tip is called up directly, with no link pressed, so the link's position is given by
        // hand.
        hud->LinkPosition = {0, 0, 0};
        hud->ShowItemLinkTip("40077");
        Frames(2);
        shoot("ItemTip");
        hud->MenuPlayerName = "Rowan";
        hud->ShowPlayerMenu();
        Frames(2);
        shoot("PlayerMenu");
        hud->ClosePlayerMenu();
        if (hud->Tip) engine::Object::Destroy(hud->Tip);

        // The pop-up windows by their local events.
        PlaceItemPopupAnchors(*manager);
        // The event carries only the id 40001, so the template behind it is added first.
        auto gear = AddTemplate(40001, "Steel Breastplate", 120, 4);
        Post(0x1304, Value::Int32(40001));
        Frames(15);
        shoot("NewItemPopup");
        clearWindows();
        // The lambda is called on the spot and yields the entry for 401, so that the player has
        // this skill when the event names it.
        session->GetPlayer()->Skills.Set(401, [] {
            auto s = std::make_shared<InterSkillEntry>();
            s->Id = 401;
            return s;
        }());
        Post(0x1300, Value::Int32(401));
        Frames(5);
        shoot("PicturePopup");
        clearWindows();
        Post(0x1302, Value::Text("The lanterns of the old harbour are lit again tonight."));
        Frames(12);
        shoot("EffectPrefabPopup");
        clearWindows();
        Post(0x1306, Value::Text("The market closes in ten minutes"));
        Frames(5);
        shoot("TimedNoticeLabel");
        clearWindows();
        Post(0x1308, Value::Text("Castle siege begins at eight"));
        Frames(5);
        shoot("ToastLabel");
        clearWindows();

        // The map change cover.
        auto cover = engine::GameObject::Create("Cover")->AddComponent<DelayedPrefabPopup>();
        cover->Parent = engine::Ref<engine::Transform>(upperRoot->transform());
        cover->RequestStart();
        Frames(3);
        shoot("MapChangeCover");
        cover->Close();
        Frames(2);

        // The NPC dialogue.
        auto dialogObject = engine::Object::Instantiate(
            *UILayout::Parse(uitest::ReadText(uitest::LayoutFolder() / "NpcDialogWindow.json"), "NpcDialogWindow.json"));
        // This dialog is built straight from its layout file and not by the manager, so the test
        // has to attach it, place it, send Open and destroy it itself.
        dialogObject->transform()->SetParent(upperRoot->transform(), false);
        dialogObject->transform()->SetLocalPosition({0, -70, -60});
        auto& talk = PopSeams::Talk();
        // The dialogue comes from the shared talk state, which is filled in before Open is sent.
        // Each option joins three parts with underscores, such as 3, Herb and Healing Herb.
        talk.DialogueText = "The wolves came down from the ridge again. Bring me five pelts and I will forge you a blade.";
        talk.TalkCode = "Old Smith";
        talk.talkShownKind = std::string(NpcDialogWindow::TalkKeyA);
        talk.talkOptions = {"3_Herb_Healing Herb", "4_Ore_Iron Ore", "5_Silk_Silk Thread"};
        dialogObject->SendMessage("Open");
        Frames(3);
        shoot("NpcDialogWindow");
        engine::Object::Destroy(dialogObject);
        Frames(2);

        // The timed event list with a selected event and its rewards.
        manager->LoadWindow("TimedEventListWindow", manager->OpenerFor(45), {});
        ASSERT_TRUE(OpenWithin(45, 20));
        Step();
        // The list arrives in stages tied together by FeatureKey1: 0x1600 brings the rows, 0x1601
        // a name for each id, and 0x1602 the details of one event, here 21.
        auto list = std::make_shared<ValueList>();
        const std::vector<std::array<int32_t, 4>> entries{{21, 0, 1, 1}, {22, 1, 2, 0}, {23, 2, 3, 1}};
        for (auto& e : entries) {
            auto t = std::make_shared<IntegerTable>();
            t->Set(K::FeatureKey1, e[0]);
            t->Set(K::FeatureKey3, e[1]);
            t->Set(K::Feature3FECEntry, e[2]);
            t->Set(K::FeatureKey2, e[3]);
            list->Add(Value::IntTable(t));
        }
        Queue(0x1600, Value::List(list));
        Step();
        for (auto [id, name] : std::vector<std::pair<int32_t, std::string>>{{21, "Wolf Hunt"}, {22, "Harvest Festival"}, {23, "Lantern Night"}}) {
            auto t = std::make_shared<KeyedTable>();
            t->Set(K::FeatureKey1, Value::Int32(id));
            t->Set(K::FeatureKey3, Value::Int32(id == 21 ? 0 : 1));
            t->Set(K::FeatureText, Value::Text(name));
            Queue(0x1601, Value::Table(t));
        }
        Step();
        auto window = manager->WindowObject(45)->GetComponent<TimedEventListWindow>();
        ASSERT_TRUE(window);
        // The row is chosen by its place, as the container's first child, while the details sent
        // next name event 21, so the first row has to be that event.
        window->OnItemSelected(engine::Ref<engine::GameObject>(window->ListContainer->transform()->children()[0]->gameObject()));
        auto detail = std::make_shared<KeyedTable>();
        detail->Set(K::Feature3FF0Text, Value::Text("Drive the wolves from the ridge before dusk."));
        detail->Set(K::FeatureKey1, Value::Int32(21));
        detail->Set(K::FeatureKey3, Value::Int32(1));
        auto rewards = std::make_shared<ValueList>();
        for (int32_t goods : {3000, 3001, 3002}) {
            auto e = std::make_shared<IntegerTable>();
            e->Set(K::FamilyB, goods);
            e->Set(K::Count, 2);
            rewards->Add(Value::IntTable(e));
        }
        detail->Set(K::Feature3FF0List, Value::List(rewards));
        Queue(0x1602, Value::Table(detail));
        Frames(3);
        shoot("TimedEventListWindow");

        // Ten events: seven rows in the view, the rest below it, the arrows on the screen.
        clearWindows();
        manager->LoadWindow("TimedEventListWindow", manager->OpenerFor(45), {});
        ASSERT_TRUE(OpenWithin(45, 20));
        Step();
        auto many = std::make_shared<ValueList>();
        for (int32_t i = 0; i < 10; ++i) {
            auto t = std::make_shared<IntegerTable>();
            t->Set(K::FeatureKey1, 60 + i);
            t->Set(K::FeatureKey3, i < 2 ? 0 : 1);
            t->Set(K::Feature3FECEntry, i);
            // Rows 0, 3, 6 and 9 get a 1 here, and only the first two rows have 0 in FeatureKey3,
            // so the picture mixes rows of different states.
            t->Set(K::FeatureKey2, i % 3 == 0 ? 1 : 0);
            many->Add(Value::IntTable(t));
        }
        Queue(0x1600, Value::List(many));
        Step();
        for (int32_t i = 0; i < 10; ++i) {
            auto t = std::make_shared<KeyedTable>();
            t->Set(K::FeatureKey1, Value::Int32(60 + i));
            t->Set(K::FeatureKey3, Value::Int32(i < 2 ? 0 : 1));
            t->Set(K::FeatureText, Value::Text("Event of the week " + std::to_string(i + 1)));
            Queue(0x1601, Value::Table(t));
        }
        Frames(3);
        shoot("TimedEventListTen");

        EXPECT_EQ(written, 12);
        GameGlobals::Font1.reset();
    }
}

}  // namespace
}  // namespace popstest
