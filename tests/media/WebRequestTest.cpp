/*
 * Exercises the web request pump over loopback HTTP and local files. A test starts requests on a
 * pump and calls Poll as a frame loop would; completion and callbacks are expected to show up
 * through those polls, on the polling thread. Timeouts are tested with an injected clock that the
 * test moves by hand. Two special peers cover the harder cases: a raw socket server that drops a
 * reused connection under a POST, and a named pipe that keeps a file read waiting until someone
 * writes.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>
#include <thread>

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
        // Waits only while the request is still open, so a poll that completes it returns without
        // a pause.
        if (!request.IsDone()) pump.WaitForActivity(20);
    }
    return request.IsDone();
}

class WebRequestTest : public ::testing::Test {
protected:
    // Routes are set before the server starts. The held path stays unanswered until a test calls
    // Release.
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
    // Get only starts the request; nothing is reported as done before the first Poll, which leaves
    // time to attach the callback.
    EXPECT_FALSE(request->IsDone());
    ASSERT_TRUE(PumpUntilDone(pump, *request));
    // An extra poll after completion, so that a callback delivered twice would show up in the
    // count below.
    pump.Poll();
    EXPECT_TRUE(request->Succeeded());
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_EQ(request->Text(), "hello, realm");
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(server.Requests().size(), 1u);
    // The query reaches the server apart from the path, which is why the route for "/hello.txt"
    // still matched.
    EXPECT_EQ(server.Requests()[0].query, "stamp=1");
}

TEST_F(WebRequestTest, PostSendsFieldsInTheOrderAdded) {
    WebRequestPump pump;
    WebForm form;
    form.AddField("type", "3");
    form.AddField("account", "lin & co");
    form.AddField("empty", "");
    // The last byte is not valid UTF-8 on its own. It must be escaped as the single byte %E4,
    // neither re-encoded nor dropped.
    form.AddField("sign", "a=b/c\xE4");
    auto request = pump.Post(server.Url("/login"), form);
    ASSERT_TRUE(PumpUntilDone(pump, *request));
    ASSERT_TRUE(request->Succeeded()) << request->Error();

    // Traces each rule of the encoding: a space becomes a plus sign, "&" becomes %26, "=" and "/"
    // inside a value become %3D and %2F, and an empty value keeps its name and equals sign.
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
    // Nothing listens on this port, so the connection fails before any HTTP status exists and the
    // status stays 0.
    const std::string refused = "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()) + "/x";
    const Case cases[] = {
        {server.Url("/missing"), "404 Not Found", 404},
        {server.Url("/broken"), "500 Internal Server Error", 500},
        {refused, "", 0},
        {"file:///nonexistent/cellrealm/none.txt", "Couldn't read a file:// file", 0},
        {"ftp://127.0.0.1/file", "unsupported URL", 0},
        {"", "unsupported URL", 0},
    };
    // One pump serves all the cases, so a failed request must leave it fit for the next.
    WebRequestPump pump;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        bool called = false;
        auto request = pump.Get(c.url);
        // Records the state seen inside the callback: it ends up true only if the callback ran and
        // the request already counted as failed by then.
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
    // The length is given because the text contains a zero byte; without it the string would stop
    // after "bundle". The 12 bytes are 6 + 1 + 5.
    const std::string content("bundle\0bytes", 12);
    {
        // The inner scope closes the stream, so the whole content is in the file before the pump
        // reads it.
        std::ofstream out(path, std::ios::binary);
        out << content;
    }
    WebRequestPump pump;
    auto request = pump.Get("file://" + path.string());
    ASSERT_TRUE(PumpUntilDone(pump, *request));
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Text(), content);
    // A file has no HTTP status, so success must be judged by Succeeded and not by a 200.
    EXPECT_EQ(request->StatusCode(), 0);

    media::WebRequestOptions small;
    // The size limit holds for files too: 12 bytes against a limit of 4 is an error, not a
    // shortened body.
    small.maxBytes = 4;
    auto tooLarge = pump.Get("file://" + path.string(), small);
    ASSERT_TRUE(PumpUntilDone(pump, *tooLarge));
    EXPECT_EQ(tooLarge->Error(), "response too large");
    std::filesystem::remove(path);
}

TEST_F(WebRequestTest, TimesOutOnThePumpClock) {
    // Declared before the pump that reads it by reference, so it is still there when the pump is
    // destroyed.
    int64_t now = 1000;
    WebRequestPump pump([&] { return now; });
    media::WebRequestOptions options;
    options.timeoutMs = 30000;
    auto request = pump.Get(server.Url("/slow"), options);
    pump.Poll();
    // The request starts at 1000 with a limit of 30000. At 30999 it is one millisecond short and
    // still open; at 31000 the limit is reached exactly, and that already counts as timed out.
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
    // The body "hello, realm" has 12 bytes, three times the limit.
    options.maxBytes = 4;
    auto request = pump.Get(server.Url("/hello.txt"), options);
    ASSERT_TRUE(PumpUntilDone(pump, *request));
    EXPECT_EQ(request->Error(), "response too large");
}

TEST_F(WebRequestTest, CallbackMayStartTheNextRequestAndThrowingDoesNotEscape) {
    WebRequestPump pump;
    std::shared_ptr<WebRequest> second;
    auto first = pump.Get(server.Url("/hello.txt"));
    // Calls Get on the same pump from inside its callback, so the pump must cope with its set of
    // requests growing while callbacks run. The exception comes after the new request is stored
    // and must neither leave Poll nor harm that request.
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
    // Lives outside the block so that the request can be inspected after its pump is gone.
    std::shared_ptr<WebRequest> orphan;
    {
        WebRequestPump pump;
        auto aborted = pump.Get(server.Url("/slow"));
        orphan = pump.Get(server.Url("/slow"));
        pump.Poll();
        aborted->Abort();
        pump.Poll();
        EXPECT_EQ(aborted->Error(), "aborted");
        // Attached while the request is still running. Destroying the pump must complete the
        // request as aborted without calling back, since the handler's owner may be gone by then.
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
    // The returned handle is dropped at once, so the pump itself has to keep the request alive
    // until it is finished.
    pump.Post(server.Url("/login"), form);
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // With no handle to ask, the pump's count of running requests is the only sign of completion.
    while (pump.Running() > 0 && std::chrono::steady_clock::now() < giveUp) {
        pump.Poll();
        pump.WaitForActivity(20);
    }
    EXPECT_EQ(pump.Running(), 0u);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].body, "report=1");
}

// A server that keeps its first connection alive after a GET, then drops that connection when the
// next request arrives on it; requests on other connections are answered.
class DroppingServer {
public:
    // The address leaves the port at 0, so the system picks a free one and getsockname reads it
    // back. The accept thread starts last, when the listening socket and the port are both set.
    DroppingServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 4);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Run(); });
    }
    // The order matters. Shutting down the listener wakes accept, and joining that thread ensures
    // no connection or worker is added afterwards. Shutting down the connections then ends any
    // blocked recv so the workers can be joined. The descriptors are closed last, because a closed
    // number could be reused while a worker still held it. Workers do not take the mutex, so
    // joining them under the lock cannot deadlock.
    ~DroppingServer() {
        stop_ = true;
        shutdown(listener_, SHUT_RDWR);
        thread_.join();
        close(listener_);
        std::lock_guard lock(mutex_);
        for (int fd : connections_) shutdown(fd, SHUT_RDWR);
        for (auto& worker : workers_) worker.join();
        for (int fd : connections_) close(fd);
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int Posts() const { return posts_; }

private:
    // One request's head and body (by its length); empty when the peer closed.
    static std::string ReadRequest(int fd) {
        std::string data;
        char buffer[4096];
        while (true) {
            const size_t end = data.find("\r\n\r\n");
            if (end != std::string::npos) {
                size_t length = 0;
                // A match beyond the blank line belongs to the body and is ignored. The 16 added
                // below skips "Content-Length: " itself, and a request without that header has
                // length 0.
                if (const size_t at = data.find("Content-Length: "); at != std::string::npos && at < end)
                    length = std::stoul(data.substr(at + 16));
                // Complete once the head, the 4 bytes of the blank line and the body are all in.
                // For "action=check" that means 12 bytes after the blank line, which may arrive in
                // a later recv.
                if (data.size() >= end + 4 + length) return data;
            }
            const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            // Zero means the peer closed and a negative value is an error. Both discard a partial
            // request, so the caller sees an empty string and stops.
            if (n <= 0) return {};
            data.append(buffer, static_cast<size_t>(n));
        }
    }
    void Run() {
        for (int index = 0; !stop_; ++index) {
            const int fd = accept(listener_, nullptr, nullptr);
            // This is how the loop normally ends: the destructor's shutdown makes the blocked
            // accept fail.
            if (fd < 0) return;
            std::lock_guard lock(mutex_);
            connections_.push_back(fd);
            // Captures the descriptor and the flag by value, as both change with each turn of the
            // loop. Only connection 0 gets keep set.
            workers_.emplace_back([this, fd, keep = index == 0] { Serve(fd, keep); });
        }
    }
    void Serve(int fd, bool keep) {
        while (true) {
            const std::string request = ReadRequest(fd);
            if (request.empty()) break;
            const bool post = request.rfind("POST", 0) == 0;
            // Counted before the connection may be dropped, so the POST that dies is included. A
            // second send on a new connection would raise the count to 2.
            posts_ += post ? 1 : 0;
            if (keep && post) break;  // the reused connection dies under the POST
            const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: keep-alive\r\n\r\nok";
            // MSG_NOSIGNAL turns a write to a closed peer into an error return; otherwise SIGPIPE
            // could end the whole test process.
            send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
        }
        // Only shuts the connection down. The descriptor stays in the list, and the destructor
        // closes it.
        shutdown(fd, SHUT_RDWR);
    }

    int listener_ = -1;
    uint16_t port_ = 0;
    // Written by the workers and read by the test thread without the mutex, hence atomic.
    std::atomic<int> posts_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
    // Guards the two lists below, which the accept thread fills and the destructor walks.
    std::mutex mutex_;
    std::vector<int> connections_;
    std::vector<std::thread> workers_;
};

// A form is sent once per request: when a reused connection dies under it, that is the request's
// failure, never a silent second post on a new connection (a login or a check would count twice).
TEST(WebRequestPost, IsSentOnceWhenAReusedConnectionDrops) {
    DroppingServer server;
    WebRequestPump pump;
    // The GET comes first to leave a kept-alive connection in the pump, which the POST can then
    // pick up and lose.
    auto get = pump.Get(server.Url("/hello"));
    ASSERT_TRUE(PumpUntilDone(pump, *get));
    ASSERT_TRUE(get->Succeeded()) << get->Error();
    WebForm form;
    form.AddField("action", "check");
    auto post = pump.Post(server.Url("/check"), form);
    ASSERT_TRUE(PumpUntilDone(pump, *post));
    EXPECT_EQ(server.Posts(), 1);
}

}  // namespace

namespace {

// A named pipe in a fresh folder: a read of it waits until a writer writes and closes.
class WebRequestFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep parallel runs and neighbouring tests out of each
        // other's folder. Leftovers under the same name are removed, because mkfifo fails when the
        // path already exists.
        folder = std::filesystem::temp_directory_path() /
                 ("cellrealm_web_fifo_" + std::to_string(getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        fifo = folder / "slow.bin";
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Opens the pipe for writing (waits for its reader), writes and closes it.
    void WriteFifo(const std::string& bytes) const {
        // Opening blocks until something reads the pipe, so call this where a reader is waiting or
        // from a separate thread. The stream closes on return, which gives the reader its end of
        // file.
        std::ofstream out(fifo, std::ios::binary);
        out << bytes;
    }
    std::string Url() const { return "file://" + fifo.string(); }

    std::filesystem::path folder;
    std::filesystem::path fifo;
};

TEST_F(WebRequestFile, AReadThatWaitsKeepsPollFreeAndCompletesWithItsBytes) {
    WebRequestPump pump;
    auto request = pump.Get(Url());
    std::thread::id calledOn;
    int calls = 0;
    request->OnDone([&](WebRequest&) {
        ++calls;
        calledOn = std::this_thread::get_id();
    });

    // Poll must come back while the read still waits for its writer. Should it wait instead, the
    // guard writes after a while so the suite fails rather than hangs.
    std::atomic<bool> polled{false};
    std::atomic<bool> guardWrote{false};
    std::thread guard([&] {
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!polled && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (!polled) {
            // Set before the write, since the write may release a blocked Poll and the test must
            // then find the flag raised.
            guardWrote = true;
            WriteFifo("late");
        }
    });
    for (int frame = 0; frame < 3; ++frame) pump.Poll();
    // Must come before the join; otherwise the guard would sit out its 10 seconds and write to the
    // pipe.
    polled = true;
    // Joined ahead of the ASSERT, because leaving the test with a joinable std::thread would
    // terminate the process.
    guard.join();
    ASSERT_FALSE(guardWrote) << "Poll waited for the file read";
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(pump.Running(), 1u);

    const std::string content("pipe\0bytes", 10);
    // Writes from its own thread while this one goes on polling. The 10 bytes include a zero that
    // must survive the trip.
    std::thread writer([&] { WriteFifo(content); });
    EXPECT_TRUE(PumpUntilDone(pump, *request));
    writer.join();
    pump.Poll();
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Text(), content);
    EXPECT_EQ(request->StatusCode(), 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledOn, std::this_thread::get_id());  // callbacks run in Poll, on the caller's thread
    EXPECT_EQ(pump.Running(), 0u);
}

TEST_F(WebRequestFile, AReadStoppedWhileItWaitsIsDroppedAndTheNextReadsRun) {
    auto path = folder / "plain.txt";
    std::ofstream(path, std::ios::binary) << "plain";

    // Both ways of giving up on a blocked read must have the same effect: one callback, the
    // matching error and a reader free for the next file.
    struct Case {
        const char* name;
        bool abort;  // else the pump's clock runs out
        const char* error;
    };
    const Case cases[] = {{"abort", true, "aborted"}, {"time-out", false, "timed out"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int64_t now = 0;
        WebRequestPump pump([&] { return now; });
        media::WebRequestOptions options;
        options.timeoutMs = 1000;
        auto waiting = pump.Get(Url(), options);
        int calls = 0;
        waiting->OnDone([&](WebRequest&) { ++calls; });
        // Queued behind the blocked read, so it can finish only if the reader really lets go of
        // the pipe.
        auto next = pump.Get("file://" + path.string());
        pump.Poll();
        // Advancing by 1000 reaches the 1000 ms limit exactly. The clock then stands still, so the
        // second request cannot run out of time while it is being polled.
        if (c.abort) waiting->Abort(); else now += 1000;
        pump.Poll();
        EXPECT_EQ(waiting->Error(), c.error);
        EXPECT_EQ(calls, 1);
        // The reader left the pipe: the read queued behind it completes with no writer ever.
        EXPECT_TRUE(PumpUntilDone(pump, *next));
        EXPECT_EQ(next->Text(), "plain");
        EXPECT_EQ(pump.Running(), 0u);
    }
}

TEST_F(WebRequestFile, TearingDownThePumpEndsAReadThatWaits) {
    std::shared_ptr<WebRequest> orphan;
    {
        WebRequestPump pump;
        // No one ever writes to this pipe. If the pump's destructor waited for the read to finish
        // by itself, the test would hang at the end of the block.
        orphan = pump.Get(Url());
        pump.Poll();
        orphan->OnDone([](WebRequest&) { ADD_FAILURE() << "no callback after the pump is gone"; });
    }  // joins its reader although no writer ever came
    EXPECT_EQ(orphan->Error(), "aborted");
}

TEST(WebRequestFileAddress, ReadsDecodedPathsAndRefusesOtherHosts) {
    auto folder = std::filesystem::temp_directory_path() / ("cellrealm_web_path_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "a b.txt", std::ios::binary) << "spaced";
    struct Case {
        std::string url;
        std::string text;
        std::string error;
        bool refused;
    };
    const std::string base = folder.string();
    // Escapes in the path are decoded, "localhost" is accepted as this machine and a query is left
    // out of the file name. A folder is an ordinary read error, while another host is turned down
    // as an address, and only that case sets AddressRefused.
    const Case cases[] = {
        {"file://" + base + "/a%20b.txt", "spaced", "", false},
        {"file://localhost" + base + "/a%20b.txt?stamp=3", "spaced", "", false},
        {"file://" + base, "", "Couldn't read a file:// file", false},  // a folder
        {"file://elsewhere.example" + base + "/a%20b.txt", "", "URL using bad/illegal format or missing URL", true},
    };
    WebRequestPump pump;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = pump.Get(c.url);
        ASSERT_TRUE(PumpUntilDone(pump, *request));
        EXPECT_EQ(request->Error(), c.error);
        EXPECT_EQ(request->Text(), c.text);
        EXPECT_EQ(request->AddressRefused(), c.refused);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
