// The item preview window (window 7): the record text and its flags code, the two views and their
// actions, the hint, the sparkle, the item list, the totals and the pop-up's requests at the local peer.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "core/DirectionUtil.h"
#include "data/ResourceLoader.h"
#include "platform/render/backend/Image.h"
#include "platform/ui/UISprite.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollPanel.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterStatRecord.h"
#include "tests/party/PartyFixture.h"
#include "tests/support/ui/TipPictureCheck.h"
#include "windows/party/ItemPreviewWindow.h"
#include "platform/ui/UITexture.h"
#include "windows/widgets/AvatarPreview.h"
#include "windows/widgets/IconCell.h"

namespace {

// A record text: 60 '_' fields (the given ones set, the others "0"), then '?' and the flags field.
std::string RecordText(const std::map<int, std::string>& fields, const std::string& flags) {
    std::string text;
    for (int i = 0; i < 60; ++i) {
        auto found = fields.find(i);
        text += (i ? "_" : "") + (found != fields.end() ? found->second : std::string("0"));
    }
    return text + "?" + flags;
}

EnvelopeData Command(int32_t code, int32_t sub, const std::string& text) { return uitest::PanelText(code, sub, text); }

class ItemPreviewTest : public partytest::PeerTest {
protected:
    engine::Ref<ItemPreviewWindow> Open() {
        Post(0x0E00);
        if (!OpenWithin(7, 40)) return {};
        Step();
        return manager->WindowObject(7)->GetComponent<ItemPreviewWindow>();
    }
    // The window's text commands the peer recorded, by their action (third text).
    std::vector<std::string> Actions() {
        std::vector<std::string> out;
        for (const auto& r : SentOf(0x3404))
            if (r.Text(0) == ItemPreviewWindow::CommandWord) out.push_back(r.Text(2));
        return out;
    }
    std::vector<std::string> ActionsAfterFence() {
        EXPECT_TRUE(Fence());
        return Actions();
    }
    void AddGoods(int32_t id, const std::string& name, std::initializer_list<std::pair<int, int32_t>> values = {}) {
        sessiontest::PutGoods(*live, id, [&](InterGoodsTemplate& goods) {
            goods.Name = name;
            for (auto [which, v] : values) {
                switch (which) {
                    case 12: goods.RangeLow1 = v; break;
                    case 13: goods.RangeHigh1 = v; break;
                    case 16: goods.RangeLow3 = v; break;
                    case 17: goods.RangeHigh3 = v; break;
                    case 40: goods.PlainValue1 = v; break;
                    default: break;
                }
            }
        });
    }
    // An icon file in the image cache (the cache folder of this test).
    void CacheIcon(int32_t icon) {
        ResourceLoader::CacheDirectory = (folder.path() / "cache").string();
        ManagerTest::CacheIcon(icon, 0xC85A3CFF);
    }
    void TearDown() override {
        ResourceLoader::CacheDirectory.clear();
        PeerTest::TearDown();
    }
    void AddRecord(int32_t position, int32_t goodsId) { sessiontest::PutRecord(*live, position, goodsId); }
    // A charm in the list (position 3) and a worn helm (position -40), the item view shown.
    engine::Ref<ItemPreviewWindow> OpenItemViewWithCharmAndHelm() {
        AddGoods(150001, "Charm");
        AddGoods(50, "Helm");
        AddRecord(3, 150001);
        AddRecord(-40, 50);
        auto w = Open();
        if (w) w->ShowItemView();
        return w;
    }
};

TEST(ItemPreviewFlags, TheTwoLowestBitsMakeTheCode) {
    const std::pair<const char*, int> cases[] = {{"0", 0}, {"1", 2}, {"2", 1}, {"3", 3}, {"10", 0}, {"f", 3}, {"zz", 0}};
    for (auto [field, code] : cases) EXPECT_EQ(ItemPreviewWindow::FlagsCode(field), code) << field;
}

TEST_F(ItemPreviewTest, RecordTextsThroughTheManagerAndTheFlagsCode) {
    auto w = Open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(Arrived(0x3404));
    EXPECT_EQ(Actions(), (std::vector<std::string>{std::string(ItemPreviewWindow::ActionAttributeView)}));
    EXPECT_EQ(w->viewMode, 0);
    // An attribute record (code 2) fills the fields and switches to view 1 once.
    Queue(0x0D00, Command(5, 1, RecordText({{22, "Sword"}, {23, "Lv 3"}, {24, "12"}, {28, "Rank.4"}, {31, "x"}}, "1")));
    Step();
    EXPECT_EQ(w->viewMode, 1);
    EXPECT_EQ(w->field22Label->text(), "Sword");
    EXPECT_EQ(w->field24Label->text(), "12");
    EXPECT_EQ(w->field28Label->text(), "4");
    EXPECT_EQ(w->recordFields.size(), 60u);
    // A refresh code (1 or 3) changes only the record and its pieces.
    Queue(0x0D00, Command(5, 1, RecordText({{22, "Axe"}}, "2")));
    Step();
    EXPECT_EQ(w->field22Label->text(), "Sword");
    EXPECT_EQ(w->recordText.substr(0, 20), RecordText({{22, "Axe"}}, "2").substr(0, 20));
    // Without a flags field only the record text changes.
    w->ApplyFlagsText("a_b_c");
    EXPECT_EQ(w->recordText, "a_b_c");
    EXPECT_EQ(w->flagParts.size(), 60u);
    // Field 32 comes by sub-kind 3.
    Queue(0x0D00, Command(5, 3, RecordText({{32, "Thirty-two"}}, "0")));
    Step();
    EXPECT_EQ(w->field32Label->text(), "Thirty-two");
    EXPECT_EQ(ActionsAfterFence().size(), 2u);  // the opening one and view 1's
}

// The header names the record's grade in words: a grade number as "Grade 3", a grade's name as
// "Silver grade"; a grade field with nothing before its dot leaves the header as it was; a switch into
// the attribute view names the player's profession.
TEST_F(ItemPreviewTest, TheHeaderNamesTheGradeInWords) {
    Player()->PlayerClassCode = 101;
    auto w = Open();
    ASSERT_TRUE(w);
    // The first record switches into the attribute view.
    Queue(0x0D00, Command(5, 1, RecordText({{28, "2.9"}}, "1")));
    Step();
    EXPECT_EQ(w->headerLabel->text(), "Mage");
    struct Case {
        const char* field;
        const char* header;
    };
    const Case cases[] = {{"3.9", "Grade 3"},         {"12.4", "Grade 12"}, {"Silver.4", "Silver grade"},
                          {".4", "Silver grade"},     {" 7 .2", "Grade 7"}, {"Gold", "Gold grade"}};
    for (const Case& c : cases) {
        Queue(0x0D00, Command(5, 1, RecordText({{28, c.field}}, "1")));
        Step();
        EXPECT_EQ(w->headerLabel->text(), c.header) << "'" << c.field << "'";
    }
    w->ShowItemView();
    w->ShowAttributeView();
    EXPECT_EQ(w->headerLabel->text(), "Mage");
}

TEST_F(ItemPreviewTest, TabsSendTheirActionOnce) {
    auto w = Open();
    ASSERT_TRUE(w);
    w->ShowAttributeView();
    w->ShowAttributeView();
    w->ShowItemView();
    w->ShowItemView();
    w->ShowAttributeView();
    const std::string a(ItemPreviewWindow::ActionAttributeView), i(ItemPreviewWindow::ActionItemView);
    EXPECT_EQ(ActionsAfterFence(), (std::vector<std::string>{a, a, i, a}));
    EXPECT_TRUE(w->attributeViewRoot->activeSelf());
    EXPECT_FALSE(w->itemViewRoot->activeSelf());
    EXPECT_EQ(w->attributeTabSprite->spriteName(), ItemPreviewWindow::ActiveTabSprite);
    EXPECT_EQ(w->attributeTabSprite->transform()->localScale().y, 50);
    EXPECT_EQ(w->itemTabSprite->transform()->localScale().y, 39);
}

TEST_F(ItemPreviewTest, TheHintGoesToTheFirstLowestValue) {
    struct Case {
        const char* what;
        std::array<const char*, 5> values;
        bool shown;
        engine::Vector3 start;
        int32_t profession = 100;
    };
    const Case cases[] = {
        {"a tie goes to the earlier value", {"5", "3", "3", "8", "9"}, true, {-179.3f, 87.6f, 0}},
        {"the first value not below 10", {"12", "1", "2", "3", "4"}, false, {}},
        {"no numbers count as 0", {"x", "y", "z", "w", "v"}, true, {37.67f, -113.79f, 0}},
        {"the fifth value", {"9", "8", "7", "6", "2"}, true, {474.8f, -113.5f, 0}},
        // A profession without a range of its own shows no fifth value, and the arrow points at none.
        {"no fifth value shown", {"9", "8", "7", "6", "2"}, true, {-398.9f, -114.4f, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player()->PlayerClassCode = c.profession;
        auto w = Open();
        ASSERT_TRUE(w);
        w->ApplyFlagsText(RecordText({{24, c.values[0]}, {25, c.values[1]}, {26, c.values[2]}, {27, c.values[3]},
                                      {28, std::string("Rank.") + c.values[4]}},
                                     "1"));
        EXPECT_EQ(w->hintArrow->activeSelf(), c.shown);
        if (c.shown) {
            // The arrow bobs from its start towards the end: x stays, y lies between them.
            const engine::Vector3 p = w->hintArrow->transform()->localPosition();
            EXPECT_NEAR(p.x, c.start.x, 0.01);
            EXPECT_NEAR(p.y, c.start.y, 30);
        }
        Post(0x0E01);
        Step();
    }
}

TEST_F(ItemPreviewTest, APickSendsItsActionAndOnlyAChangedValueSparkles) {
    auto w = Open();
    ASSERT_TRUE(w);
    std::vector<engine::Ref<engine::ParticleSystem>> sparkles;
    for (auto& effect : w->choiceEffects) {
        auto p = effect->AddComponent<engine::ParticleSystem>();
        p->playOnAwake = false;
        p->Stop();
        sparkles.push_back(p);
    }
    w->ApplyFlagsText(RecordText({{24, "5"}, {45, "10"}, {33, "70"}}, "1"));
    w->OnConfirmChoice();  // no choice yet: a notice and nothing sent
    EXPECT_TRUE(Noticed(ItemPreviewWindow::NoChoiceNotice));
    w->OnChoice(3);
    EXPECT_TRUE(w->choicePanel->activeSelf());
    EXPECT_EQ(w->choicePanel->transform()->localPosition().x, -206);
    EXPECT_TRUE(w->choiceMarkers[0]->activeSelf());
    EXPECT_FALSE(w->choiceMarkers[2]->activeSelf());
    // The first value shown for the choice never sparkles, nor does the same value again.
    w->ApplyFlagsText(RecordText({{45, "10"}, {46, "a"}}, "1"));
    EXPECT_EQ(w->choiceValueLabel->text(), "10");
    EXPECT_EQ(w->choiceFieldLabelA->text(), "a");
    w->ApplyFlagsText(RecordText({{45, "10"}}, "1"));
    EXPECT_FALSE(sparkles[0]->isPlaying());
    w->ApplyFlagsText(RecordText({{45, "11"}}, "1"));
    EXPECT_TRUE(sparkles[0]->isPlaying());
    // The first record after another pick does not sparkle, though it differs from choice 3's value.
    w->OnChoice(5);
    w->ApplyFlagsText(RecordText({{33, "99"}}, "1"));
    EXPECT_FALSE(sparkles[2]->isPlaying());
    EXPECT_EQ(w->choiceValueLabel->text(), "99");
    // The bottom hint follows a pick and the lowest-value hint is off from then on.
    Step(0.05);
    EXPECT_FALSE(w->hintEnabled);
    EXPECT_NEAR(w->hintArrow->transform()->localPosition().x, 38, 0.01);
    w->OnConfirmChoice();
    const std::string c3(ItemPreviewWindow::ActionChoice[0]), c5(ItemPreviewWindow::ActionChoice[2]);
    const auto actions = ActionsAfterFence();
    ASSERT_GE(actions.size(), 3u);
    EXPECT_EQ((std::vector<std::string>(actions.end() - 3, actions.end())),
              (std::vector<std::string>{c3, c5, std::string(ItemPreviewWindow::ActionConfirmChoice)}));
}

TEST_F(ItemPreviewTest, TheConfirmationPanel) {
    auto w = Open();
    ASSERT_TRUE(w);
    Player()->CurrencyC = 42;
    Queue(0x0D00, Command(5, 4, "Defence#Critical#Raise it now?rest"));
    Step();
    ASSERT_TRUE(w->confirmPanel->activeSelf());
    EXPECT_EQ(w->confirmTitleLabel->text(), std::string(ItemPreviewWindow::ConfirmTitlePrefix) + "Defence" +
                                                std::string(ItemPreviewWindow::ConfirmTitleSuffix));
    EXPECT_EQ(w->confirmBodyLabel->text(), "Raise it now");
    EXPECT_NE(w->confirmValueLabel->text().find("42"), std::string::npos);
    EXPECT_EQ(w->confirmSprite->spriteName(), ItemPreviewWindow::ChoiceSprites[0]);  // choice 5 is the table's first
    w->OnConfirmPanelOk();
    EXPECT_FALSE(w->confirmPanel->activeSelf());
    w->ShowConfirmPanel(std::string(ItemPreviewWindow::ReplyTexts[1]));
    EXPECT_TRUE(Noticed(ItemPreviewWindow::ReplyNotices[1]));
    EXPECT_FALSE(w->confirmPanel->activeSelf());
    EXPECT_EQ(ActionsAfterFence().back(), ItemPreviewWindow::ActionConfirmPanel);
}

TEST_F(ItemPreviewTest, EightListGoodsScrollAndTheSlotsShowTheWornGoods) {
    AddGoods(150001, "Charm");
    AddGoods(50, "Helm");
    for (int32_t p = 0; p < 7; ++p) AddRecord(p, 150001);
    AddRecord(100, 150001);  // beyond the bag: not listed
    AddRecord(-1, 150001);
    AddRecord(20, 50);       // outside the id range
    AddRecord(-48, 50);
    AddRecord(-36, 50);      // counted in the totals only
    auto w = Open();
    ASSERT_TRUE(w);
    w->ShowItemView();
    EXPECT_EQ(w->entryObjects.size(), 7u);
    auto scroll = w->listRoot->GetComponent<UIScrollPanel>();
    EXPECT_FALSE(scroll->enabled());
    EXPECT_TRUE(w->slots[0]->gameObject()->activeSelf());
    EXPECT_FALSE(w->slots[1]->gameObject()->activeSelf());
    EXPECT_FALSE(w->spareSlot->gameObject()->activeSelf());
    EXPECT_EQ(w->shownRecords.size(), 8u);
    // An eighth goods arrives at bag position 7; the change of a shown position rebuilds the view.
    AddRecord(7, 150001);
    w->OnBagPositionChanged(6);
    ASSERT_EQ(w->entryObjects.size(), 8u);
    EXPECT_EQ(w->entryObjects[7]->transform()->localPosition().y, -525);
    EXPECT_TRUE(scroll->enabled());
    // The same goods at two positions gives two entries with the goods' name.
    auto name = w->entryObjects[3]->transform()->Find("Name")->gameObject()->GetComponent<UILabel>();
    EXPECT_EQ(name->text(), "Charm");
    // A position that is not shown changes nothing.
    w->OnBagPositionChanged(55);
    EXPECT_EQ(w->entryObjects.size(), 8u);
}

TEST_F(ItemPreviewTest, TotalsAddTheRecordPiecesOfTheProfession) {
    Player()->PlayerClassCode = 100;
    AddGoods(50, "Helm", {{16, 3}, {17, 4}, {12, 1}, {40, 7}});
    AddGoods(60, "Ring", {{16, 10}, {17, 20}});
    AddRecord(-48, 50);
    AddRecord(-36, 60);  // a worn position the view does not show still counts
    AddRecord(5, 60);    // a bag position does not
    AddRecord(-46, 999); // no definition: nothing
    auto w = Open();
    ASSERT_TRUE(w);
    w->RefreshTotals();
    const std::string sep(ItemPreviewWindow::TotalSeparator);
    EXPECT_EQ(w->totalLabels[0]->text(), "13" + sep + "24");
    EXPECT_EQ(w->totalLabels[3]->text(), "1" + sep + "0");
    EXPECT_EQ(w->totalLabels[5]->text(), std::string(ItemPreviewWindow::TotalPrefix) + "7");
    // Piece 52 is 5 and piece 46 no number: 5 more on both sums of the profession's pair.
    std::map<int, std::string> pieces;
    for (int i = 0; i < 60; ++i) pieces[i] = "0";
    pieces[52] = "5";
    pieces[46] = "many";
    pieces[42] = "2";
    pieces[34] = "1";
    w->ApplyFlagsText(RecordText(pieces, "2"));
    EXPECT_EQ(w->totalLabels[0]->text(), "18" + sep + "29");
    EXPECT_EQ(w->totalLabels[1]->text(), "0" + sep + "0");
    EXPECT_EQ(w->totalLabels[3]->text(), "3" + sep + "2");
    EXPECT_EQ(w->totalLabels[5]->text(), std::string(ItemPreviewWindow::TotalPrefix) + "8");
    // Fewer than 53 pieces: the labels keep their texts.
    w->ApplyFlagsText("1_2_3?2");
    EXPECT_EQ(w->totalLabels[0]->text(), "18" + sep + "29");
}

// The goods pop-up beside a list goods and beside a worn one shows the picture inside its frame, clear
// of its edge, its quality frame on it and the words beside it (both stood across the frame's corner).
TEST_F(ItemPreviewTest, ThePopupsPictureStandsInsideItsFrame) {
    auto w = OpenItemViewWithCharmAndHelm();
    ASSERT_TRUE(w);
    for (int32_t position : {3, -40}) {
        SCOPED_TRACE(position);
        w->ShowItemDetail(position);
        Frames(6);
        ASSERT_TRUE(w->detailPopup && w->detailPopup->MainFrame);
        ASSERT_TRUE(w->detailPopup->gameObject()->activeSelf());
        EXPECT_EQ(ui::testing::TipPictureFaults(*w->detailPopup->MainFrame), "");
    }
}

// The pop-up is drawn only where it stands once laid out, from its first opening on: on no frame
// before is any of it in sight (the first opening showed it where the layout had left it).
TEST_F(ItemPreviewTest, ThePopupShowsOnlyOnceLaidOut) {
    auto w = OpenItemViewWithCharmAndHelm();
    ASSERT_TRUE(w && w->detailPopup && w->detailPopup->MainFrame && w->detailPopup->MainFrame->Centre && w->detailPopup->MainHolderPanel);
    for (int32_t position : {3, -40}) {
        SCOPED_TRACE(position);
        AvatarPreview& popup = *w->detailPopup;
        w->ShowItemDetail(position);
        std::vector<engine::Vector3> seen;
        for (int i = 0; i < 20; ++i) {
            if (popup.MainHolderPanel->alpha() > 0) seen.push_back(popup.MainFrame->Centre->position());
            Step();
        }
        ASSERT_GE(popup.MainHolderPanel->alpha(), 0.99f) << "the pop-up never showed";
        const engine::Vector3 stands = popup.MainFrame->Centre->position();
        for (const engine::Vector3& at : seen)
            EXPECT_TRUE(std::fabs(at.x - stands.x) < 1e-4f && std::fabs(at.y - stands.y) < 1e-4f)
                << "shown at " << at.x << "," << at.y << " before it stood at " << stands.x << "," << stands.y;
        w->ClosePopup();
        Step();
    }
}

TEST_F(ItemPreviewTest, ThePopupUsesOrCommandsTheGoodsAtThePeer) {
    auto w = OpenItemViewWithCharmAndHelm();
    ASSERT_TRUE(w);
    // A list goods: the pop-up sits beside its entry, inside the list.
    w->ShowItemDetail(3);
    ASSERT_TRUE(w->detailPopup->gameObject()->activeSelf());
    EXPECT_TRUE(w->detailListMark->activeSelf());
    EXPECT_FALSE(w->detailSlotMark->activeSelf());
    EXPECT_NE(w->detailPopup->MainLabel->text().find("Charm"), std::string::npos) << w->detailPopup->MainLabel->text();
    const engine::Vector3 list = w->listRoot->transform()->localPosition();
    const engine::Vector3 icon = w->iconWidgets[3]->transform()->localPosition();
    EXPECT_NEAR(w->detailPopup->transform()->localPosition().x, icon.x + list.x + 177, 0.01);
    EXPECT_NEAR(w->detailPopup->transform()->localPosition().y, icon.y + list.y - 107, 0.01);
    w->OnUseItem();
    ASSERT_TRUE(Arrived(0x3600));
    EXPECT_EQ(SentOf(0x3600).back().Number(0), 3);
    EXPECT_EQ(SentOf(0x3600).back().Number(1), 150001);
    // A worn goods.
    w->ShowItemDetail(-40);
    EXPECT_TRUE(w->detailSlotMark->activeSelf());
    const engine::Vector3 slot = w->slots[5]->transform()->localPosition();
    EXPECT_NEAR(w->detailPopup->transform()->localPosition().x, slot.x + 177, 0.01);
    w->OnItemCommand();
    ASSERT_TRUE(Arrived(0x3610));
    EXPECT_EQ(SentOf(0x3610).back().Number(0), -40);
    // An unknown position opens nothing.
    w->ClosePopup();
    w->ShowItemDetail(77);
    EXPECT_FALSE(w->detailPopup->gameObject()->activeSelf());
}

TEST_F(ItemPreviewTest, TheSecondReleaseClosesThePopupUnlessItIsKept) {
    AddGoods(150001, "Charm");
    AddRecord(3, 150001);
    auto w = Open();
    ASSERT_TRUE(w);
    w->ShowItemView();
    auto release = [&] {
        engine.input().PressMouse(0);
        Step();
        engine.input().ReleaseMouse(0);
        Step();
    };
    w->ShowItemDetail(3);
    release();  // the release that ends the opening click only arms it
    EXPECT_TRUE(w->detailPopup->gameObject()->activeSelf());
    w->KeepPopupOpen();
    release();  // a button inside the pop-up: kept once
    EXPECT_TRUE(w->detailPopup->gameObject()->activeSelf());
    release();
    EXPECT_FALSE(w->detailPopup->gameObject()->activeSelf());
}

TEST_F(ItemPreviewTest, TheFramesStepOncePerFifthOfASecond) {
    auto w = Open();
    ASSERT_TRUE(w);
    w->animTimer = 0;
    w->animFrame = 1;
    std::vector<int32_t> frames;
    for (int i = 0; i < 5; ++i) {
        Step(0.21);
        frames.push_back(w->animFrame);
    }
    EXPECT_EQ(frames, (std::vector<int32_t>{2, 3, 4, 1, 2}));
    Step(1.0);  // a long frame advances one step only
    EXPECT_EQ(w->animFrame, 3);
    EXPECT_EQ(w->frameSpriteA->spriteName(), std::string(ItemPreviewWindow::FrameSpritePrefix) + "3");
}

TEST_F(ItemPreviewTest, IconsComeWhenTheCacheHasThemAndOnePositionIsRefreshed) {
    AddGoods(150001, "Charm");
    AddGoods(50, "Helm");
    {
        auto table = live->GetGoodsTemplates();
        std::lock_guard lock(table->Monitor());
        table->Get(50)->IconId = 501;
    }
    AddRecord(2, 150001);
    AddRecord(-42, 50);
    auto w = Open();
    ASSERT_TRUE(w);
    w->ShowItemView();
    ASSERT_TRUE(w->iconWidgets[-42]);
    EXPECT_FALSE(w->iconWidgets[-42]->material());
    CacheIcon(501);
    w->OnIconReady("icons/" + NumberFormat::ZeroPad(501) + ".png");
    EXPECT_TRUE(w->iconWidgets[-42]->material());
    // The worn goods leaves its slot: one position is refreshed, the list stays.
    {
        std::lock_guard lock(Player()->Monitor());
        Player()->BagItems.Remove(-42);
    }
    w->RefreshPosition(-42);
    EXPECT_EQ(w->iconWidgets.count(-42), 0u);
    EXPECT_EQ(w->entryObjects.size(), 1u);
    EXPECT_EQ(w->shownRecords.size(), 1u);
}

}  // namespace
