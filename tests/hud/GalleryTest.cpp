// Pictures of the heads-up pieces and the command tab window, built from their layouts and filled as
// the server fills them: the game screen's frame with the stick, the status panel and its hint, a
// floating number, and window 73 on its item, text and mode pages. They go to <build>/gallery/hud
// (skipped where no GLES 3 context opens).
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "tests/hud/HudFixture.h"
#include "tests/support/ui/GalleryStage.h"
#include "windows/hud/CommandRewards.h"
#include "windows/hud/CommandTabWindow.h"
#include "windows/hud/FloatingNumber.h"
#include "windows/hud/HudFrameController.h"
#include "windows/hud/TargetActionPanel.h"

namespace hudtest {
namespace {

namespace ct = command_tab;

// Fills the heads-up pieces and window 73 with sample data, pictures them and counts the pictures
// written. The helper packs two numbers and a text into one keyed table, which the test queues as
// event 0x0D00, so the window's pages are filled by its own command handling. The loose pieces
// come first and are destroyed before the window opens; the goods templates follow, as the
// commands name goods by id. The shots share one counter, which has to reach seven.
EnvelopeData GalleryCommand(int32_t code, int32_t sub, const std::string& text) {
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::NoticeA, Value::Int32(code));
    table->Set(PayloadKey::NoticeB, Value::Int32(sub));
    table->Set(PayloadKey::Text, Value::Text(text));
    return EnvelopeData(Value::Table(table));
}

TEST_F(HudTest, GalleryOfTheHudAndTheCommandTabWindow) {
    std::string error;
    ui::testing::GalleryStage stage(engine, *root, CELLREALM_GALLERY_DIR);
    if (!stage.Ready()) GTEST_SKIP() << stage.Reason();
    int written = 0;
    // Ten more frames run before a shot, so a wait written in front of a call is that much longer
    // in effect. A failed shot leaves the counter alone and the test goes on to the next one.
    auto shoot = [&](const std::string& name) {
        Frames(10);
        if (stage.Shoot(name, &error)) ++written;
    };
    auto player = Player();
    player->Name = "Rowan";
    player->Level = 37;
    player->CurrencyA = 1234567;
    player->CurrencyC = 880;
    player->PlayerClassCode = 101;
    player->PlayerClassExtra = 200;
    player->BarACurrent = 15;
    player->BarAMax = 100;
    {
        auto frame = Build("HudFrame");
        auto panelObject = Build("TargetActionPanel");
        auto panel = panelObject->GetComponent<TargetActionPanel>();
        frame->transform()->SetParent(root->transform(), false);
        panelObject->transform()->SetParent(root->transform(), false);
        panel->RestartBlink();
        Frames(25);
        shoot("HudFrame");
        panel->ShowHint();
        shoot("TargetActionPanel_hint");
        auto number = Build("FloatingNumber");
        number->transform()->SetLocalPosition({0, -40, -10});
        number->GetComponentInChildren<UILabel>()->SetText("+128");
        // With the ten frames in shoot the number is 24 frames old, about 0.8 s, when it is
        // pictured. It removes itself once its chain ends, so a much longer wait would leave
        // nothing to show.
        Frames(14);
        shoot("FloatingNumber");
        engine::Object::Destroy(frame.get());
        engine::Object::Destroy(panelObject.get());
        Step();
    }
    // Ids run from 5001 to 5014, icons from 100 to 107 and qualities from 1 to 5; k = 9 gives id
    // 5010, icon 101 and quality 5.
    for (int k = 0; k < 14; ++k) {
        auto goods = std::make_shared<InterGoodsTemplate>();
        goods->Id = 5001 + k;
        goods->IconId = 100 + k % 8;
        goods->Quality = 1 + k % 5;
        goods->Name = "Goods " + std::to_string(k);
        auto table = session->GetGoodsTemplates();
        std::lock_guard lock(table->Monitor());
        table->Set(5001 + k, goods);
    }
    // rewards(2) gives "@Goods 0_5001_1@@Goods 1_5002_2@", so the ids match the templates set
    // above.
    auto rewards = [](int n) {
        std::string out;
        for (int k = 0; k < n; ++k) out += "@Goods " + std::to_string(k) + "_" + std::to_string(5001 + k) + "_" + std::to_string(k + 1) + "@";
        return out;
    };
    Post(0x3800);
    ASSERT_TRUE(OpenWithin(73, 30));
    auto send = [&](int32_t code, int32_t sub, const std::string& text) {
        Queue(0x0D00, GalleryCommand(code, sub, text));
        Step();
    };
    send(35, 0, "Harvest week" + std::string(ct::OpenRangeText));
    send(25, 0, "3600_1_3_5_" + rewards(4) + ":c1_can?");
    send(27, 0, "90061?");
    send(27, 1, "head:" + rewards(4) + "Gatherer_x_c1_wait:" + rewards(7) + "Hunter_x_c2_can:" + rewards(3) + "Warden_x_c3_done:tail?");
    shoot("CommandTabWindow_items");
    auto* window = manager->WindowObject(73)->GetComponent<CommandTabWindow>().get();
    // The item rows go first, so that the text page is pictured without them.
    window->ClearRows();
    send(26, 1, "1_3_Gold{Level_120_Power_90}" + rewards(3) + ":4_10_Silver" + rewards(2) + ":11_50_Bronze" + std::string(ct::EndMarker));
    shoot("CommandTabWindow_text");
    window->ClearRows();
    send(28, 1, "Daily goals:" + rewards(2) + "Log in today_a1_done:" + rewards(5) + "Win two duels_a2_can:Join a group_a3_wait:end?");
    shoot("CommandTabWindow_modes");
    window->OnTab7Clicked();
    shoot("CommandTabWindow_about");
    EXPECT_EQ(written, 7) << error;
}

}  // namespace
}  // namespace hudtest
