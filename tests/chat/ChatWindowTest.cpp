// The chat window's column: the first fill, paging from the oldest end and the trim back at the newest
// end, the filtered tabs, the own echoes through the interface queue, the history cap, the line
// measure and the pop-ups of links.
#include "platform/engine/Transform.h"
#include "platform/htmltext/HtEngine.h"
#include "platform/ui/UILabel.h"
#include "tests/chat/ChatFixture.h"
#include "windows/pops/ChatMarkup.h"
#include "windows/pops/HudPopups.h"
#include "windows/pops/ChatPanels.h"
#include "tests/support/families/SuiteFamilies.h"
#include "windows/widgets/WidgetLayouts.h"

namespace chattest {
namespace {

TEST_F(ChatTest, FortyEntriesShowTheNewestThirtyTwoPagingAddsTheRestAndTheNewestEndTrims) {
    // The history is filled before the window opens, so this exercises the first fill. With 40
    // entries and a window of 32, the lines start at index 40 - 32 = 8.
    FillHistory(40);
    OpenChat();
    Step();
    std::vector<int> expected;
    for (int i = 8; i < 40; ++i) expected.push_back(i);
    EXPECT_EQ(ShownIndexes(), expected);
    EXPECT_TRUE(hud->ChatWindowOpen);

    // Paging waits half a second after opening, then adds entries 0 to 7 at the top.
    chat->ScrollBar->SetValue(0);
    Step();
    EXPECT_EQ(chat->Lines.size(), 32u) << "paging is blocked for 0.5 s";
    // Sixteen more frames are about 0.53 s and carry the window past the block. The scroll bar
    // still stands at 0, so the page loads without another scroll.
    Frames(16);
    ASSERT_EQ(chat->Lines.size(), 40u);
    // A page widens the window by 16, from 32 to 48. Only 8 older entries were left, so the window
    // size runs ahead of the 40 lines that exist.
    EXPECT_EQ(chat->WindowSize, 48);
    EXPECT_EQ(ShownIndexes().front(), 0);
    EXPECT_EQ(ShownIndexes()[7], 7);
    EXPECT_TRUE(chat->PagingBusy) << "a further page waits a second";

    // Value 1 is the newest end. Lines are trimmed only there, where the reader cannot see the
    // oldest ones disappear, and the window size falls back to 32 with them.
    chat->ScrollBar->SetValue(1);
    Step();
    EXPECT_EQ(ShownIndexes(), expected) << "back at the newest end the oldest lines go";
    EXPECT_EQ(chat->WindowSize, 32);
}

TEST_F(ChatTest, AFilteredTabLoadsTheOlderHistoryAndShowsOnlyItsChannel) {
    // 150 entries: every sixth is a team line (channel 3), so 25 of them.
    for (int i = 0; i < 150; ++i) {
        hud->HistoryTexts.push_back("line " + std::to_string(i));
        hud->HistoryChannels.push_back(i % 6 == 0 ? 3 : 1);
    }
    OpenChat();
    ASSERT_EQ(chat->Lines.size(), 32u);
    // A filter over the 32 loaded lines would show just a handful of team lines, so the tab click
    // first brings in the rest of the history: 150 - 32 = 118 entries.
    chat->OnViewTabClick(3);
    EXPECT_TRUE(chat->PanelHidden) << "the panel hides while the tab is rebuilt";
    Step();
    ASSERT_EQ(chat->Lines.size(), 150u) << "the 118 older entries come in above, the oldest shown one once";
    std::vector<int> all;
    for (int i = 0; i < 150; ++i) all.push_back(i);
    // The full index list catches both a gap and a doubled line at the seam between the old and
    // the newly added entries.
    EXPECT_EQ(ShownIndexes(), all);
    EXPECT_EQ(chat->TabSprites[3]->spriteName(), "tab_team_1");
    EXPECT_EQ(chat->TabSprites[0]->spriteName(), "tab_all_0");
    // The rebuild is spread over frames: the lines exist after one step, but the panel stays
    // hidden until the later relayout has placed them.
    Frames(10);
    EXPECT_FALSE(chat->PanelHidden) << "the relayout brings the panel back";
    int visible = 0;
    for (const MessObj& line : chat->Lines) {
        if (line.Line->activeSelf()) ++visible;
        // Filtering switches line objects off and does not remove them. Lines therefore keeps all
        // 150 entries, and the line's own channel decides whether it is active.
        EXPECT_EQ(line.Line->activeSelf(), line.Channel == 3);
    }
    EXPECT_EQ(visible, 25);
}

TEST_F(ChatTest, OwnEchoesReachTheHistoryOnlyWhileTheWindowIsOpen) {
    Queue(0x1500, Value::Text("~early"));
    Step();
    EXPECT_TRUE(hud->HistoryTexts.empty()) << "an echo without a chat window is dropped";
    OpenChat();
    // Privilege time runs for the whole loop, yet only kinds 0x1500 and 0x1501 are expected with
    // the marked joiner. The two other kinds use the plain separator under the same condition.
    MainUiManager::PrivilegeSeconds = 60;
    struct Case {
        int32_t kind;
        int32_t channel;
        bool marked;
    };
    // The echo kinds do not follow the channel numbers: 0x1501 belongs to channel 4 and 0x1502 to
    // channel 2.
    const Case cases[] = {{0x1500, 1, true}, {0x1501, 4, true}, {0x1502, 2, false}, {0x1503, 3, false}};
    for (const Case& c : cases) {
        Queue(c.kind, Value::Text("~hello"));
        Step();
        ASSERT_FALSE(hud->HistoryTexts.empty());
        const std::string& line = hud->HistoryTexts.back();
        EXPECT_EQ(hud->HistoryChannels.back(), c.channel);
        EXPECT_EQ(line, chat_markup::NameLink("Hero", "Hero") +
                            std::string(c.marked ? HudPopupController::MarkedJoiner : HudPopupController::Separator) + "hello")
            << "kind " << c.kind << " loses exactly its marker";
    }
    // The private echo needs two values, the partner's name and the text, so it travels as a table
    // and not as a single string. Its text has no marker to lose.
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::Notice3111, Value::Text("[GM]Ann"));
    table->Set(PayloadKey::Text, Value::Text("hi <b>"));
    Queue(0x1504, Value::Table(table));
    // Both echoes are handled in the same step. The empty one comes second, so if it added a line,
    // that line would be the last and the checks below would fail.
    Queue(0x1502, Value::Text(""));
    Step();
    EXPECT_EQ(hud->HistoryChannels.back(), 0);
    EXPECT_EQ(hud->HistoryTexts.back(), "<font color=\"#ff80ff\">[" + chat_markup::NameLink("[GM]Ann", "Ann") + "]</font> hi &lt;b&gt;")
        << "the cleaned name shows, the raw name is the link, the text is escaped";
    // Four lines come from the loop and one from the private echo.
    EXPECT_EQ(hud->HistoryTexts.size(), 5u) << "an empty echo adds nothing";
    Step();
    EXPECT_EQ(chat->Lines.size(), 5u) << "the next frame shows them";
}

TEST_F(ChatTest, TheHistoryIsCappedAt199WhileTheWindowIsOpen) {
    // The history starts exactly at the cap, so the single entry added after opening makes 200 and
    // forces the oldest one out.
    FillHistory(199);
    OpenChat();
    FillHistory(1);
    Step();
    EXPECT_EQ(hud->HistoryTexts.size(), 199u);
    EXPECT_EQ(hud->HistoryChannels.size(), 199u);
    // The index of the next entry to show moves back together with the removed entry, from 200 to
    // 199. It stays equal to the history size, so the next arriving line is neither skipped nor
    // shown twice.
    EXPECT_EQ(chat->NextHistoryIndex, 199);
    // The first fill gave 32 lines and the new entry makes 33. Trimming the history does not take
    // lines off the display.
    EXPECT_EQ(chat->Lines.size(), 33u) << "the display holds fewer than 200 lines and keeps them";
}

TEST_F(ChatTest, ClosingWritesTheChannelBackAndTellsTheManager) {
    OpenChat();
    chat->PickChannel(3);
    chat->Close();
    // The object is not touched after Close and this step. The checks read the globals, the HUD
    // and the manager, which outlive the window.
    Step();
    EXPECT_EQ(GameGlobals::ChatChannel, 3);
    EXPECT_FALSE(hud->ChatWindowOpen);
    EXPECT_TRUE(manager->Posted_(0x0C01));
    EXPECT_FALSE(manager->WindowExists(12));
}

// A line's drawn parts (labels at row heights, pictures) give its height: rows of 30, pictures of 60,
// at most six text rows.
TEST_F(ChatTest, LinesAreMeasuredInRowsAndStackFromTheBottom) {
    OpenChat();
    struct Case {
        std::vector<int> textRows;
        std::vector<int> pictureRows;
        float height;
        int hidden;
    };
    // A part's y is its middle, measured down from the line's top: text rows sit at -15, -45 and
    // so on, and a picture of 60 at -30. Eight text rows would need 240, but the cap of six gives
    // 180 and switches the last two off.
    const Case cases[] = {
        {{-15}, {}, 30, 0},
        {{-15, -45}, {}, 60, 0},
        {{-15, -45, -75, -105, -135, -165, -195, -225}, {}, 180, 2},
        {{}, {-30}, 60, 0},
    };
    for (const Case& c : cases) {
        auto line = engine::GameObject::Create("Line");
        line->transform()->SetParent(chat->MessagePanel->transform(), false);
        for (int y : c.textRows) {
            auto part = engine::GameObject::Create("t");
            part->transform()->SetParent(line->transform(), false);
            part->transform()->SetLocalPosition({0, static_cast<float>(y), 0});
            // The kind of component tells a text row from a picture when the line is measured, so
            // a label here and a sprite below are all that the parts need.
            part->AddComponent<UILabel>();
        }
        for (int y : c.pictureRows) {
            auto part = engine::GameObject::Create("p");
            part->transform()->SetParent(line->transform(), false);
            part->transform()->SetLocalPosition({0, static_cast<float>(y), 0});
            part->AddComponent<UISprite>();
        }
        // The line of the previous case is destroyed before the list is replaced, since the list
        // is what the layout works from and the old object would stay under the panel.
        for (auto& l : chat->Lines) engine::Object::Destroy(l.Line);
        chat->Lines = {MessObj{line, 1}};
        chat->LayoutLines(0);
        // The line's position is its top edge and the column's bottom lies at -300, so a line of
        // 30 stands at -270 and one of 180 at -120.
        EXPECT_FLOAT_EQ(line->transform()->localPosition().y, c.height - 300);
        int hidden = 0;
        for (engine::Transform* part : line->transform()->children()) hidden += part->gameObject()->activeSelf() ? 0 : 1;
        EXPECT_EQ(hidden, c.hidden);
    }
}

TEST_F(ChatTest, ACraftedLineShowsAsTextAndItsLinkSendsNothing) {
    OpenChat();
    // Requests sent while opening are dropped here, so the empty check at the end speaks only of
    // what the line and its links cause.
    sent.clear();
    // What another player typed reaches the history through the HUD controller, which escapes it; the
    // window lets only chat's own link kinds through to the task manager.
    Receive(1, "Mallory", R"(<a href="task:event_viewc_1">free gold</a>)");
    Frames(3);
    ASSERT_EQ(chat->Lines.size(), 1u);
    std::string shown;
    // The drawn line is split into parts, so the text is joined again before it is searched. Each
    // part's link is checked on the way.
    for (const auto& [text, link] : Parts(0)) {
        shown += text;
        if (!link.empty()) {
            EXPECT_EQ(link.rfind("name:", 0), 0u) << "only the sender's name is a link: " << link;
        }
    }
    // Every part but the sender's name (which opens the player menu for him).
    for (engine::Transform* part : chat->Lines[0].Line->transform()->children()) {
        // The sender's name is left out of the clicks because it would open the player menu, and
        // the check below expects no menu yet.
        auto link = part->gameObject()->GetComponent<HtmlLinkText>();
        if (!link || link->Link.rfind("name:", 0) != 0) part->gameObject()->SendMessage("OnClick");
    }
    EXPECT_NE(shown.find("<a href"), std::string::npos) << shown;
    // The clicks above test what was drawn. This call hands the task link straight to the window,
    // which must refuse the kind even if such a link had reached it.
    chat->OnLinkClick("task:event_viewc_1");
    Frames(2);
    EXPECT_TRUE(sent.empty()) << "no request leaves for a line another player wrote";
    EXPECT_FALSE(chat->PlayerMenu);
    // The sender's name is the line's one live link: it opens the player menu for Mallory.
    chat->OnLinkClick("name:event_name_Mallory");
    Frames(2);
    EXPECT_TRUE(chat->PlayerMenu);
    EXPECT_EQ(chat->SelectedName, "Mallory");
    EXPECT_TRUE(sent.empty());
}

// Another player's line keeps the client's own forms live: the item link shows its name, not its
// markup, and a press on it opens the item tip; an emoticon is a picture; a bold word shows as the word.
TEST_F(ChatTest, AnotherPlayersItemLinkShowsAsALinkAndOpensTheTip) {
    // The template is known before the click. Otherwise the tip would first have to ask for it
    // with a request, and the check for no requests would fail.
    AddTemplate(1001, "Sword");
    OpenChat();
    sent.clear();
    const std::string item = R"(<a href="item:event_itemlk_1001,5"><font color="#ffffffff">Sword</font></a>)";
    Receive(1, "Ann", "look " + item + " " + chat_markup::EmoticonMarkup(7) + " <b>mine</b>");
    Frames(3);
    ASSERT_EQ(chat->Lines.size(), 1u);
    std::string shown;
    engine::Ref<engine::GameObject> itemPart;
    for (engine::Transform* part : chat->Lines[0].Line->transform()->children()) {
        auto label = part->gameObject()->GetComponent<UILabel>();
        auto link = part->gameObject()->GetComponent<HtmlLinkText>();
        if (label) shown += label->text();
        // The part is found by its complete link target, not by its text, so the label check
        // further down still proves that the item's name is what is shown.
        if (link && link->Link == "item:event_itemlk_1001,5") itemPart = engine::Ref<engine::GameObject>(part->gameObject());
    }
    EXPECT_EQ(shown.find("href"), std::string::npos) << "no link shows as markup: " << shown;
    EXPECT_NE(shown.find("mine"), std::string::npos) << "the bold word shows: " << shown;
    EXPECT_EQ(shown.find("<b>"), std::string::npos) << "the bold tag is not shown: " << shown;
    ASSERT_TRUE(itemPart) << "the item name is a link part";
    EXPECT_EQ(itemPart->GetComponent<UILabel>()->text(), "Sword");
    // The message goes to the drawn part itself, so the way from the part to the window's link
    // handler is tested as well.
    itemPart->SendMessage("OnClick");
    Frames(2);
    EXPECT_TRUE(chat->Tip) << "the press opened the item tip";
    EXPECT_TRUE(sent.empty()) << "and sent nothing";
}

// The item link form as the client writes it.
std::string Item(const std::string& key, const std::string& colour, const std::string& name) {
    return "<a href=\"item:event_itemlk_" + key + "\"><font color=\"#" + colour + "\">" + name + "</font></a>";
}

// The filter works by exact form: a piece of markup either matches one of the client's forms
// completely and passes unchanged, or its tags are escaped and appear as typed. There is no
// partial repair of a tag.
TEST_F(ChatTest, TheMarkupFilterReadmitsOnlyTheClientsOwnForms) {
    struct Case {
        std::string typed;
        std::string shown;
    };
    const std::string emo = chat_markup::EmoticonMarkup(7);
    const std::string pos = chat_markup::PositionLink("meadow", 10, 8);
    const std::string item = R"(<a href="item:event_itemlk_1001,5"><font color="#ffffffff">Sword</font></a>)";
    // The cases sit on both sides of each boundary. Emoticon 48 passes and 49 does not, and "07"
    // fails although 7 passes. An item key may have 400 characters, its name 64 and a styled text
    // 400. That last length is counted before escaping: 399 letters and one "&" pass, although "&"
    // grows to five characters. A map name with an underscore gives plain text, as the link target
    // uses underscores between its fields.
    const Case cases[] = {
        {"a " + emo, "a " + emo},
        {pos, pos},
        {item, item},
        {chat_markup::EmoticonMarkup(49), "&lt;img src=&quot;#emo_49&quot; /&gt;"},
        {R"(<a href="pos:event_walk_1_2_3">x</a>)", "&lt;a href=&quot;pos:event_walk_1_2_3&quot;&gt;x&lt;/a&gt;"},
        {chat_markup::PositionLink("my_map", 1, 2), "[my_map 1,2]"},
        {R"(<a href="item:event_itemlk_1"><font color="#fff"><b>x</b></font></a>)",
         "&lt;a href=&quot;item:event_itemlk_1&quot;&gt;&lt;font color=&quot;#fff&quot;&gt;<b>x</b>&lt;/font&gt;&lt;/a&gt;"},
        {chat_markup::EmoticonMarkup(48) + chat_markup::EmoticonMarkup(1), chat_markup::EmoticonMarkup(48) + chat_markup::EmoticonMarkup(1)},
        {R"(<img src="#emo_07" />)", "&lt;img src=&quot;#emo_07&quot; /&gt;"},
        {"<" + emo, "&lt;" + emo},
        // The varying parts at their longest, and one character beyond.
        {Item(std::string(400, 'k'), "ffffff", std::string(64, 'n')), Item(std::string(400, 'k'), "ffffff", std::string(64, 'n'))},
        {Item(std::string(401, 'k'), "ffffff", "n"), HtEngine::EscapeText(Item(std::string(401, 'k'), "ffffff", "n"))},
        {Item("1", "fffffffff", "n"), HtEngine::EscapeText(Item("1", "fffffffff", "n"))},
        {Item("1", "ffffff", std::string(65, 'n')), HtEngine::EscapeText(Item("1", "ffffff", std::string(65, 'n')))},
        {chat_markup::PositionLink(std::string(56, 'm'), 99999, 0), chat_markup::PositionLink(std::string(56, 'm'), 99999, 0)},
        // Bare bold and italic pairs around plain text style it; anything else about them shows as typed.
        {"by the well <b>cheap</b> <i>now & then</i>", "by the well <b>cheap</b> <i>now &amp; then</i>"},
        {R"(<b href="task:event_viewc_1">x</b>)", "&lt;b href=&quot;task:event_viewc_1&quot;&gt;x&lt;/b&gt;"},
        {"<b>x</i> <b></b> <b><u>y</u></b>", "&lt;b&gt;x&lt;/i&gt; &lt;b&gt;&lt;/b&gt; &lt;b&gt;&lt;u&gt;y&lt;/u&gt;&lt;/b&gt;"},
        {"<b>" + std::string(399, 'x') + "&</b>", "<b>" + std::string(399, 'x') + "&amp;</b>"},
        {"<i>" + std::string(401, 'x') + "</i>", "&lt;i&gt;" + std::string(401, 'x') + "&lt;/i&gt;"},
    };
    for (const Case& c : cases) EXPECT_EQ(chat_markup::PlayerText(c.typed), c.shown) << c.typed;
    // A line of the server's longest string: every character escaped, none lost.
    const std::string quotes(8192, '"');
    std::string escaped;
    for (size_t i = 0; i < quotes.size(); ++i) escaped += "&quot;";
    EXPECT_EQ(chat_markup::PlayerText(quotes), escaped);
}

TEST_F(ChatTest, ANameLinkOpensThePlayerMenuAndItsActionsPostTheirEvents) {
    OpenChat();
    chat->OnLinkClick("name:event_name_Ann");
    Step();
    ASSERT_TRUE(chat->PlayerMenu);
    EXPECT_EQ(chat->SelectedName, "Ann");
    // The action posts its event for the selected name and closes the menu in the same call.
    chat->OnPlayerMenuButtonB();
    EXPECT_TRUE(manager->Posted_(0x0202));
    EXPECT_FALSE(chat->PlayerMenu);

    // The link names the local player, so the invitation has no valid receiver. The menu stays
    // open for another choice, and no event may be posted.
    chat->OnLinkClick("name:event_name_Hero");
    Step();
    chat->OnPlayerMenuButtonD();
    EXPECT_TRUE(chat->PlayerMenu) << "inviting oneself shows the notice and keeps the menu";
    EXPECT_FALSE(manager->Posted_(0x0102));

    // The name is set directly while the menu is still open from the own-name case. The private
    // action reads only this field to build the "/Ann " prefix.
    chat->SelectedName = "Ann";
    chat->OnPlayerMenuPrivate();
    EXPECT_EQ(chat->Channel, 0);
    EXPECT_EQ(chat->InputText(), "/Ann ");
}

TEST_F(ChatTest, AnItemLinkWithoutItsTemplateAsksOnceThenOpensTheTip) {
    OpenChat();
    sent.clear();
    // While the template is unknown the call returns false and opens nothing, so the caller can
    // tell a pending item from a shown tip.
    EXPECT_FALSE(chat->ShowItemLinkTip("1001,x"));
    EXPECT_FALSE(chat->ShowItemLinkTip("1001"));
    EXPECT_EQ(SentCount(0x3690), 1) << "one template request per tip attempt";
    AddTemplate(1001, "Sword");
    chat->OnLinkClick("name:event_name_Ann");
    Step();
    ASSERT_TRUE(chat->PlayerMenu);
    // The key has sixteen fields separated by commas, and the second, "zz", is no number. The tip
    // must still open, as the item is found by the leading id 1001.
    ASSERT_TRUE(chat->ShowItemLinkTip(std::string("1001,") + "zz,1,2,3,4,5,6,7,8,9,10,11,12,13,14"));
    EXPECT_TRUE(chat->Tip);
    EXPECT_FALSE(chat->PlayerMenu) << "the tip replaces the menu";
    EXPECT_TRUE(chat->PopupOpen);
}

}  // namespace
}  // namespace chattest

// The families the manager fixture registers for this suite: the chat window and the pop-ups.
void uitest::RegisterSuiteFamilies() { uitest::RegisterBaseFamilies({&RegisterWidgetLayouts, &RegisterHudPopups, &RegisterChatPanels}); }
