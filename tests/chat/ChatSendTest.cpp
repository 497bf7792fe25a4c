// The chat window's submit path, as the local peer decodes the requests: the channel marker, private
// targets, the 496-byte limit, emoticons with and without the privilege, the level gate of channel 4;
// the channel menu; the quick phrases kept in the preferences.
#include "core/map/WorldState.h"
#include "platform/engine/PlayerPrefs.h"
#include "protocol/records/InterMapInfo.h"
#include "scene/DisplayPixesObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "tests/chat/ChatFixture.h"
#include "windows/pops/ChatMarkup.h"
#include "windows/pops/ChatWindowButtons.h"

namespace chattest {
namespace {

// The channel numbers do not follow the opcode order: channel 1 goes out as 0x3140 and channel 3
// as 0x3120, so the pairs are listed in a table and each is checked through the same pick, type
// and submit steps.
TEST_F(ChatTest, EveryChannelSendsItsRequestWithTheMarker) {
    OpenChat();
    struct Case {
        int32_t channel;
        uint16_t opcode;
    };
    const Case cases[] = {{1, 0x3140}, {2, 0x3130}, {3, 0x3120}, {4, 0x3160}, {5, 0x3150}};
    for (const Case& c : cases) {
        // The recorder is emptied on every pass, because the size check below counts the chat
        // requests of this channel alone.
        sent.clear();
        chat->PickChannel(c.channel);
        Type("hello");
        chat->Submit();
        ASSERT_EQ(Chats().size(), 1u) << "channel " << c.channel;
        EXPECT_EQ(Chats()[0].opcode, c.opcode);
        EXPECT_TRUE(Chats()[0].exact);
        EXPECT_EQ(Chats()[0].Text(0), "~hello");
        EXPECT_EQ(chat->InputText(), "");
        // The marker belongs to the request only. The text remembered for repeating is what was
        // typed, so repeating it cannot add a second marker.
        EXPECT_EQ(GameGlobals::LastChatText, "hello");
    }
}

TEST_F(ChatTest, APrivateChatKeepsItsTargetAndSendsTheBodyWithoutTheMarker) {
    // The payload name opens the window straight in channel 0 and prefills the input with a slash,
    // the name and a space. Submit later relies on that prefix to find where the body starts.
    OpenChat(0x0C04, Value::Text("Ann"));
    EXPECT_EQ(chat->Channel, 0);
    EXPECT_EQ(chat->InputText(), "/Ann ");
    // Type replaces the whole input, so the prefix has to be typed again. "/Ann" takes four
    // characters, and what follows them, " hi", is the body.
    Type("/Ann hi");
    chat->Submit();
    ASSERT_EQ(Chats().size(), 1u);
    EXPECT_EQ(Chats()[0].opcode, 0x3110);
    EXPECT_EQ(Chats()[0].Text(0), "Ann");
    EXPECT_EQ(Chats()[0].Text(1), " hi") << "the separator stays, the marker does not come";
    EXPECT_EQ(chat->InputText(), "/Ann ") << "the next message goes to the same player";
    EXPECT_EQ(GameGlobals::LastPrivateTarget, "Ann");

    sent.clear();
    // "/An" has three characters while the prefix for Ann needs four. Submit must notice this
    // before cutting the body off, and shows the hint instead of sending.
    Type("/An");
    chat->Submit();
    EXPECT_TRUE(Chats().empty()) << "a text shorter than its target has no body";
    EXPECT_TRUE(chat->HintLabel->gameObject()->activeSelf());
    // At 30 frames a second, 50 frames are about 1.67 s, just past the hint's time.
    Frames(50);
    EXPECT_FALSE(chat->HintLabel->gameObject()->activeSelf()) << "the hint goes after 1.5 s";

    // "Hero" is the local player's name in this fixture. The refused call must leave the earlier
    // target in place, not clear it.
    chat->OpenPrivate(false, "Hero");
    EXPECT_EQ(chat->PrivateTarget, "Ann") << "one's own name is no target";
}

TEST_F(ChatTest, PrivateWithoutATargetAddsANoticeAndEmptyTextShowsTheHint) {
    OpenChat();
    chat->PickChannel(0);
    Type("hi");
    chat->Submit();
    EXPECT_TRUE(Chats().empty());
    ASSERT_FALSE(hud->HistoryTexts.empty());
    // The notice is a local history line under channel 6, so the player reads it in the chat
    // although nothing was sent.
    EXPECT_EQ(hud->HistoryChannels.back(), 6);
    EXPECT_EQ(chat->InputText(), "hi") << "the input is kept";

    chat->PickChannel(1);
    Type("");
    chat->Submit();
    EXPECT_TRUE(Chats().empty());
    EXPECT_TRUE(chat->HintLabel->gameObject()->activeSelf());
}

TEST_F(ChatTest, TextsOver496BytesAreRefused) {
    OpenChat();
    chat->PickChannel(2);
    // 494 ASCII bytes and one two-byte letter: 496 bytes go out.
    Type(std::string(494, 'a') + "\xc3\xa9");
    // The limit counts bytes, not letters, and leaves out the marker: 494 + 2 = 496 bytes of typed
    // text pass, although channel 2 puts "~" in front of them.
    chat->Submit();
    ASSERT_EQ(Chats().size(), 1u);
    sent.clear();
    // One letter more gives 495 + 2 = 497 bytes. Unlike a private text without a target, which
    // stays in the input, this one is cleared.
    Type(std::string(495, 'a') + "\xc3\xa9");
    chat->Submit();
    EXPECT_TRUE(Chats().empty());
    EXPECT_EQ(chat->InputText(), "") << "the refused text is dropped";
}

TEST_F(ChatTest, EmoticonsAbove24NeedThePrivilege) {
    OpenChat();
    chat->PickChannel(1);
    // The numbers are judged one by one. Only 3 becomes picture markup, and the two others stay as
    // typed without stopping the message.
    Type("**3** **30** **60**");
    chat->Submit();
    ASSERT_EQ(Chats().size(), 1u);
    EXPECT_EQ(Chats()[0].Text(0), "~" + chat_markup::EmoticonMarkup(3) + " **30** **60**");

    sent.clear();
    MainUiManager::PrivilegeSeconds = 100;
    Type("**30**");
    chat->Submit();
    ASSERT_EQ(Chats().size(), 1u);
    EXPECT_EQ(Chats()[0].Text(0), "~" + chat_markup::EmoticonMarkup(30));

    // The privilege is static state shared by the whole program. Setting it to 0 prepares the
    // button check and also leaves nothing behind for later tests.
    MainUiManager::PrivilegeSeconds = 0;
    // The click handler takes the emoticon number from the button object's name, so renaming this
    // one object to "12" is enough to try an allowed emoticon.
    auto button = engine::GameObject::Create("30");
    chat->OnEmoticonClick(button);
    EXPECT_EQ(chat->InputText(), "") << "emoticon 30 without the privilege adds nothing";
    button->SetName("12");
    chat->OnEmoticonClick(button);
    EXPECT_EQ(chat->InputText(), "**12**");
}

TEST_F(ChatTest, ChannelFourBelowLevel20SendsOnlyTheMarker) {
    OpenChat();
    // Level 12 is under the gate of 20. The request still leaves with the opcode of channel 4, but
    // its body is emptied, so the typed word never goes out.
    session->GetPlayer()->Level.Set(12);
    chat->PickChannel(4);
    Type("selling");
    chat->Submit();
    ASSERT_EQ(Chats().size(), 1u);
    EXPECT_EQ(Chats()[0].opcode, 0x3160);
    EXPECT_EQ(Chats()[0].Text(0), "~");
}

TEST_F(ChatTest, ThePositionLinkGoesOutAndIsLeftOutOfTheRepeatText) {
    auto hero = engine::GameObject::Create("Hero")->AddComponent<DisplayPixesObject>();
    hero->CellX = 10;
    hero->CellY = 8;
    WorldState::Hero = hero;
    auto map = std::make_shared<InterMapInfo>();
    map->MapName.Set("meadow");
    session->MapInfo.Set(map);
    OpenChat();
    chat->PickChannel(1);
    Type("here: ");
    // The link is appended to the typed text and the message is submitted in the same call, so no
    // separate Submit follows.
    chat->SendMyPosition();
    ASSERT_EQ(Chats().size(), 1u);
    EXPECT_EQ(Chats()[0].Text(0), "~here: " + chat_markup::PositionLink("meadow", 10, 8));
    EXPECT_NE(Chats()[0].Text(0).find("href=\"pos:event_walk_meadow_10_8\""), std::string::npos) << "the target names the map";
    EXPECT_EQ(GameGlobals::LastChatText, "here: ");
    EXPECT_EQ(chat->InputText(), "");
    // A reader on another map is taken to the meadow, not to the same cell of their own map.
    map->MapName.Set("town");
    // The hero's map is now "town", so a travel target of "meadow" can only come from the link
    // itself.
    chat->OnLinkClick("pos:event_walk_meadow_10_8");
    EXPECT_EQ(WorldState::TravelMapName, "meadow");
    EXPECT_EQ(WorldState::AutoWalkX, 10);
    EXPECT_EQ(WorldState::AutoWalkY, 8);
    WorldState::Hero = nullptr;
}

TEST_F(ChatTest, TheChannelMenuUnfoldsAndPickingFoldsIt) {
    OpenChat();
    EXPECT_FALSE(chat->ChannelButtons[5]->activeSelf()) << "the system channel's button is hidden";
    chat->ToggleChannelMenu();
    // Ten frames are a third of a second, enough for the buttons to finish moving. Button 2 rests
    // at height 180 unfolded and at 0 folded.
    Frames(10);
    EXPECT_FLOAT_EQ(chat->ChannelButtons[2]->transform()->localPosition().y, 180);
    chat->PickChannel(2);
    Frames(10);
    EXPECT_FLOAT_EQ(chat->ChannelButtons[2]->transform()->localPosition().y, 0);
    EXPECT_EQ(chat->Channel, 2);
    EXPECT_EQ(chat->ChannelSprite->spriteName(), "chan_grp");
}

TEST_F(ChatTest, TheEmoticonsAndThePhrasesShowOneAtATime) {
    OpenChat();
    ASSERT_TRUE(chat->EmoticonPanel);
    chat->ToggleEmoticonPanel();
    ASSERT_TRUE(chat->EmoticonPanel->activeSelf());
    chat->ToggleQuickPanel();
    // The two panels are put away differently: the emoticon panel is only deactivated and its
    // reference stays valid, while the phrase panel is destroyed, so its reference tests false.
    Step();
    EXPECT_TRUE(chat->QuickPanel);
    EXPECT_FALSE(chat->EmoticonPanel->activeSelf()) << "the phrases stood over the emoticons";
    chat->ToggleEmoticonPanel();
    Step();
    EXPECT_TRUE(chat->EmoticonPanel->activeSelf());
    EXPECT_FALSE(chat->QuickPanel) << "the emoticons stood under the phrases";
}

TEST_F(ChatTest, QuickPhrasesAreSeededEditedAndKeptInThePreferences) {
    // Without the stored flag the next panel behaves as on a first run and writes the default
    // phrases. Phrases left by an earlier run would otherwise spoil the checks.
    engine::PlayerPrefs::DeleteKey(ChatWindowButtons::StoredKey);
    OpenChat();
    chat->ToggleQuickPanel();
    ASSERT_TRUE(chat->QuickPanel);
    Step();
    auto panel = chat->QuickPanel->GetComponent<ChatWindowButtons>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ChatWindowButtons::StoredKey), 1);
    EXPECT_EQ(panel->PhraseLabels[4]->text(), ChatWindowButtons::DefaultPhrases[4]);

    panel->OnEditClick(2);
    ASSERT_TRUE(panel->PhraseEditors[2]->gameObject()->activeSelf());
    panel->PhraseEditors[2]->SetText("See you");
    // Opening editor 5 first ends the edit of phrase 2, which is the step that stores "See you".
    panel->OnEditClick(5);
    EXPECT_FALSE(panel->Editing[2]) << "editing another phrase closes the first";
    EXPECT_EQ(engine::PlayerPrefs::GetString(ChatWindowButtons::PhraseKey(2)), "See you");
    EXPECT_TRUE(panel->PhraseEditors[5]->gameObject()->activeSelf());
    panel->PhraseEditors[5]->SetText("");
    // A second click on the same phrase ends its edit. The text is empty at that moment, so the
    // default is put back.
    panel->OnEditClick(5);
    Step();
    EXPECT_EQ(panel->PhraseLabels[5]->text(), ChatWindowButtons::DefaultPhrases[5]) << "an emptied phrase gets its default back";

    panel->OnPhraseClick(2);
    Step();
    EXPECT_EQ(chat->InputText(), "See you");
    EXPECT_FALSE(chat->QuickPanel) << "an insert closes the panel";

    // After a whisper the reply button opens the private chat again.
    GameGlobals::LastPrivateTarget = "Ann";
    chat->ToggleQuickPanel();
    Step();
    // The component has to be fetched again, because the earlier panel was closed by the insert
    // and this one is a new object.
    panel = chat->QuickPanel->GetComponent<ChatWindowButtons>();
    EXPECT_EQ(panel->PhraseLabels[2]->text(), "See you") << "a new panel reads the stored phrases";
    panel->OnReplyClick();
    EXPECT_EQ(chat->Channel, 0);
    EXPECT_EQ(chat->PrivateTarget, "Ann");
}

}  // namespace
}  // namespace chattest
