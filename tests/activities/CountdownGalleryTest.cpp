// Pictures of the countdown panels opened through the interface manager: the automatic fighting
// countdown with its notice line on a training map, and the slide-in countdown mid-count and at its
// widened last picture. They go to <build>/gallery/activities (skipped where no GLES 3 context opens).
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UISprite.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/records/InterMapInfo.h"
#include "scene/PlayerActor.h"
#include "tests/support/ui/GalleryStage.h"
#include "tests/ui_manager/ManagerFixture.h"
#include "ui/WindowTable.h"
#include "windows/countdown/ScrollingBannerPanel.h"
#include "windows/countdown/SlideInPanel.h"

namespace countdowngallery {
namespace {

using CountdownGallery = uitest::ManagerTest;

TEST_F(CountdownGallery, TheCountdownPanels) {
    std::string error;
    ui::testing::GalleryStage stage(engine, *root, CELLREALM_GALLERY_DIR);
    if (!stage.Ready()) GTEST_SKIP() << stage.Reason();
    {
        auto map = std::make_shared<InterMapInfo>();
        // The notice line appears only on the map with this name, so the first picture depends on
        // it.
        map->TextA.Set(std::string(PlayerActor::AutoFightMapName));
        session->MapInfo.Set(map);
        minimap->transform()->SetLocalPosition({300, 40, 0});
        auto slideAnchor = engine::GameObject::Create("SlideAnchor");
        slideAnchor->transform()->SetParent(root->transform(), false);
        slideAnchor->transform()->SetLocalPosition({-400, 0, 0});
        auto exitAnchor = engine::GameObject::Create("ExitAnchor");
        exitAnchor->transform()->SetParent(root->transform(), false);
        exitAnchor->transform()->SetLocalPosition({400, 0, 0});
        // Both anchors must be in place before the warning opens the slide-in, which takes
        // ItemPopupAnchorX as its ExitAnchor.
        manager->SlideAnchor = slideAnchor;
        manager->ItemPopupAnchorX = exitAnchor;

        int written = 0;
        // Failed pictures are only left uncounted here, so one failure does not keep the others
        // from being taken. The count at the end reports it, with the last error text.
        auto shoot = [&](const std::string& name) {
            if (stage.Shoot(name, &error)) ++written;
        };
        auto table = std::make_shared<KeyedTable>();
        table->Set(PayloadKey::Notice3FAC, Value::Int32(9));
        // This message makes the banner ask for the slide-in at its warning time, so this one
        // limit leads to all three pictures.
        table->Set(PayloadKey::Text, Value::Text(std::string(ScrollingBannerPanel::WarningMessage)));
        Queue(0x8006, Value::Table(table));
        ASSERT_TRUE(OpenWithin(window_ids::ScrollingBanner));
        // Six frames make 0.75 s, enough for the banner's first half-second tick.
        Frames(6, 0.125);
        shoot("countdown_ScrollingBannerPanel");

        ASSERT_TRUE(RunUntil([&] { return manager->WindowExists(window_ids::SlideIn); }, 400));
        auto object = manager->WindowObject(window_ids::SlideIn);
        auto slide = object->GetComponent<countdown::SlideInPanel>();
        ASSERT_TRUE(RunUntil([&] { return slide->DigitSprite->spriteName() == "3"; }, 400));
        // Five frames are 0.625 s, so the digit, which stays for a second, is still "3".
        Frames(5, 0.125);  // shrinking from ten times its size
        shoot("countdown_SlideInPanel");
        // The picture is taken in the frame where "0" appears, because the panel removes itself
        // afterwards.
        ASSERT_TRUE(RunUntil([&] { return slide->DigitSprite->spriteName() == "0"; }, 400));
        shoot("countdown_SlideInPanel_last");
        EXPECT_EQ(written, 3) << error;
    }
}

}  // namespace
}  // namespace countdowngallery
