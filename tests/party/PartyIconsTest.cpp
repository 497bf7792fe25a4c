// The party window's row icons as a person reads them: the column says what its icons tell, the leader's
// figure wears a crown that no member's has, and each icon keeps its own shape at the size its row
// gives it (taller than wide, as the row places it); every icon stands inside its row, and a member's
// mark is a word under a heading of its own (it was a bare green square).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "tests/party/PartyFixture.h"
#include "tests/support/ui/GalleryStage.h"
#include "tests/support/ui/ScreenChanges.h"
#include "windows/party/PartyMemberWindow.h"

namespace {

using partytest::Member;
using PartyIconsTest = partytest::PeerTest;

constexpr int Width = 800, Height = 480;

using Changed = ui::testing::ChangedBox;
using ui::testing::ChangedBetween;

// The pixels of the box's top fifth that are gold (a crown's colour).
int GoldAtTop(const std::vector<render::Color32>& screen, const Changed& box) {
    int gold = 0;
    for (int y = box.top; y <= box.top + (box.bottom - box.top) / 5; ++y)
        for (int x = box.left; x <= box.right; ++x) {
            const render::Color32 c = screen[static_cast<size_t>(Height - 1 - y) * Width + static_cast<size_t>(x)];
            if (c.r > 200 && c.g > 160 && c.b < 120) ++gold;
        }
    return gold;
}

// The words drawn inside the box, as one text: labels of the window whose drawn boxes lie within it.
std::string WordsInside(ui::testing::GalleryStage& stage, const std::vector<render::Color32>& screen, engine::GameObject& window,
                        const Changed& box) {
    std::string said;
    for (auto& label : window.GetComponentsInChildren<UILabel>()) {
        if (label->text().empty()) continue;
        const Changed at = ChangedBetween(screen, stage.ScreenWithout({label->gameObject()}));
        if (at.drawn() && at.left >= box.left && at.right <= box.right && at.top >= box.top && at.bottom <= box.bottom) said += label->text();
    }
    return said;
}

// Every icon stands inside its row, and a marked member's mark says so in words under its heading.
void RowsHoldTheirIconsAndMarks(ui::testing::GalleryStage& stage, const std::vector<render::Color32>& screen, engine::GameObject* window,
                                StringRequestWindow* party) {
    int marked = 0;
    int listTop = 480;
    for (engine::Transform* row : party->ListRoot->transform()->children())
        if (auto back = row->Find("Bg")) listTop = std::min(listTop, ChangedBetween(screen, stage.ScreenWithout({back->gameObject()})).top);
    for (engine::Transform* row : party->ListRoot->transform()->children()) {
        const std::string name = row->gameObject()->name();
        auto back = row->Find("Bg");
        auto icon = row->Find("Icon");
        auto mark = row->Find("Marker");
        ASSERT_TRUE(back && icon && mark) << name;
        const Changed rowBox = ChangedBetween(screen, stage.ScreenWithout({back->gameObject()}));
        const Changed iconBox = ChangedBetween(screen, stage.ScreenWithout({icon->gameObject()}));
        ASSERT_TRUE(rowBox.drawn() && iconBox.drawn()) << name;
        EXPECT_TRUE(iconBox.top >= rowBox.top && iconBox.bottom <= rowBox.bottom && iconBox.left >= rowBox.left)
            << name << "'s icon " << iconBox.left << "," << iconBox.top << " to " << iconBox.right << "," << iconBox.bottom
            << " reaches past its row " << rowBox.left << "," << rowBox.top << " to " << rowBox.right << "," << rowBox.bottom;
        if (!mark->gameObject()->activeInHierarchy()) continue;
        ++marked;
        const Changed markBox = ChangedBetween(screen, stage.ScreenWithout({mark->gameObject()}));
        ASSERT_TRUE(markBox.drawn()) << name << "'s mark draws";
        EXPECT_EQ(WordsInside(stage, screen, *window, markBox), "Marked") << name << "'s mark says what it is";
        EXPECT_TRUE(markBox.top >= rowBox.top && markBox.bottom <= rowBox.bottom) << name << "'s mark stands inside its row";
        // The heading over the mark's column.
        std::string heading;
        for (auto& label : window->GetComponentsInChildren<UILabel>()) {
            if (label->text().empty()) continue;
            const Changed at = ChangedBetween(screen, stage.ScreenWithout({label->gameObject()}));
            if (at.drawn() && at.bottom < listTop && at.right >= markBox.left && at.left <= markBox.right && at.top > listTop - 60) heading += label->text();
        }
        EXPECT_EQ(heading, "Mark") << "the marks' column has its word above it";
    }
    EXPECT_EQ(marked, 2) << "Hero and Bob are marked";
}

TEST_F(PartyIconsTest, TheLeadersIconWearsACrownTheColumnsSayWhatTheyTellAndEachRowHoldsItsIcon) {
    ui::testing::GalleryStage stage(engine, *root, CELLREALM_GALLERY_DIR);
    if (!stage.Ready()) GTEST_SKIP() << stage.Reason();
    SetParty(7, "Hero", {Member("Hero", 42, 3, 100, 200, 1), Member("Ann", 38, 0, 101, 201), Member("Bob", 35, 0, 102, 200, 1)});
    Post(0x0100);
    ASSERT_TRUE(OpenWithin(3, 40));
    Frames(10);
    std::string error;
    EXPECT_TRUE(stage.Shoot("StringRequestWindow_icons", &error)) << error;
    auto window = manager->WindowObject(3);
    auto party = window->GetComponent<StringRequestWindow>();
    ASSERT_TRUE(party && party->ListRoot);
    const std::vector<render::Color32> screen = stage.Capture().Read();

    // A word over the icons' column.
    engine::Transform* firstIcon = nullptr;
    for (engine::Transform* row : party->ListRoot->transform()->children())
        if (auto found = row->Find("Icon")) firstIcon = found.get();
    ASSERT_TRUE(firstIcon);
    const Changed column = ChangedBetween(screen, stage.ScreenWithout({firstIcon->gameObject()}));
    ASSERT_TRUE(column.drawn());
    std::string heading;
    for (auto& label : window->GetComponentsInChildren<UILabel>()) {
        if (label->text().empty() || label->transform()->parentPointer() == nullptr) continue;
        const Changed at = ChangedBetween(screen, stage.ScreenWithout({label->gameObject()}));
        if (at.drawn() && at.bottom < column.top && at.right >= column.left && at.left <= column.right) heading += label->text();
    }
    EXPECT_EQ(heading, "Lead") << "the icons' column has its word above it";

    int rows = 0;
    for (engine::Transform* row : party->ListRoot->transform()->children()) {
        auto icon = row->Find("Icon");
        ASSERT_TRUE(icon);
        const Changed at = ChangedBetween(screen, stage.ScreenWithout({icon->gameObject()}));
        ASSERT_TRUE(at.drawn()) << row->gameObject()->name() << "'s icon draws";
        const bool leads = row->gameObject()->name() == "Hero";
        EXPECT_EQ(GoldAtTop(screen, at) > 6, leads) << row->gameObject()->name() << (leads ? " leads and wears the crown" : " wears none");
        // The shape drawn keeps its proportions: its picture is as much taller than wide as its place.
        auto sprite = icon->gameObject()->GetComponent<UISprite>();
        ASSERT_TRUE(sprite);
        const auto scale = icon->localScale();
        const auto* art = sprite->atlas() ? sprite->atlas()->GetSprite(sprite->spriteName()) : nullptr;
        ASSERT_TRUE(art) << sprite->spriteName();
        EXPECT_NEAR(static_cast<float>(art->width) / static_cast<float>(art->height), scale.x / scale.y, 0.05f)
            << row->gameObject()->name() << "'s icon " << sprite->spriteName() << " is stretched to " << scale.x << "x" << scale.y;
        ++rows;
    }
    EXPECT_EQ(rows, 3);
    RowsHoldTheirIconsAndMarks(stage, screen, window.get(), party.get());
}

}  // namespace
