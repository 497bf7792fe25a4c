// The platform bridge from the SDK's login view to the verified account: the login result through the
// native side and the engine's queued message, the account services tried in turn, the saved order,
// the refusals, the re-check and the update offer.
#include "startup/Recieve.h"

#include <gtest/gtest.h>

#include "platform/engine/Transform.h"
#include "platform/native/OpenAddress.h"
#include "platform/native/VrLoginView.h"
#include "platform/render/backend/Texture.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "startup/ServerEndpointList.h"
#include "tests/startup/StartupFixture.h"

namespace startuptest {
namespace {

// Starts each test with two account services, of which the first refuses connections and the
// second is the test's web peer. A successful check therefore has to get past a dead service
// first.
class RecieveTest : public StartupTest {
protected:
    RecieveTest() {
        native::PressAlertButton(-1);  // no alert left over from an earlier test
        web.SetEndpoints({{"localhost", closedPort}, {"127.0.0.1", web.Port()}});
        engine::GameObject::Create("Endpoints")->AddComponent<ServerEndpointList>();
        bridge = engine::GameObject::Create(std::string(Recieve::ObjectName))->AddComponent<Recieve>().get();
        Step();
        // The list holds a single default entry until its download ends. Waiting for two entries
        // keeps a login from building its service order out of that default.
        EXPECT_TRUE(RunUntil([] { return ServerEndpointList::Instance()->GetEndpoints().size() == 2; }));
    }
    ~RecieveTest() override { native::SetAddressOpener({}); }

    // Gives the table of the latest account event, or null when none was raised.
    std::shared_ptr<KeyedTable> AccountTable() const {
        auto event = ui->Last(Recieve::AccountEventKind);
        return event ? event->Data.AsValue().AsTable() : nullptr;
    }

    Recieve* bridge = nullptr;
};

TEST_F(RecieveTest, TypedLoginIsCheckedAtTheSecondServiceAfterTheFirstIsDown) {
    bridge->Login();
    // The typed account goes to the SDK's sign-in, whose result comes back through the native side
    // as a queued message and only then starts the account check.
    TypeLogin("alice", "secret-a");
    ASSERT_TRUE(RunUntil([&] { return ui->Count(Recieve::AccountEventKind) == 1; }));

    const auto signIn = web.RequestsTo("/sdk/login");
    ASSERT_EQ(signIn.size(), 1u);
    EXPECT_EQ(signIn[0].Field("account"), "alice");
    const auto checks = web.RequestsTo("/account/check");
    // The peer records only what reaches it, so the failed try on the closed port is not counted.
    ASSERT_EQ(checks.size(), 1u) << "the first service was down; the second answered";
    EXPECT_EQ(checks[0].Field("uid"), "1001");
    EXPECT_EQ(checks[0].Field("pid"), "1");
    const std::string token = checks[0].Field("token");
    EXPECT_NE(token.find('_'), std::string::npos) << "the peer's tokens hold an underscore";
    EXPECT_EQ(checks[0].reply, R"({"result":"true"})");

    auto table = AccountTable();
    ASSERT_TRUE(table);
    // The game's account name is the SDK's uid with "yl" in front: 1001 becomes yl1001. MemberId
    // keeps the bare number.
    EXPECT_EQ(table->GetText("uid"), "yl1001");
    EXPECT_EQ(table->GetText("sessionid"), token);
    EXPECT_EQ(table->GetText("pid"), "");
    // Fixes the table at three entries, so an added key fails here even if nobody reads it.
    EXPECT_EQ(table->Size(), 3u);
    EXPECT_EQ(bridge->AccountName, "yl1001");
    EXPECT_EQ(bridge->Token, token);
    EXPECT_EQ(bridge->MemberId, "1001");
    EXPECT_EQ(engine::PlayerPrefs::GetString(Recieve::LastServiceKey), "127.0.0.1");
    // The order was closed port, web port; after the swap the web port stands at index 0.
    EXPECT_EQ(bridge->ServiceList[0].Port(), web.Port()) << "the answering service is swapped to the front";
    EXPECT_FALSE(native::VrPlatform::defaultVrPlatform().LoginView()) << "the SDK closed its view";
    EXPECT_FALSE(log.Contains(token)) << "the token is never logged";
    EXPECT_FALSE(log.Contains("secret-a"));

    // The next run starts with the service that answered last.
    auto next = engine::GameObject::Create("next run")->AddComponent<Recieve>();
    next->U3D_TryLogin("1_" + token + "_1001");
    EXPECT_EQ(next->ServiceList[0].Port(), web.Port());
    EXPECT_EQ(next->CurrentServiceUrl, "http://127.0.0.1:" + std::to_string(web.Port()) + "/account/check");
    // Lets the check started by the second component finish before the fixture is taken down.
    Settle();
}

// The view's font lives as long as a view does: once signed in, its atlas takes no memory.
TEST_F(RecieveTest, TheLoginViewsFontGoesWithTheView) {
    // A font's first atlas: 1024 x 256 one-byte texels (it grows as glyphs fill it).
    constexpr std::size_t atlasBytes = 1024 * 256;
    // The counter covers all live textures, so the view's share is measured against this starting
    // value.
    const std::size_t before = render::Texture::LivePixelBytes();
    bridge->Login();
    ASSERT_TRUE(native::VrPlatform::defaultVrPlatform().LoginView());
    EXPECT_GE(render::Texture::LivePixelBytes(), before + atlasBytes) << "the view's font and its atlas";
    TypeLogin("alice", "secret-a");
    ASSERT_TRUE(RunUntil([&] { return ui->Count(Recieve::AccountEventKind) == 1; }));
    Settle();
    // The bound is the start plus one atlas of 262144 bytes, not the start itself, which leaves
    // room for smaller textures made during sign-in.
    EXPECT_LT(render::Texture::LivePixelBytes(), before + atlasBytes);
}

TEST_F(RecieveTest, WrongPasswordStaysInTheLoginView) {
    bridge->Login();
    TypeLogin("alice", "wrong");
    Settle();
    auto view = native::VrPlatform::defaultVrPlatform().LoginView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->GetComponent<native::VrLoginView>()->StatusLabel->text(), native::VrPlatform::RefusedText);
    // A refused sign-in yields no token, so no account service is asked and no event is raised.
    EXPECT_TRUE(web.RequestsTo("/account/check").empty());
    EXPECT_EQ(ui->Count(Recieve::AccountEventKind), 0u);
    // The typed password is the word "wrong", so a log line that uses this word for another reason
    // fails here too.
    EXPECT_FALSE(log.Contains("wrong"));
}

TEST_F(RecieveTest, RefusingServiceShowsTheNoticeAndOpensTheLoginAgain) {
    web.RefuseAccountChecks(true);
    bridge->Login();
    TypeLogin("bob", "secret-b");
    ASSERT_TRUE(RunUntil([&] { return !ui->Notices().empty(); }));
    EXPECT_EQ(ui->Notices(), std::vector<std::string>{std::string(Recieve::NoServiceNotice)});
    EXPECT_EQ(ui->Count(Recieve::AccountEventKind), 0u);
    EXPECT_EQ(bridge->AccountName, "");
    // A service that is down passes the try on to the next one, but one that answers with a
    // refusal decides the matter.
    EXPECT_EQ(web.RequestsTo("/account/check").size(), 1u) << "a refusal ends the tries";
    Step();
    EXPECT_TRUE(native::VrPlatform::defaultVrPlatform().LoginView()) << "the platform login opens again";
}

TEST_F(RecieveTest, ResultsWithTooFewPiecesAreIgnoredAndTokensKeepTheirUnderscores) {
    // Two pieces are too few: a result needs the pid, the token and the uid.
    bridge->U3D_TryLogin("1_onlytwo");
    Settle();
    EXPECT_TRUE(web.RequestsTo("/account/check").empty());
    EXPECT_TRUE(ui->events.empty());

    web.IssueToken("1002", "ab_cd_ef");
    // The first piece is the pid "1" and the last the uid "1002"; what lies between, "ab_cd_ef",
    // is the token. The token is issued to the peer beforehand so that its check can succeed.
    bridge->U3D_TryLogin("1_ab_cd_ef_1002");
    Settle();
    const auto checks = web.RequestsTo("/account/check");
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].Field("pid"), "1");
    EXPECT_EQ(checks[0].Field("token"), "ab_cd_ef");
    EXPECT_EQ(checks[0].Field("uid"), "1002");
}

TEST(RecieveReply, OnlyTheTextTrueConfirms) {
    struct Case {
        const char* reply;
        bool confirms;
    };
    // The value has to be the JSON text "true" in lower case under "result". The boolean true, a
    // bare true and an array holding the text do not count, while surrounding spaces do no harm.
    const Case cases[] = {
        {R"({"result":"true"})", true},   {R"(  {"result": "true"}  )", true}, {R"({"result":true})", false},
        {R"({"result":"TRUE"})", false},  {R"({"result":"false"})", false},  {R"({"other":"true"})", false},
        {R"(["true"])", false},           {"true", false},                   {"not json", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Recieve::ReplyConfirms(c.reply), c.confirms) << c.reply;
}

TEST(RecieveVersion, ThreeNumericPiecesComparedAsNumbers) {
    struct Case {
        const char* remote;
        const char* local;
        bool newer;
    };
    // Compared as text, "1.2.10" would sort before "1.2.9"; as numbers, 10 is greater than 9. A
    // version without exactly three numeric pieces is not newer, so "1.3" loses to "1.2.9", and so
    // does a piece too large for a 64-bit integer.
    const Case cases[] = {
        {"1.2.10", "1.2.9", true}, {"1.2.9", "1.2.10", false}, {"1.2.9", "1.2.9", false}, {"2.0.0", "1.9.9", true},
        {"1.3", "1.2.9", false},   {"1.2.9.1", "1.2.9", false}, {"1.2.x", "1.2.9", false}, {"", "1.0.0", false},
        {"99999999999999999999.0.0", "1.0.0", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Recieve::IsNewerVersion(c.remote, c.local), c.newer) << c.remote << " " << c.local;
}

// Another merchant's package comes first, so taking the first entry instead of the matching one,
// 2001, would be noticed.
constexpr const char* NewerDocument =
    "<config><version>9.0.0</version><description>New things</description>"
    "<package merchant=\"1999\">other/app.ipa</package><package merchant=\"2001\">ios/app-9.ipa</package></config>";

TEST_F(RecieveTest, NewerVersionOffersTheMerchantsPackageAndOpensItOnlyAfterTheConfirm) {
    std::vector<std::string> opened;
    native::SetAddressOpener([&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    web.SetVersionDocument(NewerDocument);
    // The peer has to know the token, because the offer is reached through a login result handed
    // in directly, without the login view.
    web.IssueToken("1001", "tok");
    bridge->U3D_TryLogin("1_tok_1001");
    Settle();
    ASSERT_FALSE(web.RequestsTo("/version.xml").empty());
    auto alert = native::ShownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "升级");
    EXPECT_EQ(alert->message, "New things");
    EXPECT_EQ(alert->tag, 1001);
    EXPECT_TRUE(opened.empty());
    ASSERT_TRUE(native::PressAlertButton(1));
    // The address is put together from the https scheme, the host, "/packages/" and the document's
    // relative path.
    EXPECT_EQ(opened, std::vector<std::string>{"https://127.0.0.1/packages/ios/app-9.ipa"});
}

// The first two documents carry a newer version, so the path that climbs out of the folder and the
// lacking package for this merchant are what stop the offer.
TEST_F(RecieveTest, UnsafePackagePathsAndUnreadableDocumentsOfferNothing) {
    const char* documents[] = {
        "<config><version>9.0.0</version><package merchant=\"2001\">../../x.ipa</package></config>",
        "<config><version>9.0.0</version><package merchant=\"1999\">a.ipa</package></config>",
        "not xml",
    };
    web.IssueToken("1001", "tok");
    for (const char* document : documents) {
        web.SetVersionDocument(document);
        bridge->U3D_TryLogin("1_tok_1001");
        Settle();
        EXPECT_FALSE(native::ShownAlert()) << document;
    }
}

TEST_F(RecieveTest, UnreachableVersionDocumentStillStoresTheCredentials) {
    web.Fail("/version.xml");
    web.IssueToken("1001", "tok");
    bridge->U3D_TryLogin("1_tok_1001");
    Settle();
    // The version document is fetched separately from the account check, and its failure must not
    // hold back the account event.
    EXPECT_EQ(ui->Count(Recieve::AccountEventKind), 1u);
    EXPECT_EQ(bridge->Token, "tok");
    EXPECT_EQ(bridge->Pid, "1");
    EXPECT_FALSE(native::ShownAlert());

    // The re-check of a reconnect then finds them.
    bridge->RecheckBusy = true;
    // The busy flag is set by hand beforehand, so finding it false afterwards shows that the
    // re-check cleared it.
    bridge->ConnectAgain();
    Settle();
    EXPECT_EQ(ui->rechecks, std::vector<bool>{true});
    EXPECT_FALSE(bridge->RecheckBusy);
}

TEST_F(RecieveTest, RecheckWithoutStoredAccountAnswersFalseWithoutARequest) {
    bridge->ConnectAgain();  // before any login result built the list
    web.IssueToken("1001", "tok");
    bridge->U3D_TryLogin("1_tok_1001");
    Settle();
    // Counted after the login, so the final comparison catches a request made by the second
    // re-check.
    const size_t checks = web.RequestsTo("/account/check").size();
    bridge->Logout();
    bridge->ConnectAgain();
    Settle();
    // One false comes from the call before any login and one from the call after Logout, which
    // drops the stored account.
    EXPECT_EQ(ui->rechecks, (std::vector<bool>{false, false}));
    EXPECT_EQ(web.RequestsTo("/account/check").size(), checks);
}

}  // namespace
}  // namespace startuptest
