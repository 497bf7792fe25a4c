// The demo world played for a while through proxies that fail at random (the game connection and the
// content connections, as the server list names them), while a person presses what the screen shows:
// nothing crashes, the client is back on the map after every fault, no way back from a fault leaves
// more than 10 MB in use, and no request is repeated past its bound. The sanitizers of the build end
// the run on any report. SOAK_SECONDS (default 60), SOAK_FAULT_MIN / SOAK_FAULT_MAX (seconds between
// faults, default 10 and 20), SOAK_FRAME_LIMIT_MS (when set, no frame outside a reconnect may take
// longer of its own: its wall time less the main thread's wait for a core, which is the machine's
// load; both are printed), SOAK_FLAT_MB (when set, memory after the first third of the run stays
// within it, whatever the person opened) and SOAK_SEED change the run; scripts/soak sets them for a
// long run.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/map/WorldState.h"
#include "platform/media/engine/WWW.h"
#include "platform/media/web/WebRequestPump.h"
#include "platform/native/VrPlatform.h"
#include "platform/render/RenderSystem.h"
#include "tests/support/base/FaultProxy.h"
#include "tests/support/e2e/PeerWorld.h"
#include "tests/support/e2e/PersonDriver.h"
#include "tests/support/e2e/SceneOnPeer.h"
#include "tests/soak/FrameProbe.h"
#include "ui/MainUiManager.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SOAK_ASAN 1
#endif
#ifdef SOAK_ASAN
// The sanitizer runtime's count of the bytes its allocator has handed out and not had back.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

using Clock = std::chrono::steady_clock;
using testsupport::FaultProxy;

double EnvNumber(const char* name, double fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtod(text, nullptr) : fallback;
}

double ResidentMb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0;
}

// The heap in use: under AddressSanitizer its own count (resident memory there holds the quarantine of
// freed blocks, which fills for a long while), else resident memory.
double InUseMb() {
#ifdef SOAK_ASAN
    return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / (1024.0 * 1024.0);
#else
    return ResidentMb();
#endif
}

// Touch areas a person could press that end the session on purpose (the account switch in the settings).
bool EndsTheSession(const std::string& path) {
    for (const char* name : {"SwitchAccount", "Logout", "Quit"})
        if (path.find(name) != std::string::npos) return true;
    return false;
}

// The proxies come before the scene, so that the server list can name them.
struct Proxies {
    std::unique_ptr<FaultProxy> gameProxy, contentProxy;
};

class Soak : public Proxies, public e2e::SceneOnPeer {
protected:
    Soak()
        : SceneOnPeer({.lists = [this](devserver::StartupLists&) {
              // The realm as the peer lists it, with its game port and content base through the proxies.
              gameProxy = std::make_unique<FaultProxy>(game.Port());
              contentProxy = std::make_unique<FaultProxy>(content.Port());
              e2e::ListLocalRealm(web, gameProxy->Port(), "http://127.0.0.1:" + std::to_string(contentProxy->Port()) + "/");
          },
                       .screens = SOAK_SCREENSHOT_DIR}) {
        // The person plays in real time, as scripts/run's loop does.
        engine::RenderSystem::LeaveOutFramesWhileBehind(true);
    }
    ~Soak() override { engine::RenderSystem::LeaveOutFramesWhileBehind(false); }

    static bool OnTheMap() { return WorldState::SceneReady && WorldState::Hero && WorldState::MapBlocked; }

    // One frame in real time (at most a tenth of a second of game time); its length is kept unless the
    // client is between a fault and its way back.
    void Frame() {
        engine::WWW::Pump().WaitForActivity(1);
        const auto start = Clock::now();
        probe.Begin();
        Step(std::min(0.1, std::chrono::duration<double>(start - lastFrame).count()));
        soak::FrameReport report = probe.End();
        const auto end = Clock::now();
        lastFrame = end;
        const double ms = std::chrono::duration<double, std::milli>(end - start).count();
        report.ms = ms;
        if (!recovering && OnTheMap() && end > quietAfter) {
            byWall.Keep(soak::FrameReport(report), lastAction);
            byOwn.Keep(std::move(report), lastAction);
        }
        longestAnyFrameMs = std::max(longestAnyFrameMs, ms);
    }
    static double LongestMs(const soak::LongFrames& frames, bool own) {
        if (frames.Frames().empty()) return 0;
        const auto& report = frames.Frames().front().report;
        return own ? report.OwnMs() : report.ms;
    }
    // Each frame's wall and own time, the main thread's share of it, and what it was doing when asleep.
    static void PrintFrames(const soak::LongFrames& frames) {
        for (const auto& frame : frames.Frames()) {
            const auto& r = frame.report;
            std::cout << "soak: a frame of " << r.ms << " ms wall, " << r.OwnMs() << " ms own (main thread: CPU " << r.cpuMs
                      << " ms, waiting for a core " << r.queuedMs << " ms, its core taken by the host " << r.stolenMs
                      << " ms, asleep " << std::max(0.0, r.ms - r.cpuMs - r.queuedMs - r.stolenMs)
                      << " ms, " << r.voluntary << " sleeps, " << r.forced << " preemptions; process CPU " << r.processMs
                      << " ms) after " << frame.after << "\n"
                      << soak::FrameProbe::Describe(r);
        }
    }
    void FramesFor(double seconds) {
        const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        while (Clock::now() < until) Frame();
    }

    // The road back to the map where the client left it: the login view, the server list, the role's
    // Enter, each as a person answers it. False when the map is not reached within the bound.
    bool BackToTheMap(double boundSeconds) {
        const auto giveUp = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(boundSeconds));
        auto lastAnswer = Clock::now() - std::chrono::seconds(5);
        while (Clock::now() < giveUp) {
            if (OnTheMap()) return true;
            Frame();
            if (Clock::now() - lastAnswer < std::chrono::seconds(1)) continue;
            if (native::VrPlatform::defaultVrPlatform().LoginView() && !scene.manager->WindowExists(36)) {
                TypeLogin("alice", "secret-a");
                lastAnswer = Clock::now();
            } else if (person->Shows("Local realm") && !person->Covered("Local realm")) {
                person->ClickText("Local realm");
                lastAnswer = Clock::now();
            } else if (scene.manager->WindowExists(32) && person->WidgetCentre("Options/Enter")) {
                person->ClickWidget("Options/Enter");
                lastAnswer = Clock::now();
            } else if (auto close = person->WidgetCentre("Board/Close")) {
                person->Click(*close);
                lastAnswer = Clock::now();
            }
        }
        return OnTheMap();
    }

    // One thing a person does: a walk to a point of the map, or a press on a touch area the screen shows.
    void PersonActs(std::mt19937& random) {
        const auto areas = person->TouchAreas();
        std::vector<e2e::TouchArea> pressable;
        for (const auto& area : areas)
            if (!EndsTheSession(area.path)) pressable.push_back(area);
        if (pressable.empty() || std::uniform_int_distribution<int>(0, 2)(random) == 0) {
            for (int tries = 0; tries < 10; ++tries) {
                const e2e::ScreenPoint at{std::uniform_real_distribution<float>(20, 780)(random),
                                          std::uniform_real_distribution<float>(20, 460)(random)};
                if (person->OverInterface(at)) continue;
                lastAction = "a walk";
                person->Click(at);
                ++walks;
                return;
            }
        }
        if (pressable.empty()) return;
        const auto& area = pressable[std::uniform_int_distribution<size_t>(0, pressable.size() - 1)(random)];
        lastAction = "a press on " + area.path;
        person->Click(area.centre);
        ++presses;
    }

    soak::FrameProbe probe;
    std::optional<e2e::PersonDriver> person;
    Clock::time_point lastFrame = Clock::now();
    Clock::time_point quietAfter{};
    bool recovering = false;
    double longestAnyFrameMs = 0;
    std::string lastAction = "nothing yet";
    // The longest frames outside reconnects, one per act: by wall time, and by the client's own time
    // (less its wait for a core), which the frame bound judges.
    soak::LongFrames byWall{soak::LongFrames::By::Wall}, byOwn{soak::LongFrames::By::Own};
    int walks = 0, presses = 0;
};

TEST_F(Soak, UnderRandomFaultsThePersonIsBackOnTheMapAfterEachAndMemoryStaysFlat) {
    ASSERT_TRUE(gameProxy && contentProxy && gameProxy->Port() != 0 && contentProxy->Port() != 0) << "the proxies";
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    // The person's hand from here on (the road above pressed through the scene's own input).
    person.emplace(engine, [this] { Frame(); });
    const double seconds = EnvNumber("SOAK_SECONDS", 60);
    const double faultMin = EnvNumber("SOAK_FAULT_MIN", 10), faultMax = std::max(faultMin, EnvNumber("SOAK_FAULT_MAX", 20));
    const double frameLimitMs = EnvNumber("SOAK_FRAME_LIMIT_MS", 0);
    const auto seed = static_cast<uint32_t>(EnvNumber("SOAK_SEED", static_cast<double>(std::random_device{}() % 100000)));
    std::mt19937 random(seed);
    std::cout << "soak: " << seconds << " s, a fault every " << faultMin << "-" << faultMax << " s, seed " << seed << "\n";

    const auto after = [](double s) { return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s)); };
    const auto start = Clock::now(), end = start + after(seconds);
    auto nextFault = start + after(std::uniform_real_distribution<double>(faultMin, faultMax)(random));
    auto nextAct = start;
    int faults = 0, gameFaults = 0, contentFaults = 0, backOnMap = 0;
    std::map<std::string, int> kinds;
    const double flatMb = EnvNumber("SOAK_FLAT_MB", 0);
    std::vector<double> memory{InUseMb()};
    // Memory every ten seconds on the map, from the end of the warm-up (the first third of the run, and
    // at least the way back from the first fault) on.
    std::vector<double> flat, flatResident;
    const auto warmedAt = start + after(seconds / 3);
    auto nextSample = warmedAt;
    // What each of the person's acts added to the memory in use, until the next act.
    std::vector<std::pair<double, std::string>> growth;
    double beforeAct = InUseMb();
    std::string act;
    double worstFaultMb = 0;
    const double residentStart = ResidentMb();
    quietAfter = Clock::now() + std::chrono::seconds(2);
    while (Clock::now() < end) {
        if (Clock::now() >= nextFault) {
            const auto kind = static_cast<FaultProxy::Fault>(std::uniform_int_distribution<int>(0, 3)(random));
            const int target = std::uniform_int_distribution<int>(0, 2)(random);  // game, content, both
            const auto period = std::chrono::milliseconds(std::uniform_int_distribution<int>(2000, 15000)(random));
            const auto latency = std::chrono::milliseconds(std::uniform_int_distribution<int>(100, 800)(random));
            // What the person's last press is still loading (a first open's pictures) is not the fault's.
            FramesFor(1.5);
            const double beforeFault = InUseMb();
            if (target != 1) gameProxy->Inject(kind, period, latency), ++gameFaults;
            if (target != 0) contentProxy->Inject(kind, period, latency), ++contentFaults;
            ++faults;
            ++kinds[std::string(FaultProxy::Name(kind)) + (target == 0 ? " game" : target == 1 ? " content" : " both")];
            // A stall or delay lasts its period; the client may notice it or ride it out.
            recovering = true;
            FramesFor(kind == FaultProxy::Fault::Stall || kind == FaultProxy::Fault::Delay
                          ? std::chrono::duration<double>(period).count()
                          : 1.0);
            ASSERT_TRUE(BackToTheMap(90)) << "fault " << faults << " (" << FaultProxy::Name(kind) << "): not back on the map\n"
                                          << person->ScreenDump();
            ++backOnMap;
            // The map's own loads after its entry come before its frames count again.
            FramesFor(3);
            recovering = false;
            quietAfter = Clock::now() + std::chrono::seconds(1);
            memory.push_back(InUseMb());
            worstFaultMb = std::max(worstFaultMb, memory.back() - beforeFault);
            // A way back in the warm-up may be the first to build what a reconnect needs.
            if (Clock::now() >= warmedAt) {
                EXPECT_LE(memory.back() - beforeFault, 10.0) << "in use after the way back from fault " << faults;
            }
            nextFault = Clock::now() + after(std::uniform_real_distribution<double>(faultMin, faultMax)(random));
            continue;
        }
        if (Clock::now() >= nextAct) {
            if (OnTheMap()) {
                const double now = InUseMb();
                if (!act.empty()) growth.emplace_back(now - beforeAct, act);
                beforeAct = now;
                PersonActs(random);
                act = lastAction;
            } else {
                ASSERT_TRUE(BackToTheMap(90)) << "off the map after a press\n" << person->ScreenDump();
            }
            nextAct = Clock::now() + std::chrono::milliseconds(std::uniform_int_distribution<int>(300, 1500)(random));
        }
        if (Clock::now() >= nextSample && backOnMap > 0 && !recovering && OnTheMap()) {
            flat.push_back(InUseMb());
            flatResident.push_back(ResidentMb());
            nextSample = Clock::now() + std::chrono::seconds(10);
        }
        Frame();
    }
    ASSERT_TRUE(BackToTheMap(90)) << "on the map at the end";
    FramesFor(2);
    memory.push_back(InUseMb());

    const size_t logins = game.CountRequests(0x3000);
    const size_t reconnects = logins > 0 ? logins - 1 : 0;
    std::cout << "soak: " << faults << " faults (";
    for (const auto& [kind, count] : kinds) std::cout << kind << " " << count << ", ";
    std::cout << "), " << reconnects << " reconnects, back on the map " << backOnMap << " times, " << walks << " walks, "
              << presses << " presses\n"
              << "soak: longest frame outside reconnects " << LongestMs(byWall, false) << " ms wall, the longest own time "
              << LongestMs(byOwn, true) << " ms (" << longestAnyFrameMs << " ms any frame)\n"
              << "soak: resident " << residentStart << " -> " << ResidentMb() << " MB; in use";
    for (double mb : memory) std::cout << " " << static_cast<int>(mb * 10) / 10.0;
    std::cout << " MB (start, after each fault, end); the most a way back added " << worstFaultMb << " MB\n";
    std::cout << "soak: after the warm-up, every 10 s:";
    for (double mb : flat) std::cout << " " << static_cast<int>(mb * 10) / 10.0;
    std::cout << " MB in use; resident";
    for (double mb : flatResident) std::cout << " " << static_cast<int>(mb * 10) / 10.0;
    std::cout << " MB\n";
    std::cout << "soak: the longest frames by wall time:\n";
    PrintFrames(byWall);
    std::cout << "soak: the longest frames by own time:\n";
    PrintFrames(byOwn);
    std::sort(growth.begin(), growth.end(), std::greater<>());
    for (size_t i = 0; i < std::min<size_t>(5, growth.size()); ++i)
        std::cout << "soak: +" << growth[i].first << " MB after " << growth[i].second << "\n";

    EXPECT_GE(faults, 1) << "the run was too short for a fault";
    if (flatMb > 0 && flat.size() >= 2) {
        const auto [low, high] = std::minmax_element(flat.begin(), flat.end());
        EXPECT_LE(*high - *low, flatMb) << "memory after the warm-up";
    }
    if (frameLimitMs > 0) {
        for (const auto* frame : byOwn.OwnOver(frameLimitMs))
            ADD_FAILURE() << "a frame outside a reconnect took " << frame->report.OwnMs() << " ms of its own (" << frame->report.ms
                          << " ms wall) after " << frame->after;
    }
    // A login per connection: the first, then at most one for each fault on the game connection.
    EXPECT_LE(logins, 1u + static_cast<size_t>(gameFaults)) << "logins";
    EXPECT_LE(game.CountRequests(0x3040), 1u + static_cast<size_t>(gameFaults)) << "enter-game requests";
    // A content file: once, then the paced retries of the faults that can fail it (a second, doubling,
    // so eight within any fault of these lengths) and one more for each new session.
    std::map<std::string, int> perPath;
    for (const auto& request : content.Requests()) ++perPath[request.path];
    const int bound = 1 + 8 * contentFaults + 2 * gameFaults;
    for (const auto& [path, count] : perPath) EXPECT_LE(count, bound) << path;
    Screenshot("soak_end");
}

}  // namespace
