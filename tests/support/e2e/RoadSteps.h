#pragma once
// Steps of the client's road that more than one end-to-end suite plays, each as a person plays it:
// presses at screen positions, typed text, and checks on what the screen shows.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "tests/support/e2e/ClientOnPeer.h"

namespace e2e {

class RoadSteps : public ClientOnPeer {
protected:
    explicit RoadSteps(ClientOptions options = {}) : ClientOnPeer(std::move(options)) {}

    // What comes and goes over the map by the server's clock: the message lines and toasts, the function
    // banner that slides in, the server's notice. A box a person opens stands over them while it shows.
    static bool ComesAndGoes(std::string_view path) {
        for (const char* piece : {"/Popups/", "/Banner/", "SplitLabelPanel", "ToastLabel"})
            if (path.find(piece) != std::string_view::npos) return true;
        return false;
    }

    // The world's pushes from nine seconds on wait (the guide, the level-up, the countdown banner): on a
    // busy machine they come over the windows a test looks at, or during a long walk, and halt it. Each
    // comes on a release of its delay ("15000 ms").
    static ClientOptions HoldLaterPushes() {
        return {.world = [](devserver::Scenario& world) { HoldTimedPushes(world, [](int64_t delayMs) { return delayMs >= 9000; }); }};
    }

    // The demo world starts its new-function guide (to the mount button) and its countdown banner some
    // seconds after the map is entered, by the clock: on a busy machine they land on any later step.
    // Held, each comes where the test releases it (PlayTheGuide), on each connection.
    static constexpr const char* HeldGuide = "the_new_function_guide";
    static constexpr const char* GuideMessage =
        R"({"opcode": "0x3FD9", "fields": [{"i32": 1}, {"text": "ride"}, {"text": ""}, {"text": ""}]})";
    static constexpr const char* HeldBanner = "the_countdown_banner";
    static constexpr const char* BannerMessage =
        R"({"opcode": "0x3FAC", "fields": [{"i32": 1}, {"i32": 45}, {"text": "Automatic fighting on this map ends soon"}]})";
    // The demo world's push that carries just this message waits for a release of the name instead.
    static void Hold(devserver::Scenario& world, const char* name, const std::string& message) {
        const auto held = devserver::Scenario::FromJsonText(R"({"pushes": [{"messages": [)" + message + "]}]}");
        bool found = false;
        for (auto& push : world.pushes)
            if (push.body == held.pushes.at(0).body) push = {.release = name, .body = push.body}, found = true;
        if (!found) ADD_FAILURE() << "no push of the demo world carries " << message;
    }
    static ClientOptions HoldTheGuide(ClientOptions options = {}) {
        options.world = [](devserver::Scenario& world) { Hold(world, HeldGuide, GuideMessage); };
        return options;
    }
    // The countdown banner too: it comes by the clock mid-screen, where the guide's bubbles stand,
    // and stays while it counts.
    static ClientOptions HoldTheGuideAndBanner(ClientOptions options = {}) {
        options.world = [](devserver::Scenario& world) {
            Hold(world, HeldGuide, GuideMessage);
            Hold(world, HeldBanner, BannerMessage);
        };
        return options;
    }
    // Both held, in a world whose function bar's shop opens as a trading character's (AsATrader).
    static ClientOptions TraderHoldingTheGuideAndBanner() {
        ClientOptions options = HoldTheGuideAndBanner();
        auto held = options.world;
        options.world = [held](devserver::Scenario& world) {
            if (held) held(world);
            if (!AsATrader(world)) ADD_FAILURE() << "the demo world's view answer is two messages";
        };
        return options;
    }
    // The held guide comes, its caption shows while it leads to its button, and it ends.
    void PlayTheGuide() {
        ASSERT_TRUE(game().Release(HeldGuide)) << "the demo world's guide, held";
        ASSERT_TRUE(UntilShown(GuideCaption)) << "the guide's caption\n" << person.ScreenDump();
        ASSERT_TRUE(RunUntil([&] { return !person.Shows(GuideCaption); })) << "the guide ends\n" << person.ScreenDump();
    }
    static constexpr const char* GuideCaption = "Tap the button to open it";

    // The login view, once it has come up two seconds after start.
    void AwaitLoginView() {
        ASSERT_TRUE(UntilShown("Account login")) << "the login view";
        Wait(5);
        // A start-up status in front of it (no server remembered yet) is put away first.
        if (person.Shows("OK")) {
            ASSERT_TRUE(person.ClickText("OK"));
            ASSERT_TRUE(UntilShown("Account login")) << "the login view";
            Wait(5);
        }
    }
    // Into the view's two fields, then its button, as a person does it.
    void LogIn(const std::string& account, const std::string& password) {
        ASSERT_TRUE(person.ClickText("Account")) << "the account field";
        person.Type(account);
        ASSERT_TRUE(person.ClickText("Password")) << "the password field";
        person.Type(password);
        ASSERT_TRUE(person.ClickText("Log in"));
    }
    // Log in and pick the peer's server: the role window stands, its roles listed.
    void ToTheRoleWindow() {
        AwaitLoginView();
        LogIn("alice", "secret-a");
        ASSERT_TRUE(UntilShown("Local realm")) << "the server list";
        CloseNotices();
        ASSERT_TRUE(person.ClickText("Local realm"));
        ASSERT_NO_FATAL_FAILURE(AwaitTheRoleWindow());
    }
    void AwaitTheRoleWindow() {
        ASSERT_TRUE(UntilShown("Choose a role")) << "the role window\n" << person.ScreenDump();
        Wait(60);
    }
    // Log in, pick the peer's server and enter with the first role: the hero stands on the map.
    void EnterTheMap() {
        ASSERT_NO_FATAL_FAILURE(ToTheRoleWindow());
        ASSERT_NO_FATAL_FAILURE(PressEnter(1));
    }
    // Once the role window comes: the n-th enter-game request reaches the peer and the map shows.
    void EnterWithTheRole(size_t nth) {
        ASSERT_NO_FATAL_FAILURE(AwaitTheRoleWindow());
        ASSERT_NO_FATAL_FAILURE(PressEnter(nth));
    }
    // The role window's Enter: the n-th enter-game request reaches the peer and the map shows.
    void PressEnter(size_t nth) {
        ASSERT_TRUE(person.ClickText("Enter")) << person.ScreenDump();
        ASSERT_TRUE(GameRequest(0x3040, nth)) << "enter-game request " << nth;
        ASSERT_TRUE(RunUntil([&] { return !HeroCell().empty(); })) << "the corner map's cell";
        ASSERT_NO_FATAL_FAILURE(CloseNoticesOnceCome(30));
    }
    // The corner map's cell text ("x,y"), read off the screen.
    std::string HeroCell() const {
        for (const auto& t : person.VisibleTexts())
            if (t.text.find(',') != std::string::npos && t.text.find_first_not_of("0123456789,") == std::string::npos)
                return t.text;
        return {};
    }
    // The notice board comes up over the first start-up dialog (and again on request, or with a list
    // fetched anew); its close button puts it away. Once closed it stays away: the wait ends when the
    // peers are quiet and no board has come.
    void CloseNotices() {
        if (UntilDoneOrQuiet([&] { return person.WidgetCentre("Board/Close").has_value(); }, 30)) {
            ASSERT_TRUE(person.ClickWidget("Board/Close"));
        }
        Wait(5);
    }
    // A view's first messages (a welcome notice board among them) have come, however fast the frames
    // draw: `frames` at least, and the peers quiet. The board, if it came, is put away.
    void CloseNoticesOnceCome(int frames) {
        UntilAnswered(frames);
        if (person.Shows("Welcome") || person.WidgetCentre("Board/Close")) {
            ASSERT_NO_FATAL_FAILURE(CloseNotices());
        }
    }
    // The function bar folds itself after a while; its unfold button brings it back.
    // A press while it still slides does nothing, so a person looks again and presses again.
    void UnfoldTheBar() {
        for (int attempt = 0; attempt < 4; ++attempt) {
            if (person.WidgetCentre("Bar/MapButton")) {
                Wait(30);
                if (person.WidgetCentre("Bar/MapButton")) return;
            }
            Press("HudOverlayPanel(Clone)/Expand");
            Wait(45);  // it slides up in 0.6 s
        }
    }
    // Two texts that a person would read at once (neither lies under a window in front of its own, nor
    // under a picture its own window draws over it) whose boxes cross: "first / second", empty when
    // none do. With `one`, only crossings of that text. Without `plates`, two texts of the map (the name
    // plates of two figures, one walking by the other) are no crossing.
    std::string CrossedTexts(std::string_view one = {}, bool plates = true) const {
        const auto texts = person.VisibleTexts();
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j) {
                const ScreenText& a = texts[i];
                const ScreenText& b = texts[j];
                if (!one.empty() && a.text != one && b.text != one) continue;
                if (!plates && a.path.rfind("/World/", 0) == 0 && b.path.rfind("/World/", 0) == 0) continue;
                const bool crossX = std::fabs(a.centre.x - b.centre.x) + 2 < (a.width + b.width) / 2;
                const bool crossY = std::fabs(a.centre.y - b.centre.y) + 2 < (a.height + b.height) / 2;
                if (!crossX || !crossY || !person.CoveredBy(a).empty() || !person.CoveredBy(b).empty()) continue;
                // Where they cross, one may lie under a picture drawn over it (a line's end under a panel).
                const e2e::ScreenPoint at{(std::max(a.centre.x - a.width / 2, b.centre.x - b.width / 2) +
                                           std::min(a.centre.x + a.width / 2, b.centre.x + b.width / 2)) / 2,
                                          (std::max(a.centre.y - a.height / 2, b.centre.y - b.height / 2) +
                                           std::min(a.centre.y + a.height / 2, b.centre.y + b.height / 2)) / 2};
                if (person.CoveredAt(a, at).empty() && person.CoveredAt(b, at).empty()) return a.text + " / " + b.text;
            }
        return {};
    }
    // A point of the map above the hero with nothing of the interface on it nor close around it (the
    // lines over the map rise as newer ones come).
    std::optional<e2e::ScreenPoint> FreeMapPoint() const {
        for (float y = 160; y >= 100; y -= 20)
            for (float x : {450.f, 400.f, 500.f, 350.f, 550.f, 300.f}) {
                bool clear = true;
                for (float dx : {-40.f, 0.f, 40.f})
                    for (float dy : {-30.f, 0.f, 30.f}) clear = clear && !person.OverInterface({x + dx, y + dy});
                if (clear) return e2e::ScreenPoint{x, y};
            }
        return std::nullopt;
    }
    // Once whatever lies over the figure has gone (the server notice, a passing banner), a press under
    // its name plate.
    void PressUnderThePlate(const std::string& name) {
        std::optional<e2e::ScreenPoint> figure;
        ASSERT_TRUE(RunUntil([&] {
            const auto plate = person.FindText(name);
            if (!plate || plate->text != name) return false;
            figure = e2e::ScreenPoint{plate->centre.x, plate->centre.y + 40};
            return !person.OverInterface(*figure);
        })) << name << " in reach\n" << person.ScreenDump() << person.WidgetDump();
        person.Click(*figure);
    }
    // A press under the Elder's name plate: the n-th talk request.
    void TalkToTheElder(size_t nth) {
        ASSERT_NO_FATAL_FAILURE(PressUnderThePlate("Elder"));
        ASSERT_TRUE(GameRequest(0x3400, nth)) << "talk " << nth << "\n" << person.ScreenDump();
    }
    // The n-th talk opens a window: its words show and the peer's answers land, `read` reads it, its
    // picture, `then` presses on in it; its close puts it away and `gone` goes with it.
    void TalkAndClose(size_t nth, std::string_view words, const std::string& picture, const std::string& close, std::string_view gone,
                      const std::function<void()>& read = {}, const std::function<void()>& then = {}) {
        ASSERT_NO_FATAL_FAILURE(TalkToTheElder(nth));
        ASSERT_TRUE(UntilShown(words)) << "talk " << nth << "\n" << person.ScreenDump();
        UntilAnswered(20);
        if (read) {
            ASSERT_NO_FATAL_FAILURE(read());
        }
        Screenshot(picture);
        if (then) {
            ASSERT_NO_FATAL_FAILURE(then());
        }
        ASSERT_TRUE(person.ClickWidget(close)) << close << "\n" << person.WidgetDump();
        ASSERT_TRUE(RunUntil([&] { return !person.Shows(gone); })) << gone << " stays\n" << person.ScreenDump();
    }
    // The function bar's shop in a world where it opens as a trading character's (AsATrader): its goods
    // listed, its foot's repair button shown and the peer's answers landed.
    void OpenTheTradersShop() {
        ASSERT_NO_FATAL_FAILURE(OpenByTheBar("Bar/LookButton", "CostActionWindow(Clone)"));
        ASSERT_TRUE(UntilShown("Ruby")) << person.ScreenDump();
        ASSERT_TRUE(RunUntil([&] { return person.WidgetCentre("CostActionWindow(Clone)/Content/Mode1/RepairButton").has_value(); }))
            << "the trader's shop\n" << person.WidgetDump();
        UntilAnswered(10);
    }
    // The visible label whose object path ends with `tail` ("Content/Balance0/Value").
    std::optional<ScreenText> Label(std::string_view tail) const {
        for (const auto& t : person.VisibleTexts())
            if (std::string_view(t.path).ends_with(tail)) return t;
        return std::nullopt;
    }
    // A button of the heads-up bar or of a window, by its object's name.
    void Press(const std::string& path) {
        ASSERT_TRUE(RunUntil([&] { return person.WidgetCentre(path).has_value(); })) << path << "\n" << person.WidgetDump();
        ASSERT_TRUE(person.ClickWidget(path));
    }
    // A button that slides or grows in takes no press meanwhile: pressed once it stands still.
    void PressWhenStill(const std::string& path) {
        ASSERT_TRUE(RunUntil([&] { return person.WidgetCentre(path).has_value(); })) << path << "\n" << person.WidgetDump();
        UntilStill([&] {
            const auto at = person.WidgetCentre(path);
            return at ? std::to_string(at->x) + "," + std::to_string(at->y) : std::string();
        }, 5, 150);
        ASSERT_NO_FATAL_FAILURE(Press(path));
    }
    // What is drawn under `part` ("BagWindow(Clone)"), as a text that changes when it moves or grows.
    std::string DrawnPlace(std::string_view part) const {
        const auto box = person.DrawnUnder(part);
        if (!box) return {};
        return std::to_string(box->left) + "," + std::to_string(box->top) + "," + std::to_string(box->right) + "," + std::to_string(box->bottom);
    }
    // The bar's button `button` opens `window`, which has grown in once what it draws stands still.
    void OpenByTheBar(const std::string& button, std::string_view window) {
        ASSERT_NO_FATAL_FAILURE(UnfoldTheBar());
        ASSERT_NO_FATAL_FAILURE(Press(button));
        ASSERT_TRUE(RunUntil([&] { return person.DrawnUnder(window).has_value(); })) << window << " opens\n" << person.ScreenDump();
        UntilStill([&] { return DrawnPlace(window); }, 10, 300);
    }
    // The event window, by the activities' daily entry as a person opens it from the map.
    void OpenTheEventWindow() {
        ASSERT_NO_FATAL_FAILURE(EnterTheMap());
        ASSERT_TRUE(RunUntil([&] {
            if (person.Shows("Tap an activity to open it. New ones are marked.")) return true;
            if (person.WidgetCentre("Panel/Activities")) person.ClickWidget("Panel/Activities");
            return false;
        })) << "the activity window\n" << person.ScreenDump();
        ASSERT_NO_FATAL_FAILURE(Press("Grids/Daily/E138"));
    }
};

}  // namespace e2e
