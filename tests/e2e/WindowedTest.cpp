// The client in a real window, as a person sees it and plays it: under Xvfb the executable opens its
// window, a grab of the X display shows the same frame as an offscreen run, a resized window keeps the
// aspect with black bars, and the road is played with real X pointer and key events against the local
// peer. Skipped where Xvfb is missing or does not start.
#include <fcntl.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/native/VrPlatform.h"
#include "platform/render/backend/Image.h"
#include "tests/support/base/ChildProcess.h"
#include "tests/support/e2e/PeerWorld.h"
#include "tests/support/http/LoopbackHttpServer.h"
#include "tests/support/content/GeneratedContent.h"
#include "tools/devserver/ContentServer.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/WebServices.h"

// Last: Xlib's macros (None, Status, True) would reach the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using testsupport::ChildProcess;

// Where the road's steps lie on the 800 x 480 window, as the in-process road finds them on the screen.
struct WindowPoint {
    int x, y;
};
constexpr WindowPoint kAccountField{400, 180}, kPasswordField{400, 230}, kLoginButton{400, 285};
constexpr WindowPoint kNoticesClose{629, 35}, kListedServer{341, 70}, kEnterButton{570, 410};
// Right of the message lines, which lie over the middle of the map (on their backdrop) while they show.
constexpr WindowPoint kFreeMapPoint{690, 290};

// Reads an X window dump of a 32-bit true- or direct-colour visual (xwd's format) into bottom-up RGBA
// pixels; Xvfb's default colour map is the identity.
std::optional<render::Image> ReadXwd(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 100) return std::nullopt;
    auto field = [&](int i) {
        const unsigned char* p = &bytes[static_cast<size_t>(i) * 4];
        return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
    };
    const uint32_t headerSize = field(0), width = field(4), height = field(5), byteOrder = field(7);
    const uint32_t bitsPerPixel = field(11), bytesPerLine = field(12), visualClass = field(13);
    const uint32_t masks[3] = {field(14), field(15), field(16)}, colours = field(19);
    if (bitsPerPixel != 32 || (visualClass != TrueColor && visualClass != DirectColor) || width == 0 || height == 0)
        return std::nullopt;
    const size_t start = headerSize + static_cast<size_t>(colours) * 12;
    if (bytes.size() < start + static_cast<size_t>(bytesPerLine) * height) return std::nullopt;
    render::Image image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.pixels.resize(static_cast<size_t>(width) * height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const unsigned char* p = &bytes[start + static_cast<size_t>(y) * bytesPerLine + x * 4];
            const uint32_t v = byteOrder == LSBFirst ? (p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24)
                                                     : (static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]);
            uint8_t c[3];
            for (int i = 0; i < 3; ++i) {
                const int shift = __builtin_ctz(masks[i]);
                c[i] = static_cast<uint8_t>((v & masks[i]) >> shift);
            }
            image.pixels[static_cast<size_t>(height - 1 - y) * width + x] = {c[0], c[1], c[2], 255};
        }
    return image;
}

std::optional<render::Image> ReadPng(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    render::Image image;
    if (!render::DecodeImage(bytes, image)) return std::nullopt;
    return image;
}

// Pixels of `a` inside the box that differ from `b` by more than a step of rounding.
int Differences(const render::Image& a, int left, int bottom, const render::Image& b) {
    int differing = 0;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            const auto& p = a.pixels[static_cast<size_t>(y + bottom) * a.width + x + left];
            const auto& q = b.pixels[static_cast<size_t>(y) * b.width + x];
            if (std::abs(p.r - q.r) > 2 || std::abs(p.g - q.g) > 2 || std::abs(p.b - q.b) > 2) ++differing;
        }
    return differing;
}

// Pixels outside the box that are not black.
int LitOutside(const render::Image& a, int left, int bottom, int width, int height) {
    int lit = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (x >= left && x < left + width && y >= bottom && y < bottom + height) continue;
            const auto& p = a.pixels[static_cast<size_t>(y) * a.width + x];
            if (p.r > 2 || p.g > 2 || p.b > 2) ++lit;
        }
    return lit;
}

class WindowedTest : public ::testing::Test {
protected:
    void SetUp() override {
#if defined(__SANITIZE_THREAD__)
        // This is about the picture a person sees; the road test covers the client's threads.
        GTEST_SKIP() << "not under the race checker: the client and the display driver run uninstrumented threads";
#endif
        fs::create_directories(out);
        // The display number comes back on descriptor 3 once the server listens.
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        ChildProcess::Options handing;
        handing.fdAs3 = fds[1];
        xvfb.emplace(std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", "1280x720x24", "-nolisten", "tcp"},
                     handing);
        close(fds[1]);
        std::string number;
        if (xvfb->Started()) {
            fcntl(fds[0], F_SETFL, O_NONBLOCK);
            const auto end = Clock::now() + std::chrono::seconds(10);
            char c = 0;
            while (Clock::now() < end && xvfb->Running()) {
                const ssize_t n = read(fds[0], &c, 1);
                if (n == 1 && c == '\n') break;
                if (n == 1) number.push_back(c);
                else std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        close(fds[0]);
        if (number.empty() || !xvfb->Running()) GTEST_SKIP() << "Xvfb cannot start here";
        display = ":" + number;
        // Nothing listens on these: the client shows its login screen without a peer.
        const std::string closed = std::to_string(testsupport::LoopbackHttpServer::ClosedPort());
        common = {"--server", "127.0.0.1:" + closed, "--web", "http://127.0.0.1:" + closed + "/", "--content",
                  "http://127.0.0.1:" + closed + "/", "--frames", "200"};
    }

    std::vector<std::string> Client(std::vector<std::string> extra) {
        std::vector<std::string> argv{CLIENT_EXE};
        argv.insert(argv.end(), common.begin(), common.end());
        argv.insert(argv.end(), extra.begin(), extra.end());
        return argv;
    }

    static ChildProcess::Options Environment(std::map<std::string, std::string> env) {
        ChildProcess::Options options;
        options.env = std::move(env);
        return options;
    }

    // The client's window on the display, found by its title.
    static Window FindWindow(Display* x, Window under) {
        char* name = nullptr;
        if (XFetchName(x, under, &name) && name) {
            const bool found = std::strcmp(name, "Cellrealm") == 0;
            XFree(name);
            if (found) return under;
        }
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        Window found = 0;
        if (XQueryTree(x, under, &root, &parent, &children, &count)) {
            for (unsigned int i = 0; i < count && !found; ++i) found = FindWindow(x, children[i]);
            if (children) XFree(children);
        }
        return found;
    }

    // A grab of the client's window once it has the given size and, for a still screen, two grabs in a
    // row agree (the map moves: its figures walk and its water flows).
    std::optional<render::Image> Grab(int width, int height, const std::string& name, bool still = true) {
        const fs::path file = out / (name + ".xwd");
        std::optional<render::Image> last;
        const auto end = Clock::now() + std::chrono::seconds(20);
        while (Clock::now() < end) {
            ChildProcess xwd({"xwd", "-display", display, "-name", "Cellrealm", "-silent", "-out", file.string()});
            if (xwd.Wait(std::chrono::seconds(10)) == 0) {
                auto image = ReadXwd(file);
                if (image && image->width == width && image->height == height) {
                    if (!still || (last && last->pixels == image->pixels)) {
                        fs::remove(file);
                        render::WritePng((out / (name + ".png")).string(), image->width, image->height, image->pixels);
                        return image;
                    }
                    last = std::move(image);
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return std::nullopt;
    }

    const fs::path out = fs::path(E2E_SCREENSHOT_DIR) / "windowed";
    std::optional<ChildProcess> xvfb;
    std::string display;
    std::vector<std::string> common;
};

TEST_F(WindowedTest, TheWindowShowsTheOffscreenFrameAndKeepsItsAspectWhenResized) {
    const fs::path offscreen = out / "offscreen.png", windowed = out / "window_back_buffer.png";
    fs::remove(offscreen);
    fs::remove(windowed);
    // The GL driver is unloaded before the leak check runs, which then cannot tell its allocations from
    // the client's: the client's own are checked in process by the road test.
    ChildProcess headless(Client({"--headless", "--screenshot", offscreen.string()}),
                          Environment({{"DISPLAY", ""}, {"ASAN_OPTIONS", "detect_leaks=0"}}));
    ASSERT_EQ(headless.Wait(std::chrono::seconds(120)), 0) << "the offscreen run";
    const auto expected = ReadPng(offscreen);
    ASSERT_TRUE(expected);
    ASSERT_EQ(expected->width, 800);
    ASSERT_EQ(expected->height, 480);

    // The same frames in a window; it stays on the last one while the test looks.
    ChildProcess client(Client({"--screenshot", windowed.string(), "--hold"}),
                        Environment({{"DISPLAY", display}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"},
                                     {"ASAN_OPTIONS", "detect_leaks=0"}}));
    const auto end = Clock::now() + std::chrono::seconds(120);
    while (!fs::exists(windowed) && client.Running() && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(client.Running()) << "the windowed client holds its last frame";
    ASSERT_TRUE(fs::exists(windowed));

    const auto shown = Grab(800, 480, "x_display");
    ASSERT_TRUE(shown) << "a grab of the window at 800 x 480";
    EXPECT_EQ(Differences(*shown, 0, 0, *expected), 0) << "the display shows the offscreen frame";

    Display* x = XOpenDisplay(display.c_str());
    ASSERT_NE(x, nullptr);
    const Window window = FindWindow(x, DefaultRootWindow(x));
    ASSERT_NE(window, 0u) << "the client's window";
    // Wider, then taller than 5:3: the frame keeps its size and shape, with bars at the sides, then above
    // and below.
    struct Case {
        int width, height, left, bottom;
        const char* name;
    };
    for (const Case& c : {Case{1000, 480, 100, 0, "x_display_wide"}, Case{800, 600, 0, 60, "x_display_tall"}}) {
        SCOPED_TRACE(c.name);
        XResizeWindow(x, window, static_cast<unsigned>(c.width), static_cast<unsigned>(c.height));
        XSync(x, False);
        const auto resized = Grab(c.width, c.height, c.name);
        ASSERT_TRUE(resized) << "a grab at the new size";
        EXPECT_EQ(Differences(*resized, c.left, c.bottom, *expected), 0) << "the frame, unscaled, in the middle";
        EXPECT_EQ(LitOutside(*resized, c.left, c.bottom, 800, 480), 0) << "black bars around it";
    }
    XCloseDisplay(x);
    // A termination request closes the window like its close button, and the client ends normally.
    client.Terminate();
    EXPECT_EQ(client.Wait(std::chrono::seconds(20)), 0);
}

// The road under a real window system: the local peer in this process, the client as its own program
// on the Xvfb display, and a person's hand as XTest events (the pointer moved to a point and pressed,
// keys typed), so every event takes the path a real one takes, through the X server into the client's
// window. Positions are those the client lays its views out at (the in-process road reads them off the
// screen), in window pixels. Progress is read from what reaches the peer; grabs show each stage.
class WindowedRoadTest : public WindowedTest {
protected:
    void SetUp() override {
        WindowedTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        generated = contentgen::testing::GenerateCopy(folder / "content");
        content.emplace(generated.server);
        ASSERT_NE(content->Start(), 0);
        devserver::WebServices::Options webOptions;
        webOptions.accounts = {{"alice", "secret-a", "1001"}};
        web.emplace(webOptions);
        ASSERT_NE(web->Start(), 0);
        game.emplace(e2e::PeerWorld(std::nullopt, [this](const std::string& ticket) { return web->IsIssuedTicket(ticket); }));
        ASSERT_NE(game->Start(), 0);
        e2e::ListLocalRealm(*web, game->Port(), content->BaseUrl());
        // The data folder as scripts/run lays it out: the package beside the window bundles, the sounds.
        const fs::path data = folder / "data";
        fs::create_directories(data / "StreamingAssets" / "v1");
        fs::copy(generated.package, data / "StreamingAssets" / "v1", fs::copy_options::recursive);
        for (const auto& entry : fs::directory_iterator(WINDOW_BUNDLE_DIR))
            fs::copy_file(entry.path(), data / "StreamingAssets" / "v1" / entry.path().filename(),
                          fs::copy_options::overwrite_existing);
        fs::copy(generated.resources, data / "Resources", fs::copy_options::recursive);
        dataDir = data;
    }
    void TearDown() override {
        if (x) XCloseDisplay(x);
        client.reset();
        if (game) game->Stop();
        if (web) web->Stop();
        if (content) content->Stop();
        fs::remove_all(folder);
    }

    bool ClientLogHas(std::string_view text) const {
        std::ifstream log(out / "road_client.log");
        const std::string all((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        return all.find(text) != std::string::npos;
    }
    // Waits in real time for the condition (the client runs at its own pace).
    static bool Until(const std::function<bool()>& done, int seconds = 60) {
        const auto end = Clock::now() + std::chrono::seconds(seconds);
        while (!done() && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return done();
    }
    // The pointer moved to the window point, pressed and let go.
    void Click(int px, int py, unsigned long holdMs = 100) {
        int rootX = 0, rootY = 0;
        Window child = 0;
        XTranslateCoordinates(x, window, DefaultRootWindow(x), px, py, &rootX, &rootY, &child);
        XTestFakeMotionEvent(x, DefaultScreen(x), rootX, rootY, 0);
        XTestFakeButtonEvent(x, 1, True, 0);
        XTestFakeButtonEvent(x, 1, False, holdMs);
        XSync(x, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    void Type(const std::string& text) {
        for (char c : text) {
            // Printable ASCII characters are their own key symbols.
            const KeyCode code = XKeysymToKeycode(x, static_cast<KeySym>(static_cast<unsigned char>(c)));
            XTestFakeKeyEvent(x, code, True, 0);
            XTestFakeKeyEvent(x, code, False, 20);
            XSync(x, False);
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
        }
    }

    const fs::path folder = fs::temp_directory_path() / ("cellrealm_windowed_road_" + std::to_string(getpid()));
    contentgen::Generated generated;
    std::optional<devserver::ContentServer> content;
    std::optional<devserver::WebServices> web;
    std::optional<devserver::DevServer> game;
    std::optional<ChildProcess> client;
    fs::path dataDir;
    Display* x = nullptr;
    Window window = 0;
};

TEST_F(WindowedRoadTest, APersonLogsInAndWalksWithARealPointerAndKeyboard) {
    int xtestEvent = 0, xtestError = 0, major = 0, minor = 0;
    x = XOpenDisplay(display.c_str());
    ASSERT_NE(x, nullptr);
    if (!XTestQueryExtension(x, &xtestEvent, &xtestError, &major, &minor)) GTEST_SKIP() << "the display has no XTest";
    ChildProcess::Options options = Environment({{"DISPLAY", display}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"},
                                                 {"ASAN_OPTIONS", "detect_leaks=0"}, {"CELLREALM_DATA_DIR", dataDir.string()},
                                                 // As scripts/run gives it: the peer's signing text.
                                                 {"CELLREALM_LOGIN_SIGNKEY", "k3y"}});
    options.output = (out / "road_client.log").string();
    client.emplace(std::vector<std::string>{CLIENT_EXE, "--server", "127.0.0.1:" + std::to_string(game->Port()), "--web",
                                            web->BaseUrl(), "--content", content->BaseUrl()},
                   options);
    ASSERT_TRUE(Until([&] { return (window = FindWindow(x, DefaultRootWindow(x))) != 0; })) << "the client's window";
    // The login view comes up after the platform login's first try: a person waits until it shows
    // (on a loaded machine that can take far longer than its usual two seconds).
    ASSERT_TRUE(Until([&] { return ClientLogHas(native::VrPlatform::LoginViewUpLog); })) << "the login view";
    // Its log line can come before its first frame on a loaded machine: a person waits until it is drawn
    // (its button's colour, not the backdrop's, at the button).
    std::optional<render::Image> shown;
    const auto at = [](WindowPoint p) { return static_cast<size_t>(479 - p.y) * 800 + static_cast<size_t>(p.x); };
    ASSERT_TRUE(Until([&] {
        shown = Grab(800, 480, "road_1_login_view");
        return shown && !(shown->pixels[at(kLoginButton)] == shown->pixels[at({10, 10})]);
    })) << "the login view drawn";
    // Nothing stands in front of it: a person presses a field and types once it shows the press taken (its
    // caret); a loaded client may draw its next frame late, and keys sent before it would go to the field
    // that had the focus.
    auto pressField = [&](WindowPoint field, const std::string& name) {
        Click(field.x, field.y);
        bool taken = false;
        Until([&] {
            if (taken) return true;
            auto now = Grab(800, 480, name, false);
            if (!now) return false;
            for (int y = field.y - 16; y <= field.y + 16 && !taken; ++y)
                for (int x = field.x - 128; x <= field.x + 128 && !taken; ++x) {
                    const size_t i = at({x, y});
                    taken = !(now->pixels[i] == shown->pixels[i]);
                }
            if (taken) shown = std::move(now);
            return taken;
        });
        return taken;
    };
    ASSERT_TRUE(pressField(kAccountField, "road_1_account_pressed")) << "the account field takes the press";
    Type("alice");
    ASSERT_TRUE(pressField(kPasswordField, "road_1_password_pressed")) << "the password field takes the press";
    Type("secret-a");
    Grab(800, 480, "road_1_typed");
    Click(kLoginButton.x, kLoginButton.y);
    ASSERT_TRUE(Until([&] { return !web->RequestsTo("/sdk/login").empty(); })) << "the sign-in";
    EXPECT_EQ(web->RequestsTo("/sdk/login")[0].Field("account"), "alice") << "the account as typed";
    EXPECT_EQ(web->RequestsTo("/sdk/login")[0].Field("password"), "secret-a") << "the password as typed";
    const bool listed = Until([&] { return web->RequestsTo("/game/servicelist.php").size() >= 2; });
    Grab(800, 480, "road_2_listed");
    ASSERT_TRUE(listed) << "the server list";
    // The notices come up over the list once their list has been asked for; their close button, then
    // the server.
    ASSERT_TRUE(Until([&] {
        for (const auto& request : web->RequestsTo("/game/servicelist.php"))
            if (request.Field("mode") == "noticelst") return true;
        return false;
    })) << "the notices asked for";
    std::this_thread::sleep_for(std::chrono::seconds(3));
    Grab(800, 480, "road_2_notices");
    Click(kNoticesClose.x, kNoticesClose.y);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    Grab(800, 480, "road_2_server_list");
    Click(kListedServer.x, kListedServer.y);
    ASSERT_TRUE(Until([&] { return game->CountRequests(0x3010) > 0; })) << "the login and the role list";
    std::this_thread::sleep_for(std::chrono::seconds(3));
    Grab(800, 480, "road_3_role_selection");
    Click(kEnterButton.x, kEnterButton.y);
    ASSERT_TRUE(Until([&] { return game->CountRequests(0x3040) > 0; })) << "the enter-game request";
    std::this_thread::sleep_for(std::chrono::seconds(4));
    Grab(800, 480, "road_4_map");
    // The notices that came up over the role window are still up: closed, then a press on the map.
    Click(kNoticesClose.x, kNoticesClose.y);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    Grab(800, 480, "road_4_map_notices_closed", false);
    // The new-function guide may still darken the map a while, its presses its own: a person presses
    // again until the hero walks.
    const auto walked = [&] { return game->CountRequests(0x34C5) > 0; };
    ASSERT_TRUE(Until(
        [&] {
            if (walked()) return true;
            Click(kFreeMapPoint.x, kFreeMapPoint.y, 400);
            return Until(walked, 3);
        },
        90))
        << "a step of the walk";
    std::this_thread::sleep_for(std::chrono::seconds(2));
    Grab(800, 480, "road_5_walked", false);
    client->Terminate();
    EXPECT_EQ(client->Wait(std::chrono::seconds(20)), 0);
}

}  // namespace
