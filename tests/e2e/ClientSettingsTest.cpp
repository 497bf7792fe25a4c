// The client's address settings: the game server's HOST:PORT and the two web bases, with their flags.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/client/ClientSettings.h"
#include "platform/base/Settings.h"

namespace {

// Address parsing is checked first on its own, as a table of texts that touches no stored
// settings. The fixture tests after it go through the process-wide settings instead: they set
// keys, read or derive the client's values from them, and clear what they set so that no test sees
// another's.
TEST(ClientSettings, ServerAddresses) {
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        uint16_t port;
    };
    // Ports 1 and 65535 are the accepted ends of the range. 65536 has to be refused rather than
    // narrowed, since in a uint16_t it would wrap to 0. The host and port of a refused row are
    // placeholders that are not compared.
    const Case cases[] = {
        {"127.0.0.1:7400", true, "127.0.0.1", 7400}, {"game.example.org:1", true, "game.example.org", 1},
        {"host:65535", true, "host", 65535},         {"host:65536", false, "", 0},
        {"host:0", false, "", 0},                    {"host", false, "", 0},
        {":7400", false, "", 0},                     {"host:", false, "", 0},
        {"host:74x0", false, "", 0},                 {"ho st:7400", false, "", 0},
        {"host/x:7400", false, "", 0},               {"host:-1", false, "", 0},
    };
    for (const Case& c : cases) {
        client::ServerAddress address;
        EXPECT_EQ(client::ParseServerAddress(c.text, address), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(address.host, c.host);
            EXPECT_EQ(address.port, c.port);
        }
    }
}

// The reset sits in the destructor so that it also runs when an ASSERT leaves the test body early.
class ClientSettingsRead : public ::testing::Test {
protected:
    ~ClientSettingsRead() override { base::settings::ResetForTest(); }
};

// The defaults are read before any key is set, and the second read reuses the same object, so it
// must overwrite the first read's values.
TEST_F(ClientSettingsRead, LoopbackDefaultsAndSetValues) {
    client::ClientSettings settings;
    ASSERT_TRUE(client::ReadClientSettings(settings, nullptr));
    EXPECT_EQ(settings.server.host, "127.0.0.1");
    // A prefix match: the loopback host is fixed here, the default web port is left open.
    EXPECT_EQ(settings.web.rfind("http://127.0.0.1:", 0), 0u);

    base::settings::SetForTest(client::ServerSetting, "play.example.org:9000");
    base::settings::SetForTest(client::WebSetting, "https://play.example.org/api");
    ASSERT_TRUE(client::ReadClientSettings(settings, nullptr));
    EXPECT_EQ(settings.server.host, "play.example.org");
    EXPECT_EQ(settings.server.port, 9000);
    EXPECT_EQ(settings.web, "https://play.example.org/api/") << "a base ends with '/'";
}

TEST_F(ClientSettingsRead, UnusableValuesAreRefusedWithAMessage) {
    for (auto [key, value] : {std::pair{client::ServerSetting, "nohost"}, std::pair{client::WebSetting, "ftp://x/"},
                              std::pair{client::ContentSetting, "file:///etc/"}}) {
        // With the previous key cleared, a refusal can only come from the one set in this pass.
        base::settings::ResetForTest();
        base::settings::SetForTest(key, value);
        client::ClientSettings settings;
        std::string error;
        EXPECT_FALSE(client::ReadClientSettings(settings, &error)) << value;
        EXPECT_NE(error.find(value), std::string::npos) << error;
    }
}

// The lists of the start screens post to an endpoint's bare host on the service port: web services on a
// port of their own (the local peer's) make that the service port; on the scheme's port none is set.
TEST_F(ClientSettingsRead, WebServicesOnTheirOwnPortGiveTheServicePort) {
    struct Case {
        const char* web;
        int64_t port;  // 0: not set
    };
    for (const Case& c : {Case{"http://127.0.0.1:7401/", 7401}, Case{"https://play.example.org/api/", 0},
                          Case{"http://play.example.org:8080", 8080}}) {
        base::settings::ResetForTest();
        // Without this, the first row's 7401 could still be read in the second row, which expects
        // 0.
        unsetenv("CELLREALM_STARTUP_SERVICEPORT");
        client::DeriveWebSettings(c.web);
        EXPECT_EQ(base::settings::GetInt("startup.servicePort", 0), c.port) << c.web;
    }
    // A port set beforehand wins over the one in the web address: 9000 stays although the address
    // carries 7401.
    base::settings::ResetForTest();
    base::settings::SetForTest("startup.servicePort", "9000");
    client::DeriveWebSettings("http://127.0.0.1:7401/");
    EXPECT_EQ(base::settings::GetInt("startup.servicePort", 0), 9000) << "a set port stays";
    unsetenv("CELLREALM_STARTUP_SERVICEPORT");
    // The first start, with no endpoint known, asks the same web services for its lists.
    EXPECT_EQ(base::settings::GetString("startup.defaultServiceUrl", ""), "http://127.0.0.1:7401/game/servicelist.php");
    // Environment variables last as long as the process, so the derived ones are removed by hand
    // before later tests read their settings.
    for (const char* derived : {"STARTUP_ENDPOINTLISTURL", "STARTUP_VERSIONDOCUMENTURL", "STARTUP_REPORTHOSTDOCUMENTURL",
                                "SDK_LOGINURL", "STARTUP_DEFAULTSERVICEURL"})
        unsetenv((std::string("CELLREALM_") + derived).c_str());
}

}  // namespace
