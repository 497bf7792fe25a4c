// NPC talks from the local peer, the talk action, and item and icon tags.
#include "data/ResourceLoader.h"
#include "protocol/records/InterStatRecord.h"
#include "tests/support/protocol/builders/FeatureBuilders.h"
#include "tests/support/protocol/builders/SocialBuilders.h"
#include "tests/tasks/TaskFixture.h"

namespace taskstest {
namespace {

// Pushes talk messages through the local peer and checks how the panel splits each one into its
// fields, when it posts the event that opens the window, and which requests go back. Talk sends a
// message and runs frames until the panel's fields change, so later checks read settled values;
// RequestsOf turns sent requests into short strings for comparison. TagTest adds two goods
// templates on top, and its tests call the tag expansion directly rather than through a talk.
class TalkTest : public TaskTest {
protected:
    // One talk message (0x3401) through the peer; waits until the panel has applied it.
    void Talk(uint32_t id, const std::string& title, const std::string& text) {
        // The wait ends only when variant, id or text differs from this snapshot, so two talks in
        // a row in one test must differ in at least one of them.
        const std::string before = tasks->talkVariant + "|" + std::to_string(tasks->talkId) + "|" + tasks->talkText;
        ASSERT_TRUE(server.Push(testsupport::social::Notification(0x3401, {id, int32_t{1}, int32_t{2}, title, text})));
        ASSERT_TRUE(RunUntil([&] { return tasks->talkVariant + "|" + std::to_string(tasks->talkId) + "|" + tasks->talkText != before; }));
    }
    // One string per request: texts stand in quotes and numbers bare, with a space between fields,
    // so an id of 1029 and the text enter give 1029 'enter'.
    std::vector<std::string> RequestsOf(uint16_t opcode) {
        std::vector<std::string> out;
        for (const auto& r : Requests(opcode)) {
            std::string line;
            for (const auto& field : r.fields) line += (line.empty() ? "" : " ") + (field.kind == RequestField::Text ? "'" + field.text + "'" : std::to_string(field.number));
            out.push_back(line);
        }
        return out;
    }
};

// The part from #OP# on leaves the text, and each tag in it becomes one option with icon/ in
// front. The heading is what stands between the two hr marks.
TEST_F(TalkTest, ATalkIsCutIntoActionKindOptionsAndHeadingAndOpensItsWindow) {
    Talk(1029, "Elder",
         "<hr>Brave one<hr>Welcome, hero|. <act do='enter' kind='task'></act> #OP# %%sword_Iron Sword_IronSword%% %%gem_Gem_Ruby%%");
    EXPECT_EQ(tasks->talkId, 1029);
    EXPECT_EQ(tasks->talkAction, "enter");
    EXPECT_EQ(tasks->talkKind, "task");
    EXPECT_EQ(tasks->talkShownKind, "task");
    EXPECT_EQ(tasks->talkHeading, "Brave one");
    EXPECT_EQ(tasks->talkOptions, (std::vector<std::string>{"icon/sword_Iron Sword_IronSword", "icon/gem_Gem_Ruby"}));
    // The heading and the act element are read out but stay in the text, as does the space before
    // #OP#.
    EXPECT_EQ(tasks->talkText, "<hr>Brave one<hr>Welcome, hero|. <act do='enter' kind='task'></act> ");
    EXPECT_FALSE(TaskManager::AwaitingFirstAction) << "a talk ends the quiet start";
    EXPECT_EQ(manager->Count(TaskManager::TalkOpenKind), 1u);

    tasks->SendTalkAction();
    EXPECT_TRUE(WorldState::TalkActive) << "talk 1029 with its action holds the window";
    EXPECT_EQ(RequestsOf(0x3400), (std::vector<std::string>{"1029 'enter'"}));
}

// What delays a window is the kind of the talk before it, not its own: talk 5 opens at once
// although it is of kind shop, and talk 6 waits because of it.
TEST_F(TalkTest, AfterATalkOfTheSecondKindTheNextWindowOpensLater) {
    Talk(5, "Trader", "Wares <act do='buy' kind='shop'></act>");
    EXPECT_EQ(manager->Count(TaskManager::TalkOpenKind), 1u);
    // Clearing here makes the next count cover talk 6 alone.
    manager->posted.clear();
    Talk(6, "Trader", "More wares <act do='buy' kind='task'></act>");
    EXPECT_EQ(manager->Count(TaskManager::TalkOpenKind), 0u) << "held back after the second kind";
    Frames(40);  // 1.33 s
    EXPECT_EQ(manager->Count(TaskManager::TalkOpenKind), 0u);
    // At 30 frames a second this brings the wait to 48 frames, or 1.6 s, so the delay ends
    // somewhere between 1.33 s and 1.6 s.
    Frames(8);
    EXPECT_EQ(manager->Count(TaskManager::TalkOpenKind), 1u);
    manager->posted.clear();
    Talk(7, "Guard", "Halt.");
    EXPECT_EQ(manager->Count(TaskManager::TalkOpenKind), 1u) << "the previous kind was the first key";
    // Talk 7 has no act element, so the action and kind of talk 6 must not linger; otherwise
    // SendTalkAction would send the old action under the new id.
    EXPECT_EQ(tasks->talkAction, "");
    EXPECT_EQ(tasks->talkKind, "");
    EXPECT_EQ(tasks->talkHeading, "");
    tasks->SendTalkAction();
    EXPECT_TRUE(RequestsOf(0x3400).empty()) << "no action, nothing to send";
}

TEST_F(TalkTest, ValuesTagsAndIconsOfATalk) {
    ResourceLoader::RemoteBaseUrl = "http://content/";
    Talk(8, "rank list", "First %%Ann%% second %%Bob%% @@reward@@ done %%coin01%%");
    EXPECT_EQ(tasks->talkValues, (std::vector<std::string>{"Ann", "Bob", "coin01"}));
    // Only the tags are cut out and the spaces around them stay, which is why two and three spaces
    // stand in a row. Here coin01 is collected as a value, while in talk 9 the same tag becomes an
    // image.
    EXPECT_EQ(tasks->talkText, "First  second   done ");
    EXPECT_EQ(tasks->talkTagValue, "reward");
    Talk(9, "Sage", "Take %%coin01%% and %%star%% not %%../x%%");
    EXPECT_EQ(tasks->talkText,
              "Take <img src=\"http://content/icon/fixed/coin.png\" width=\"24\" height=\"24\" /> and "
              "<img src=\"http://content/icon/star.png\" width=\"24\" height=\"24\" /> not ")
        << "an icon key that is no plain name never reaches a path";
    // The base address is static and would otherwise carry over into later tests.
    ResourceLoader::RemoteBaseUrl.clear();
}

TEST_F(TalkTest, SceneDialogueOpensTheWindowOrPostsThePlainEvent) {
    // A kind left from an earlier talk, set so that its clearing by ShowTalkDialog shows.
    tasks->talkKind = "task";
    tasks->ShowTalkDialog("A sign reads: beware", 3, 4);
    EXPECT_EQ(tasks->talkText, "A sign reads: beware");
    EXPECT_EQ(tasks->talkKind, "");
    EXPECT_EQ(tasks->talkArgA, 3);
    EXPECT_EQ(manager->Kinds(), (std::vector<int32_t>{TaskManager::TalkOpenKind}));
    manager->posted.clear();
    tasks->ShowTalkDialog("<plainevt>", 0, 0);
    // The marker text is not shown: the previous text stays, and one plain event carrying 1 is
    // posted in place of the window's event.
    EXPECT_EQ(tasks->talkText, "A sign reads: beware");
    ASSERT_EQ(manager->Kinds(), (std::vector<int32_t>{TaskManager::PlainEventKind}));
    EXPECT_EQ(manager->posted[0]->Data.AsValue().AsInt32(), 1);
}

class TagTest : public TalkTest {
protected:
    TagTest() {
        testsupport::GoodsTemplateFields sword;
        sword.name = "Iron Sword(bind)";
        // Each value names its own place, so a number in the expected link tells which integer it
        // came from: 22 sits at index 21. The two lines after the loop must follow it, as they
        // overwrite two of these values.
        for (int i = 0; i < 46; ++i) sword.integers[static_cast<size_t>(i)] = i + 1;  // integer n holds n
        sword.integers[0] = 130005;                                                    // the goods id
        sword.integers[9] = 0x00FF00;                                                  // the name colour
        server.Push(testsupport::GoodsTemplateMessage(sword));
        testsupport::GoodsTemplateFields plain;
        plain.name = "Plain";
        plain.integers[0] = 20001;
        // Index 39 is integer 40, which is template field 43, since field numbers run three ahead
        // of integer numbers.
        plain.integers[39] = 52;  // the value item records point at with their third field
        server.Push(testsupport::GoodsTemplateMessage(plain));
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function and
        // cannot be used in a constructor.
        EXPECT_TRUE(RunUntil([&] {
            auto table = session->GetGoodsTemplates();
            std::lock_guard lock(table->Monitor());
            return table->Size() == 2;
        }));
    }
};

TEST_F(TagTest, AnItemTagBecomesTheTemplatesItemLink) {
    // Colour 0x00FF00 with its suffix, padded; template fields 25, 38, 39, 15, 16, 19, 21, 23, 27, 28, 43 are
    // the template's integers 22, 35, 36, 12, 13, 16, 18, 20, 24, 25, 40; the goods id is in range, so it
    // is the link id as well.
    const std::string link =
        "<a href=\"item:event_itemlk_gid=130005#t#22#35#36#12#13#16#18#20#24#25#40#130005\"><font color=\"#00FF00FF\">"
        "Iron Sword</font></a>";
    // The template is found by its full name, but the link shows the name without (bind).
    EXPECT_EQ(tasks->ExpandTextTagsShort("Look: %%Iron Sword(bind)%%!"), "Look: " + link + "!");
    EXPECT_EQ(tasks->ExpandTextTagsShort("%%7,Iron Sword(bind)%% and %%Iron Sword(bind)%%"), link + " and %%Iron Sword(bind)%%")
        << "two parts name the item by the second; only the first tag";
    EXPECT_EQ(tasks->ExpandTextTagsShort("no tag"), "no tag");
    EXPECT_TRUE(RequestsOf(0x3690).empty());
    // An unknown name expands to nothing and asks the server for its definition by name.
    EXPECT_EQ(tasks->ExpandTextTagsShort("%%Unknown Thing%%"), "");
    EXPECT_EQ(RequestsOf(0x3690), (std::vector<std::string>{"0 'Unknown Thing' 0"})) << "exactly one definition request";
    // Zero gives the default colour; other values are padded to six hex digits and get FF as the
    // suffix.
    EXPECT_EQ(TaskManager::NameColourText(0), "FFCC00FF");
    EXPECT_EQ(TaskManager::NameColourText(0x0000AB), "0000ABFF");
}

TEST_F(TagTest, APlayerItemTagBecomesTheRecordsItemLink) {
    auto record = std::make_shared<InterStatRecord>();
    for (int i = 0; i < InterStatRecord::FieldCount; ++i) *record->Field(i) = 100 + i + 1;  // field n holds 100 + n
    record->Position = 3;
    // The position, the goods id and the third field are set after the loop, which would overwrite
    // them. The position equals the key the record is stored under in the bag.
    record->GoodsId = 130005;
    *record->Field(2) = 52;  // the third field: the plain template's 43rd field
    {
        std::lock_guard lock(player->Monitor());
        player->BagItems.Set(3, record);
    }
    // Numbers above 100 give the record field they come from: 109 is field 9 and 155 is field 55.
    const std::string values = "109#123#104#105#108#111#112#113#114#115#118#119#120#121#122#124#116#117#130#131#132#133#134#"
                               "135#136#52#152#153#154#155#";
    const std::string link = "<a href=\"item:event_itemlk_gid=130005#" + values +
                             "-1\"><font color=\"#00FF00FF\">Iron Sword</font></a>";
    EXPECT_EQ(tasks->ExpandTextTags("mine: %%3,Iron Sword(bind)%%"), "mine: " + link);
    EXPECT_EQ(tasks->ExpandTextTags("%%Iron Sword(bind)%%"), link) << "by name alone";
    // A tag that matches no record stays as written, unlike in the short form, where an unknown
    // name turns into empty text and a request.
    EXPECT_EQ(tasks->ExpandTextTags("%%4,Iron Sword(bind)%%"), "%%4,Iron Sword(bind)%%") << "no record there";
    EXPECT_EQ(tasks->ExpandTextTags("%%x,Iron Sword(bind)%%"), "%%x,Iron Sword(bind)%%") << "not a number: position 0";
    EXPECT_TRUE(RequestsOf(0x3690).empty()) << "the player's tags ask for nothing";
}

}  // namespace
}  // namespace taskstest
