// Pictures of the party windows, the prompts, the timed action window with its pay dialog and pop-up,
// both views of the item preview window and its goods pop-up, opened through the interface manager.
// They go to <build>/gallery/party (skipped where no GLES 3 context opens).
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterStatRecord.h"
#include "tests/party/PartyFixture.h"
#include "tests/support/ui/GalleryStage.h"
#include "ui/MainUiManager.h"
#include "ui/WindowTable.h"
#include "windows/widgets/LabelClickInfo.h"
#include "windows/party/ItemPreviewWindow.h"
#include "windows/party/PartyMemberWindow.h"
#include "windows/party/TimedActionWindow.h"

namespace {

using partytest::Member;
using GalleryTest = partytest::PeerTest;

// One run takes all the pictures in turn through the same manager, so each window has to be put
// away before the next is opened, and the final count ties the test to the number of shots.
TEST_F(GalleryTest, ThePartyAndItemPreviewWindows) {
    std::string error;
    ui::testing::GalleryStage stage(engine, *root, CELLREALM_GALLERY_DIR);
    // The skip leaves the test before any window is opened.
    if (!stage.Ready()) GTEST_SKIP() << stage.Reason();
    int written = 0;
    // The ten frames give a window time to settle before its picture. A failed shot does not end
    // the run: it is left out of the count, and the last check prints the error text.
    auto shoot = [&](const std::string& name) {
        Frames(10);
        if (stage.Shoot(name, &error)) ++written;
    };
    // The id has to be that of the window just shown, since it is destroyed by number after the
    // current window is closed; the step lets the change take effect before the next opening.
    auto closeAll = [&](int id) {
        manager->CloseCurrentWindow(true);
        manager->DestroyWindow(id, false);
        Step();
    };

    SetParty(7, "Hero", {Member("Hero", 42, 3, 100, 200, 1), Member("Ann", 38, 0, 101, 201), Member("Bob", 35, 0, 102, 200, 1),
                         Member("Cat", 0, 0, 0, 0)});
    Post(0x0100);
    ASSERT_TRUE(OpenWithin(3, 40));
    shoot("StringRequestWindow");
    auto party = manager->WindowObject(3)->GetComponent<StringRequestWindow>();
    // The click on a name is handed over directly, with the name, its second text and a position,
    // so no pointer input is needed.
    party->OnNameClicked(std::make_shared<const LabelClickInfo>(LabelClickInfo{"Ann", "Online", 0.2f, 0.1f}));
    shoot("StringRequestWindow_menu");
    closeAll(3);

    engine::PlayerPrefs::SetInt(std::string(MainUiManager::PromptModePrefKey), 1);
    Queue(0x0102, Value::Text("Ann"));
    ASSERT_TRUE(OpenWithin(window_ids::TextPrompt, 20));
    shoot("TextPromptPanel");
    Post(0x0105);
    // 0x0102 takes a bare text, but 0x0103 needs two values and so carries a keyed table.
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::Notice3F32Text, Value::Text("Bob"));
    table->Set(PayloadKey::ExtraValue, Value::Int32(3));
    Queue(0x0103, Value::Table(table));
    ASSERT_TRUE(OpenWithin(window_ids::ValuePrompt, 20));
    shoot("ValuePromptPanel");
    Post(0x0104);

    Post(0x1700);
    ASSERT_TRUE(OpenWithin(47, 40));
    auto timed = manager->WindowObject(47)->GetComponent<MountActionPanel>();
    timed->SetRemainingTime(90061);
    shoot("MountActionPanel");
    timed->ShowConfirm();
    shoot("MountActionPanel_confirm");
    closeAll(47);
    Present(75);
    shoot("ItemPopupSecond");
    manager->DestroyWindow(75, false);

    Player()->PlayerClassCode = 101;
    // The icon follows from the id: 150010 gives 100, 150011 gives 101 and 20 gives 106. The upper
    // bound is twice the bonus, so the helm's 9 makes a range of 9 to 18.
    auto addGoods = [&](int32_t id, const std::string& name, int32_t bonus) {
        auto goods = std::make_shared<InterGoodsTemplate>();
        goods->Id = id;
        goods->Name = name;
        goods->IconId = 100 + id % 7;
        goods->RangeLow4 = bonus;
        goods->RangeHigh4 = bonus * 2;
        auto templates = live->GetGoodsTemplates();
        // The table's monitor is held until the lambda returns, which covers the Set.
        std::lock_guard lock(templates->Monitor());
        templates->Set(id, goods);
    };
    auto addRecord = [&](int32_t position, int32_t goodsId) {
        auto record = std::make_shared<InterStatRecord>();
        record->Position = position;
        record->GoodsId = goodsId;
        std::lock_guard lock(Player()->Monitor());
        Player()->BagItems.Set(position, record);
    };
    addGoods(150010, "Jade charm", 4);
    addGoods(150011, "Moon token", 6);
    addGoods(20, "Iron helm", 9);
    // Bag positions 0, 2 and 4 get the charm, 1 and 3 the token. The negative positions below are
    // worn ones, all holding the helm.
    for (int p = 0; p < 5; ++p) addRecord(p, p % 2 ? 150011 : 150010);
    for (int p : {-48, -44, -41, -38}) addRecord(p, 20);
    Post(0x0E00);
    ASSERT_TRUE(OpenWithin(7, 40));
    auto preview = manager->WindowObject(7)->GetComponent<ItemPreviewWindow>();
    std::string record;
    // Entries left null become "1" in the record text, so only the fields with a telling value are
    // listed here.
    const char* sample[60] = {};
    sample[22] = "Blade of dawn";
    sample[23] = "Step 4";
    sample[24] = "6";
    sample[25] = "3";
    sample[26] = "8";
    sample[27] = "5";
    sample[28] = "3.9";
    sample[31] = "120/400";
    // The null test has to come first, because a std::string must not be built from a null
    // pointer. The separator goes before every field but the first, which gives 60 fields.
    for (int i = 0; i < 60; ++i) record += (i ? "_" : "") + std::string(sample[i] ? sample[i] : "1");
    // Flags "1" make code 2, the one that fills the labels and switches to the attribute view; "2"
    // or "3" would only refresh the record and its pieces.
    preview->ApplyFlagsText(record + "?1");
    shoot("ItemPreviewWindow");
    preview->OnChoice(4);
    // The record is applied again because the labels of the chosen value are filled when a record
    // arrives after the pick.
    preview->ApplyFlagsText(record + "?1");
    shoot("ItemPreviewWindow_choice");
    preview->ShowItemView();
    shoot("ItemPreviewWindow_items");
    // The position must hold a record, as an unknown one opens no pop-up; -44 was filled above.
    preview->ShowItemDetail(-44);
    shoot("ItemPreviewWindow_detail");
    closeAll(7);
    // There are 11 shoot calls above, so a picture added or removed must change this number too.
    EXPECT_EQ(written, 11) << error;
}

}  // namespace
