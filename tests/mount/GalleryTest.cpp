// Pictures of this directory's windows, opened through their real openers (or, for the panels placed
// with their prefabs, from the package) with sample data: the mount window, the exchange window and its
// tip, the progress choice panel, the item command list, the number roll, the countdown choice, the
// intro pointer, the waiting overlay and the welcome screen. They go to <build>/gallery/mount (skipped
// where no GLES 3 context opens).
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/UILabel.h"
#include "protocol/records/InterPlayer.h"
#include "tests/mount/MountFixture.h"
#include "tests/support/ui/GalleryStage.h"
#include "windows/littlemap/LittleMap.h"
#include "windows/mount/AvatarItemWindow.h"
#include "windows/mount/CommandButtonPanel.h"
#include "windows/mount/ItemCommandListWindow.h"
#include "windows/mount/MountWindow.h"
#include "windows/widgets/AvatarPreview.h"
#include "windows/widgets/DrawnBoxes.h"
#include "windows/widgets/PackagedPrefabs.h"
#include "windows/widgets/TextFrame.h"

namespace mounttest {
namespace {

using GalleryTest = MountTest;

TEST_F(GalleryTest, EveryWindowWithSampleData) {
    std::string error;
    ui::testing::GalleryStage stage(engine, *root, CELLREALM_GALLERY_DIR);
    if (!stage.Ready()) GTEST_SKIP() << stage.Reason();
    parts->RightAnchor->SetLocalPosition({400, 0, 0});
    parts->TopAnchor->SetLocalPosition({0, 240, 0});
    parts->BottomAnchor->SetLocalPosition({0, -240, 0});
    int written = 0;
    auto shoot = [&](const std::string& name, int frames = 20) {
        Frames(frames);
        if (stage.Shoot(name, &error)) ++written;
    };
    auto close = [&](int id) {
        manager->CloseCurrentWindow(true);
        manager->DestroyWindow(id, false);
        Step();
    };

    // The mount window: the ridden grade 2 at level 2 with 60 of 100, three more owned.
    for (int grade = 1; grade <= 4; ++grade)
        AddTemplate(TemplateId(grade), grade, 100 * grade, {10 * grade, grade, 2 * grade, 3, 4 + grade, 5, 6 + grade, 7, 8 * grade});
    Ride(TemplateId(2), 2, 60);
    ASSERT_TRUE(OpenWindow<MountWindow>(79, Value::Text(std::to_string(TemplateId(1)) + "_" + std::to_string(TemplateId(3)) + "_" +
                                                         std::to_string(TemplateId(4)))));
    shoot("MountWindow", 80);
    close(79);

    // The exchange window: goods in the bag, one worn blade, the partner's offer.
    const uint32_t colours[] = {0xE05A50FF, 0x50AAF0FF, 0x6ED264FF, 0xF0C846FF, 0xBE6EE6FF};
    const int32_t ids[] = {20001, 30002, 50003, 70005, 20009};
    for (int i = 0; i < 5; ++i) {
        CacheIcon(101 + i, colours[i]);
        AddGoods(ids[i], 101 + i, 1 + i, 100, "Goods " + std::to_string(i + 1));
    }
    for (int p : {0, 1, 2, 3, 5, 6, 9, 12, 13})
        AddRecord(p, ids[p % 4], p % 3 == 0 ? 4 : 1, p == 6 ? 1 : 0);
    AddRecord(-4, 20009);
    auto player = session->GetPlayer();
    {
        std::lock_guard lock(player->Monitor());
        auto offer = std::make_shared<InterStatRecord>();
        offer->Position = 8;
        offer->GoodsId = 50003;
        offer->StackCount = 2;
        player->TableI.Set(8, offer);
    }
    player->ExtraTextH = "Partner";
    player->Value157 = 24;
    player->Value158 = 1;
    player->Value161 = 300;
    player->Value163 = 120;
    player->CurrencyA = 900;
    Queue(0x0A01);
    ASSERT_TRUE(OpenWithin(64, 20));
    Frames(3);
    auto* exchange = manager->WindowObject(64)->GetComponent<AvatarItemWindow>().get();
    shoot("AvatarItemWindow");
    exchange->ShowItemTip(exchange->GridCells[0]->gameObject());
    shoot("AvatarItemWindow_tip");
    // The tip and the worn goods beside it stand whole on the screen, off its edges (they ran to the
    // screen's top and sides, where the tip stood at one place from the cell).
    {
        engine::Camera& camera = *stage.Camera();
        const auto rect = camera.pixelRect();
        int frames = 0;
        for (const TextFrame* frame : {exchange->Tip->MainFrame.get(), exchange->Tip->FirstCompareFrame.get()}) {
            if (!frame || !frame->Centre || !frame->gameObject()->activeInHierarchy()) continue;
            ++frames;
            const engine::Vector3 a = camera.WorldToScreenPoint(frame->Centre->position());
            const engine::Vector3 b = camera.WorldToScreenPoint(frame->Centre->TransformPoint({1, -1, 0}));
            const float left = std::min(a.x, b.x), right = std::max(a.x, b.x), bottom = std::min(a.y, b.y), top = std::max(a.y, b.y);
            EXPECT_TRUE(left >= rect.x + 4 && right <= rect.x + rect.width - 4 && bottom >= rect.y + 4 && top <= rect.y + rect.height - 4)
                << frame->gameObject()->name() << " (" << left << ", " << bottom << ") to (" << right << ", " << top << ") at the screen's edge";
        }
        EXPECT_EQ(frames, 2) << "the goods and the worn goods";
        // Its offer button stands on the goods' frame (it stood apart, over the window's buttons).
        const TextFrame& main = *exchange->Tip->MainFrame;
        ASSERT_TRUE(exchange->OfferButton && exchange->OfferButton->activeInHierarchy() && main.Centre);
        const drawn::Box offer = drawn::OfSubtree(*exchange->OfferButton, drawn::Shown::InSight).front();
        const drawn::Box on = drawn::Between(*main.Centre, {0, 0, 0}, {1, -1, 0});
        EXPECT_TRUE(offer.left >= on.left && offer.right <= on.right && offer.bottom >= on.bottom && offer.top <= on.top)
            << "the offer button (" << offer.left << ", " << offer.bottom << ") off the frame (" << on.left << ", " << on.bottom << ") to ("
            << on.right << ", " << on.top << ")";
    }
    exchange->HideTip();
    exchange->OpenAmountPanel(0);
    shoot("AvatarItemWindow_amount");
    close(64);

    // The progress choice panel, a minute and a half to decide.
    LittleMap::CountdownA = 0;
    ASSERT_TRUE(OpenWindow<CommandButtonPanel>(78, Value::Table(CommandTable("5400#95;40#100;North,+5 attack,70,100,1#South,+3 speed,20,100,0"))));
    shoot("CommandButtonPanel", 60);
    close(78);
    LittleMap::CountdownA = 0;

    // The item command list with a detail answered.
    auto table = CommandTable("Daily rewards$Monday|1#Tuesday|2#Wednesday|3");
    table->Set(PayloadKey::NoticeB, Value::Int32(0));
    auto* list = OpenWindow<ItemCommandListWindow>(77, Value::Table(table));
    ASSERT_TRUE(list);
    list->Open(1, "Log in on Monday to receive these goods.$First gift*20001&3|30002&1|50003&12#Second gift*70005&2");
    shoot("ItemCommandListWindow");
    close(77);

    // The number roll over the interface.
    auto roll = std::make_shared<KeyedTable>();
    roll->Set(PayloadKey::Value77Before, Value::Int32(1200));
    roll->Set(PayloadKey::Value77After, Value::Int32(1450));
    Queue(0x0301, Value::Table(roll));
    shoot("NumberRollLabel", 24);
    Frames(500);  // the roll counts one a frame, then fades

    // The panels placed with their prefabs.
    for (const char* name : {"CountdownChoicePanel", "IntroPointerPanel", "WaitingOverlay", "WelcomeScreen"}) {
        auto prefab = packaged_prefabs::Load(name);
        ASSERT_TRUE(prefab) << name;
        auto object = engine::Object::Instantiate(prefab);
        object->transform()->SetParent(upperRoot->transform(), false);
        shoot(name, std::string(name) == "IntroPointerPanel" ? 150 : 20);
        engine::Object::Destroy(object);
        Step();
    }
    EXPECT_EQ(written, 11) << error;
}

}  // namespace
}  // namespace mounttest
