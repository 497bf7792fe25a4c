#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/media/web/WebRequestPump.h"
#include "tests/support/http/LoopbackHttpServer.h"

namespace {

using media::WebForm;
using media::WebRequest;
using media::WebRequestPump;
using testsupport::LoopbackHttpServer;

// Polls like the frame loop until the request completes; the real-time bound only keeps a broken
// build from hanging the suite.
bool PumpUntilDone(WebRequestPump& pump, const WebRequest& request) {
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!request.IsDone() && std::chrono::steady_clock::now() < giveUp) {
        pump.Poll();
        if (!request.IsDone()) pump.WaitForActivity(20);
    }
    return request.IsDone();
}

class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.Serve("/hello.txt", "hello, realm");
        server.Route("POST", "/login", [](const LoopbackHttpServer::Request& r) {
            return LoopbackHttpServer::Response{200, "ok:" + r.body};
        });
        server.Route("GET", "/broken", [](const LoopbackHttpServer::Request&) {
            return LoopbackHttpServer::Response{500, "oops"};
        });
        server.Hold("/slow");
        ASSERT_TRUE(server.Start());
    }

    LoopbackHttpServer server;
};

TEST_F(WebRequestTest, GetDeliversBodyStatusAndOneCallback) {
    WebRequestPump pump;
    auto request = pump.Get(server.Url("/hello.txt?stamp=1"));
    int calls = 0;
    request->OnDone([&](WebRequest& r) {
        ++calls;
        EXPECT_EQ(r.Text(), "hello, realm");
    });
    EXPECT_FALSE(request->IsDone());
    ASSERT_TRUE(PumpUntilDone(pump, *request));
    pump.Poll();
    EXPECT_TRUE(request->Succeeded());
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_EQ(request->Text(), "hello, realm");
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].query, "stamp=1");
}

TEST_F(WebRequestTest, PostSendsFieldsInTheOrderAdded) {
    WebRequestPump pump;
    WebForm form;
    form.AddField("type", "3");
    form.AddField("account", "lin & co");
    form.AddField("empty", "");
    form.AddField("sign", "a=b/c\xE4");
    auto request = pump.Post(server.Url("/login"), form);
    ASSERT_TRUE(PumpUntilDone(pump, *request));
    ASSERT_TRUE(request->Succeeded()) << request->Error();

    const std::string body = "type=3&account=lin+%26+co&empty=&sign=a%3Db%2Fc%E4";
    EXPECT_EQ(request->Text(), "ok:" + body);
    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].body, body);
    EXPECT_EQ(seen[0].contentType, "application/x-www-form-urlencoded");
}

TEST_F(WebRequestTest, FailuresAreReportedAsErrors) {
    struct Case {
        std::string url;
        std::string error;  // empty: any non-empty error
        int status;
    };
    const std::string refused = "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()) + "/x";
    const Case cases[] = {
        {server.Url("/missing"), "404 Not Found", 404},
        {server.Url("/broken"), "500 Internal Server Error", 500},
        {refused, "", 0},
        {"file:///nonexistent/cellrealm/none.txt", "", 0},
        {"ftp://127.0.0.1/file", "unsupported URL", 0},
        {"", "unsupported URL", 0},
    };
    WebRequestPump pump;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        bool called = false;
        auto request = pump.Get(c.url);
        request->OnDone([&](WebRequest& r) { called = r.Failed(); });
        ASSERT_TRUE(PumpUntilDone(pump, *request));
        pump.Poll();
        EXPECT_TRUE(request->Failed());
        if (c.error.empty()) {
            EXPECT_FALSE(request->Error().empty());
        } else {
            EXPECT_EQ(request->Error(), c.error);
        }
        EXPECT_EQ(request->StatusCode(), c.status);
        EXPECT_TRUE(called);
    }
}

TEST_F(WebRequestTest, FileUrlReadsLocalBytes) {
    auto path = std::filesystem::temp_directory_path() / "cellrealm_media_file_url.bin";
    const std::string content("bundle\0bytes", 12);
    {
        std::ofstream out(path, std::ios::binary);
        out << content;
    }
    WebRequestPump pump;
    auto request = pump.Get("file://" + path.string());
    ASSERT_TRUE(PumpUntilDone(pump, *request));
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Text(), content);
    std::filesystem::remove(path);
}

TEST_F(WebRequestTest, TimesOutOnThePumpClock) {
    int64_t now = 1000;
    WebRequestPump pump([&] { return now; });
    media::WebRequestOptions options;
    options.timeoutMs = 30000;
    auto request = pump.Get(server.Url("/slow"), options);
    pump.Poll();
    now += 29999;
    pump.Poll();
    EXPECT_FALSE(request->IsDone());
    now += 1;
    pump.Poll();
    EXPECT_TRUE(request->Failed());
    EXPECT_EQ(request->Error(), "timed out");
    EXPECT_EQ(pump.Running(), 0u);
    server.Release();
}

TEST_F(WebRequestTest, OversizedResponseIsAnError) {
    WebRequestPump pump;
    media::WebRequestOptions options;
    options.maxBytes = 4;
    auto request = pump.Get(server.Url("/hello.txt"), options);
    ASSERT_TRUE(PumpUntilDone(pump, *request));
    EXPECT_EQ(request->Error(), "response too large");
}

TEST_F(WebRequestTest, CallbackMayStartTheNextRequestAndThrowingDoesNotEscape) {
    WebRequestPump pump;
    std::shared_ptr<WebRequest> second;
    auto first = pump.Get(server.Url("/hello.txt"));
    first->OnDone([&](WebRequest&) {
        second = pump.Get(server.Url("/missing"));
        throw std::runtime_error("handler fault");
    });
    ASSERT_TRUE(PumpUntilDone(pump, *first));
    pump.Poll();
    ASSERT_TRUE(second);
    ASSERT_TRUE(PumpUntilDone(pump, *second));
    EXPECT_EQ(second->StatusCode(), 404);
}

TEST_F(WebRequestTest, AbortAndPumpDestructionCompleteRunningRequests) {
    std::shared_ptr<WebRequest> orphan;
    {
        WebRequestPump pump;
        auto aborted = pump.Get(server.Url("/slow"));
        orphan = pump.Get(server.Url("/slow"));
        pump.Poll();
        aborted->Abort();
        pump.Poll();
        EXPECT_EQ(aborted->Error(), "aborted");
        orphan->OnDone([](WebRequest&) { ADD_FAILURE() << "no callback after the pump is gone"; });
    }
    EXPECT_TRUE(orphan->Failed());
    EXPECT_EQ(orphan->Error(), "aborted");
    server.Release();
}

TEST_F(WebRequestTest, DroppedRequestStillReachesTheServer) {
    WebRequestPump pump;
    WebForm form;
    form.AddField("report", "1");
    pump.Post(server.Url("/login"), form);
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (pump.Running() > 0 && std::chrono::steady_clock::now() < giveUp) {
        pump.Poll();
        pump.WaitForActivity(20);
    }
    EXPECT_EQ(pump.Running(), 0u);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].body, "report=1");
}

}  // namespace
