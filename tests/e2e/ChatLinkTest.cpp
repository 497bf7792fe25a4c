// Other players' lines and the service's notices against the local peer, through the scene the executable
// builds: the start scene shows its backdrop, a notice numbered 10^12 is shown (its seen-flag clean-up visits only the flags there are), and
// in the map the demo world's chat line from another player keeps its item link: the item's name shows
// as a link, the line's other markup as typed, and a press on the name opens the item tip, as tall as
// what it shows with its picture in its top-left corner.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "core/map/WorldState.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "startup/NoticeBoard.h"
#include "startup/StartupBackdrop.h"
#include "startup/StartupFlowController.h"
#include "tests/support/e2e/SceneOnPeer.h"
#include "ui/MainUiManager.h"
#include "ui/html/HtmlTextDevice.h"
#include "windows/pops/ChatWindow.h"
#include "windows/pops/HudPopupController.h"
#include "windows/widgets/ItemTipPanel.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIWidget.h"
#include "platform/ui/UICamera.h"

namespace {

constexpr const char* kHugeNotice = "1000000000000";

void ListTheHugeNotice(devserver::StartupLists& lists) {
    lists.SetDocument("noticelst", "",
                      std::string("<noticeboards><item><code>") + kHugeNotice +
                          "</code><showmode>2</showmode><starttime>2000-01-01</starttime><endtime>2999-12-31</endtime>"
                          "<title>Far ahead</title><content>The numbering runs high.</content></item></noticeboards>");
}

class ChatLinkTest : public e2e::SceneOnPeer {
protected:
    // The demo world's chat lines come 3.5, 7 and 8 s after entry by the clock, while the lines over the
    // map go ten seconds of the game's after the last (the frames run that clock faster or slower than
    // the wall's): they are held and released one after the other.
    ChatLinkTest()
        : SceneOnPeer({.scenario = e2e::DemoWorldHolding([](int64_t delayMs) { return delayMs == 3500 || delayMs == 7000 || delayMs == 8000; }),
                       .lists = ListTheHugeNotice}) {}

    static std::string Flag(int64_t id) { return "notic" + std::to_string(id); }
};

TEST_F(ChatLinkTest, AHugeNoticeNumberAndAnotherPlayersItemLink) {
    // Seen flags of earlier runs: those 21 or more below the notice go, the recent ones stay.
    const int64_t id = 1'000'000'000'000;
    for (int64_t n : {int64_t{3}, id - 21, id - 20, id - 1}) engine::PlayerPrefs::SetString(Flag(n), "1");

    ASSERT_NO_FATAL_FAILURE(ReachTheLoginView());
    // The start scene's own objects: its scrolling backdrop is shown; the waiting overlay waits hidden.
    auto backdrops = engine::GameObject::FindObjectsOfType<StartupBackdrop>();
    ASSERT_EQ(backdrops.size(), 1u) << "the start scene's backdrop";
    engine::Ref<engine::GameObject> backdrop(backdrops[0]->gameObject());
    EXPECT_TRUE(backdrop->activeInHierarchy());
    ASSERT_TRUE(scene.manager->WaitingOverlay) << "the manager's waiting overlay";
    EXPECT_FALSE(scene.manager->WaitingOverlay->activeSelf());
    ASSERT_NO_FATAL_FAILURE(LogIn());
    auto board = scene.flow->Board;
    ASSERT_TRUE(board);
    ASSERT_TRUE(RunUntil([&] { return board->Board->activeSelf(); })) << "the notice board came up (its frame returned)";
    Frames(5);
    EXPECT_NE(board->Label->text().find("The numbering runs high."), std::string::npos) << board->Label->text();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(Flag(3)));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(Flag(id - 21)));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(Flag(id - 20)));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(Flag(id - 1)));
    Screenshot("chat_1_notice");
    Tap(*board->Board->transform()->Find("Close")->gameObject());

    // Into the map.
    ASSERT_NO_FATAL_FAILURE(PickTheServer());
    ASSERT_NO_FATAL_FAILURE(EnterTheRole());
    // The map covers the start screen: its backdrop scrolls and draws no more.
    ASSERT_TRUE(backdrop);
    EXPECT_FALSE(backdrop->activeInHierarchy()) << "the start screen's backdrop on the map";

    // Aldo's line arrives a few seconds after entering; the chat window shows it.
    auto hud = scene.manager->HudPopupsObject->GetComponent<HudPopupController>();
    ASSERT_TRUE(hud);
    ASSERT_TRUE(game.Release("3500 ms")) << "Aldo's line, held";
    ASSERT_TRUE(RunUntil([&] {
        for (const std::string& text : hud->HistoryTexts)
            if (text.find("Lucky charm") != std::string::npos) return true;
        return false;
    })) << "the demo world's chat line";
    // The lines over the map stack without covering each other, Brina's with its emoticon too.
    ASSERT_TRUE(game.Release("7000 ms") && game.Release("8000 ms")) << "the later lines, held";
    ASSERT_TRUE(RunUntil([&] {
        for (const std::string& text : hud->HistoryTexts)
            if (text.find("meadow fair opens") != std::string::npos) return true;
        return false;
    })) << "the announcement";
    // Each line is read before a newer one pushes it out of the room: the third comes in its turn.
    ASSERT_TRUE(RunUntil([&] { return hud->MessageLines.size() >= 3; })) << "the lines over the map";
    Frames(30);  // the newest lines are laid out once drawn
    // Aldo's line over the map reads as text: the bold word without its tags.
    std::string overMap;
    for (const auto& line : hud->MessageLines) {
        std::string text;
        for (const auto& label : line->GetComponentsInChildren<UILabel>(true)) text += label->text();
        if (text.find("Lucky charm") != std::string::npos) overMap = text;
    }
    ASSERT_FALSE(overMap.empty()) << "Aldo's line over the map";
    EXPECT_NE(overMap.find("cheap"), std::string::npos) << overMap;
    EXPECT_EQ(overMap.find("<b>"), std::string::npos) << "the bold tag shows over the map: " << overMap;
    Screenshot("chat_1b_lines");
    // Each line draws its rows downward from its origin: the lowest row of an older line (a text row's
    // middle or a picture's) stays above the newer line's origin.
    for (size_t i = 1; i < hud->MessageLines.size(); ++i) {
        const engine::GameObject& older = *hud->MessageLines[i - 1];
        float lowest = 0;
        for (const auto& part : older.GetComponentsInChildren<UIWidget>(true)) lowest = std::min(lowest, part->transform()->localPosition().y);
        const float newer = hud->MessageLines[i]->transform()->localPosition().y;
        EXPECT_GE(older.transform()->localPosition().y + lowest, newer + 10) << "line " << i - 1 << " reaches into line " << i;
    }
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(0x0C00, EnvelopeData()));
    ASSERT_TRUE(RunUntil([&] { return scene.manager->WindowExists(12); })) << "the chat window";
    auto chat = scene.manager->WindowObject(12)->GetComponent<ChatWindow>();
    ASSERT_TRUE(chat);
    Frames(10);

    engine::Ref<engine::GameObject> itemPart;
    std::string shown;
    for (const MessObj& line : chat->Lines) {
        if (!line.Line) continue;
        std::string text;
        for (engine::Transform* part : line.Line->transform()->children()) {
            if (auto label = part->gameObject()->GetComponent<UILabel>()) text += label->text();
            auto link = part->gameObject()->GetComponent<HtmlLinkText>();
            if (link && link->Link == "item:event_itemlk_2001") itemPart = engine::Ref<engine::GameObject>(part->gameObject());
        }
        if (text.find("Lucky charm") != std::string::npos) shown = text;
    }
    ASSERT_FALSE(shown.empty()) << "the line is shown";
    EXPECT_EQ(shown.find("href"), std::string::npos) << "the link shows as its name, not its markup: " << shown;
    EXPECT_NE(shown.find("cheap"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("<b>"), std::string::npos) << "the bold tag shows in the chat: " << shown;
    ASSERT_TRUE(itemPart) << "the item's name is a link";
    EXPECT_EQ(itemPart->GetComponent<UILabel>()->text(), "Lucky charm");
    Screenshot("chat_2_line");

    // A press on the name opens the item tip (after the template arrives when it was missing).
    // A press while the template is missing only asks for it: the person presses again a few seconds on.
    for (int attempt = 0; attempt < 5 && !chat->Tip; ++attempt) {
        Tap(*itemPart);
        int frames = 0;
        RunUntil([&] { return static_cast<bool>(chat->Tip) || ++frames > 150; });
    }
    ASSERT_TRUE(chat->Tip) << "the item tip";
    Frames(5);
    Screenshot("chat_3_item_tip");
    // The tip's frame lies whole on the 800 x 480 screen, and its picture shows the icon or nothing:
    // no blank square while the icon is on its way.
    ASSERT_TRUE(chat->TipPanel);
    const ItemTipPanel& tip = *chat->TipPanel;
    for (const auto& piece : {tip.Centre, tip.TopEdge, tip.BottomEdge, tip.LeftEdge, tip.RightEdge}) {
        ASSERT_TRUE(piece);
        engine::Vector2 min, max;
        piece->LocalCorners(min, max);
        const engine::Vector3 a = UiCamera()->WorldToScreenPoint(piece->transform()->TransformPoint({min.x, min.y, 0}));
        const engine::Vector3 b = UiCamera()->WorldToScreenPoint(piece->transform()->TransformPoint({max.x, max.y, 0}));
        constexpr float slack = 0.5f;  // rounding of the camera's sums
        EXPECT_TRUE(std::min(a.x, b.x) >= -slack && std::max(a.x, b.x) <= 800 + slack && std::min(a.y, b.y) >= -slack &&
                    std::max(a.y, b.y) <= 480 + slack)
            << piece->gameObject()->name() << " off the screen: " << std::min(a.x, b.x) << ".." << std::max(a.x, b.x) << " x "
            << std::min(a.y, b.y) << ".." << std::max(a.y, b.y);
    }
    // What draws of the tip lies inside its frame, and the tip names the goods and shows a close button.
    auto onScreen = [&](const UIWidget& w) {
        engine::Vector2 min, max;
        w.LocalCorners(min, max);
        const engine::Vector3 a = UiCamera()->WorldToScreenPoint(w.transform()->TransformPoint({min.x, min.y, 0}));
        const engine::Vector3 b = UiCamera()->WorldToScreenPoint(w.transform()->TransformPoint({max.x, max.y, 0}));
        return std::array<float, 4>{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    };
    const auto frame = onScreen(*tip.Centre);
    std::string words = "|";
    for (auto& w : tip.gameObject()->GetComponentsInChildren<UIWidget>(false)) {
        if (!w || w.get() == tip.Centre.get() || w->alpha() <= 0) continue;
        if (auto label = dynamic_cast<const UILabel*>(w.get())) {
            if (label->text().empty()) continue;
            words += label->text() + "|";
        }
        const auto at = onScreen(*w);
        constexpr float slack = 2;
        EXPECT_TRUE(at[0] >= frame[0] - slack && at[1] >= frame[1] - slack && at[2] <= frame[2] + slack && at[3] <= frame[3] + slack)
            << w->gameObject()->name() << " draws out of the tip's frame: " << at[0] << ".." << at[2] << " x " << at[1] << ".." << at[3]
            << " against " << frame[0] << ".." << frame[2] << " x " << frame[1] << ".." << frame[3];
    }
    EXPECT_NE(words.find("Lucky charm"), std::string::npos) << words;
    // The words read beside the goods' picture, not over it.
    if (auto text = tip.gameObject()->GetComponentInChildren<UILabel>(true); text && tip.Picture) {
        const auto a = onScreen(*text), b = onScreen(*tip.Picture);
        EXPECT_FALSE(a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3])
            << "the words " << a[0] << ".." << a[2] << " x " << a[1] << ".." << a[3] << " over the picture " << b[0] << ".." << b[2]
            << " x " << b[1] << ".." << b[3];
    }
    EXPECT_NE(words.find("|X|"), std::string::npos) << "a close button a person can see: " << words;
    // The frame fits what it shows: its foot a margin under the lowest of its words and picture (it was
    // a fixed large box), and the picture in its top-left corner, its middle as far in from the corner
    // as the bag's tip has it (it stood centred over the words).
    // (Screen heights count up from the foot: [1] is a box's foot, [3] its top.)
    float lowest = frame[3];
    for (auto& w : tip.gameObject()->GetComponentsInChildren<UIWidget>(false)) {
        if (!w || w.get() == tip.Centre.get() || w.get() == tip.SecondBackground.get() || w->alpha() <= 0) continue;
        if (auto label = dynamic_cast<const UILabel*>(w.get()); label && label->text().empty()) continue;
        lowest = std::min(lowest, onScreen(*w)[1]);
    }
    const float pixelsPerUnit = (frame[2] - frame[0]) / static_cast<float>(tip.Width);
    EXPECT_LE(lowest - frame[1], 30 * pixelsPerUnit + 2) << "the frame runs " << lowest - frame[1] << " px under what it shows";
    ASSERT_TRUE(tip.Picture);
    const auto picture = onScreen(*tip.Picture);
    const float inset = ItemTipPanel::PictureInset * pixelsPerUnit;
    EXPECT_NEAR((picture[0] + picture[2]) / 2 - frame[0], inset, 3) << "the picture's middle across";
    EXPECT_NEAR(frame[3] - (picture[1] + picture[3]) / 2, inset, 3) << "the picture's middle down";
    ASSERT_TRUE(tip.Picture);
    if (tip.Picture->gameObject()->activeInHierarchy()) {
        EXPECT_TRUE(tip.Picture->mainTexture()) << "the tip's picture is drawn blank";
    }

    // The tip and the player menu stand over the window's lines, tabs and field: a press beside them
    // only puts them away (it went on to what lay there: the field took the keys); the next one acts.
    ASSERT_TRUE(chat->Input);
    const auto farthestTab = [&](const engine::GameObject& shown) {
        engine::GameObject* far = nullptr;
        float most = -1;
        for (const auto& tab : chat->TabButtons) {
            if (!tab || !tab->activeInHierarchy() || tab == chat->TabButtons[static_cast<size_t>(chat->ViewTab)]) continue;
            const engine::Vector3 a = tab->transform()->position(), b = shown.transform()->position();
            const float d = (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
            if (d > most) most = d, far = tab.get();
        }
        return far;
    };
    struct Over {
        const char* what;
        std::function<engine::GameObject*()> open;
    };
    const Over overs[] = {
        {"the item tip",
         [&] {
             for (int attempt = 0; attempt < 5 && !chat->Tip; ++attempt) {
                 Tap(*itemPart);
                 int frames = 0;
                 RunUntil([&] { return static_cast<bool>(chat->Tip) || ++frames > 150; });
             }
             return chat->Tip.get();
         }},
        {"the player menu",
         [&]() -> engine::GameObject* {
             // A whisper of the player's own to Brina: a press on her name opens the menu.
             chat->AddOwnMessage(0, "See you at the well", "Brina");
             engine::Ref<engine::GameObject> name;
             RunUntil([&] {
                 for (const MessObj& line : chat->Lines)
                     if (line.Line)
                         for (engine::Transform* part : line.Line->transform()->children())
                             if (auto link = part->gameObject()->GetComponent<HtmlLinkText>(); link && link->Link == "name:event_name_Brina")
                                 name = engine::Ref<engine::GameObject>(part->gameObject());
                 return static_cast<bool>(name);
             });
             if (!name) return nullptr;
             Frames(5);
             Tap(*name);
             RunUntil([&] { return static_cast<bool>(chat->PlayerMenu); });
             return chat->PlayerMenu.get();
         }},
    };
    struct Beside {
        const char* where;
        std::function<engine::GameObject*(const engine::GameObject&)> at;
    };
    const Beside besides[] = {{"on a tab", farthestTab}, {"on the field", [&](const engine::GameObject&) { return chat->Input->gameObject(); }}};
    for (const Over& o : overs)
        for (const Beside& b : besides) {
            SCOPED_TRACE(std::string(o.what) + ", pressed " + b.where);
            engine::GameObject* shown = o.open();
            ASSERT_TRUE(shown) << "it comes up";
            Frames(5);
            // Its words read at their size (the menu's stood 140 times as wide, a white blur), and what
            // lies under the press beside it is the tab or the field (its buttons' boxes took the screen).
            for (const auto& label : shown->GetComponentsInChildren<UILabel>(false)) {
                if (label->text().empty()) continue;
                const auto box = onScreen(*label);
                const float rows = static_cast<float>(std::max(1, label->lineCount()));
                EXPECT_TRUE(box[2] - box[0] < 400 && (box[3] - box[1]) / rows < 40)
                    << "\"" << label->text() << "\" drawn " << box[2] - box[0] << " x " << box[3] - box[1] << " px in " << rows << " rows";
            }
            if (&b == &besides[0]) Screenshot(std::string("chat_4_over_") + (shown == chat->Tip.get() ? "tip" : "menu"));
            engine::GameObject* target = b.at(*shown);
            ASSERT_TRUE(target);
            const engine::Vector3 at = UiCamera()->WorldToScreenPoint(target->transform()->position());
            UICamera::Hit hit;
            ASSERT_TRUE(UICamera::Raycast({at.x, at.y}, hit));
            EXPECT_EQ(hit.object.get(), target) << hit.object->name() << " of " << hit.object->transform()->root()->gameObject()->name()
                                                << " takes the press at " << at.x << "," << at.y;
            const int32_t viewed = chat->ViewTab;
            Tap(*target);
            Frames(10);
            EXPECT_FALSE(chat->Tip || chat->PlayerMenu) << "the press beside it puts it away";
            EXPECT_EQ(chat->ViewTab, viewed) << "the press beside it turned the tab behind";
            EXPECT_FALSE(chat->Input->selected()) << "the press beside it gave the field the keys";
            if (chat->Input->selected()) chat->Input->OnSelect(false);
        }
    // With nothing over the window the same presses act.
    const int32_t viewed = chat->ViewTab;
    engine::GameObject* tab = farthestTab(*chat->Input->gameObject());
    ASSERT_TRUE(tab);
    Tap(*tab);
    Frames(10);
    EXPECT_NE(chat->ViewTab, viewed) << "the tab turns";
    Tap(*chat->Input->gameObject());
    Frames(10);
    EXPECT_TRUE(chat->Input->selected()) << "the field takes the keys";
}

}  // namespace
