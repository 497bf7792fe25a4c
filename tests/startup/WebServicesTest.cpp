// The local peer's web services as the start-up steps meet them: the login web service signs nothing
// for an account whose token was never checked, nor for a form that is badly signed or out of order.
#include "tools/devserver/WebServices.h"

#include <gtest/gtest.h>

#include "platform/base/Md5.h"
#include "tests/startup/StartupFixture.h"

namespace startuptest {
namespace {

// Requests go through the engine's own form and WWW client to web, the local peer that the fixture
// provides, so the tests see the reply text just as a client would.
class WebServicesTest : public StartupTest {
protected:
    // Fields are added in the order given, and callers rely on it: the login test sends good
    // values in another order and expects a refusal. A request that never finishes records a
    // failure, but the text is still returned.
    std::string Post(const std::string& path, const std::vector<std::pair<std::string, std::string>>& fields) {
        engine::WWWForm form;
        for (const auto& [name, value] : fields) form.AddField(name, value);
        engine::WWW www(web.BaseUrl() + path, form);
        EXPECT_TRUE(RunUntil([&] { return www.isDone(); }));
        return www.text();
    }
    std::string Login(const std::string& account, const std::string& client, const std::string& tag,
                      const std::string& sign) {
        return Post("login", {{"username", account}, {"clientv", client}, {"channelid", tag}, {"sign", sign}});
    }
};

TEST_F(WebServicesTest, LoginServiceChecksTheSignatureTheFormAndTheCheckedToken) {
    // The signature is the MD5 hex of the account and client text joined without a separator, plus
    // a fixed suffix. The channel id takes no part in it.
    auto sign = [](const std::string& text) { return base::Md5Hex(text + "t3s"); };
    EXPECT_EQ(Login("yl1001", "ios01", "", sign("yl1001ios01")), "no") << "the member's token was never checked";
    // Issuing a token does not yet check it. The account/check call must name the same token for
    // uid 1001, which the login form writes as yl1001.
    web.IssueToken("1001", "tok");
    EXPECT_EQ(Post("account/check", {{"action", "check"}, {"uid", "1001"}, {"token", "other"}, {"pid", "1"}}),
              R"({"result":"false"})");
    EXPECT_EQ(Post("account/check", {{"action", "check"}, {"uid", "1001"}, {"token", "tok"}, {"pid", "1"}}),
              R"({"result":"true"})");
    // The signed text is one character short of the client text that is sent. The token has passed
    // its check by now, so that cannot be the cause of this refusal.
    EXPECT_EQ(Login("yl1001", "ios01", "", sign("yl1001ios0")), "no") << "bad signature";
    // Here the signature does match the form, so only the client text itself can be refused.
    EXPECT_EQ(Login("yl1001", "ios02", "", sign("yl1001ios02")), "no") << "another client text";
    // These are the values of the accepted login below, with the first two fields swapped.
    EXPECT_EQ(Post("login", {{"clientv", "ios01"}, {"username", "yl1001"}, {"channelid", ""}, {"sign", sign("yl1001ios01")}}),
              "no")
        << "fields out of order";
    const std::string ticket = Login("yl1001", "ios01", "", sign("yl1001ios01"));
    // The refusal "no" has two characters, so a length of at least four rules it out.
    EXPECT_GE(ticket.size(), 4u);
    EXPECT_TRUE(web.IsIssuedTicket(ticket));
    EXPECT_FALSE(web.IsIssuedTicket("T0000"));
}

TEST_F(WebServicesTest, SdkSignInNeedsTheRightPasswordAndSignature) {
    // The signature joins the application id, account, password and key in that order, so a wrong
    // key fails even with the right password.
    auto signIn = [&](const std::string& account, const std::string& password, const std::string& key) {
        return Post("sdk/login", {{"appId", "1001"}, {"account", account}, {"password", password},
                                  {"sign", base::Md5Hex("1001" + account + password + key)}});
    };
    EXPECT_NE(signIn("alice", "secret-a", "5f3a9c1e").find(R"("code":0)"), std::string::npos);
    EXPECT_NE(signIn("alice", "wrong", "5f3a9c1e").find(R"("code":1)"), std::string::npos);
    EXPECT_NE(signIn("alice", "secret-a", "00000000").find(R"("code":1)"), std::string::npos);
    EXPECT_NE(signIn("nobody", "x", "5f3a9c1e").find(R"("code":1)"), std::string::npos);
    EXPECT_EQ(web.RequestsTo("/sdk/login").size(), 4u) << "every request is recorded";
}

}  // namespace
}  // namespace startuptest
