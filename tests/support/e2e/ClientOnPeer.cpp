/*
 * Runs the client's scene against the local peers and gives tests a narrow set of calls to play
 * it. The World struct owns the scene and the person driver, and most of the fixture's methods
 * pass straight to it. Waiting is done by running frames until a condition holds, and each frame
 * the driver asks for also gives the network a turn. PeerQuiet adds a real-time check, since
 * frames can pass faster than replies arrive. The colour readers work on pixels captured from the
 * drawn frame.
 */
#include "tests/support/e2e/ClientOnPeer.h"

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <iostream>

#include "tests/support/e2e/SceneOnPeer.h"

namespace e2e {

namespace {

// The scenario is loaded and changed only when the options carry a world hook; otherwise the
// scene's scenario is left unset.
SceneOptions SceneFor(const ClientOptions& options) {
    SceneOptions scene{.client = options};
    if (options.world) {
        scene.scenario = devserver::Scenario::FromFile(DEMO_WORLD_SCENARIO);
        options.world(*scene.scenario);
    }
    return scene;
}

}  // namespace

// The scene on the peer, as a member rather than a base, played through the person's driver.
struct ClientOnPeer::World : SceneOnPeer {
    using SceneOnPeer::game;
    using SceneOnPeer::GameRequest;
    using SceneOnPeer::LiveFrames;
    using SceneOnPeer::RunUntil;
    using SceneOnPeer::Screenshot;
    using SceneOnPeer::web;
    using SceneOnPeer::capture;
    using SceneOnPeer::log;

    // The engine belongs to the base, so it exists before the driver that hooks into its input.
    explicit World(const ClientOptions& options)
        : SceneOnPeer(SceneFor(options)), person(engine, [this] { NetworkFrame(); }) {}
    // Dumping here works because the driver and the scene are destroyed only after this body has
    // run.
    ~World() override {
        if (::testing::Test::HasFailure()) std::cerr << "the screen showed:\n" << person.ScreenDump();
    }
    // A test fixture is abstract until TestBody is defined; the empty one lets World be created as
    // a plain member.
    void TestBody() override {}

    void NetworkFrame() {
        engine::WWW::Pump().WaitForActivity(2);
        base::SleepMs(1);
        Step();
    }

    PersonDriver person;
};

// The world_ member is declared before the `person` reference, so the driver exists when the
// reference is bound to it.
ClientOnPeer::ClientOnPeer(ClientOptions options)
    : world_(std::make_unique<World>(options)), person(world_->person) {}

ClientOnPeer::~ClientOnPeer() = default;

devserver::DevServer& ClientOnPeer::game() { return world_->game; }
devserver::WebServices& ClientOnPeer::web() { return world_->web; }

bool ClientOnPeer::RunUntil(const std::function<bool()>& done) { return world_->RunUntil(done); }

bool ClientOnPeer::UntilShown(std::string_view text) {
    return RunUntil([&] { return person.Shows(text); });
}

bool ClientOnPeer::GameRequest(uint16_t opcode, size_t count) { return world_->GameRequest(opcode, count); }

void ClientOnPeer::Wait(int frames) { world_->LiveFrames(frames); }

namespace {

// Whether the peers have been quiet for a quarter second of real time: no new request reached the game
// peer, no web request in flight.
class PeerQuiet {
public:
    explicit PeerQuiet(devserver::DevServer& game) : game_(game), requests_(game.Requests().size()) {}
    bool operator()() {
        const size_t now = game_.Requests().size();
        // A new request or a running web request restarts the quarter second, so it must be polled
        // on every frame to notice activity.
        if (now != requests_ || engine::WWW::Pump().Running() != 0) {
            requests_ = now;
            since_ = std::chrono::steady_clock::now();
        }
        return std::chrono::steady_clock::now() - since_ >= std::chrono::milliseconds(250);
    }

private:
    devserver::DevServer& game_;
    size_t requests_;
    std::chrono::steady_clock::time_point since_ = std::chrono::steady_clock::now();
};

}  // namespace

bool ClientOnPeer::UntilDoneOrQuiet(const std::function<bool()>& done, int most) {
    PeerQuiet quiet(game());
    int frames = 0;
    bool met = false;
    RunUntil([&] {
        if (done()) return met = true;
        // Polled before the frame count is compared, so the quiet time is tracked from the first
        // frame on.
        const bool still = quiet();
        return ++frames > most && still;
    });
    // RunUntil also ends when the frames run out, so its own result would not tell whether `done`
    // held.
    return met;
}

bool ClientOnPeer::UntilStill(const std::function<std::string()>& look, int frames, int most) {
    PeerQuiet quiet(game());
    std::string last = look();
    int still = 0, count = 0;
    RunUntil([&] {
        std::string now = look();
        // Any change puts the count back to zero: looks A, A, A, B give 1, 2, 0 after the first A
        // taken above.
        still = now == last ? still + 1 : 0;
        last = std::move(now);
        const bool peers = quiet();
        return peers && (still >= frames || ++count > most);
    });
    return still >= frames;
}

void ClientOnPeer::Screenshot(const std::string& name) { world_->Screenshot(name); }

std::vector<std::string> ClientOnPeer::LogLines() const {
    std::vector<std::string> out;
    for (const auto& line : world_->log.lines()) {
        const char* level = line.level == engine::Debug::Level::Error     ? "[error] "
                            : line.level == engine::Debug::Level::Warning ? "[warn] "
                                                                          : "[info] ";
        out.push_back(level + line.text);
    }
    return out;
}

std::vector<uint32_t> ClientOnPeer::RowColours(int y, int x0, int x1) {
    auto rows = RowsColours({y}, x0, x1);
    return rows.empty() ? std::vector<uint32_t>{} : std::move(rows.front());
}

std::vector<std::vector<uint32_t>> ClientOnPeer::RowsColours(const std::vector<int>& ys, int x0, int x1) {
    auto& capture = world_->capture;
    if (!capture || !capture->Ready()) return {};
    Wait(2);
    const std::vector<render::Color32> pixels = capture->Read();
    const int width = 800, height = 480;
    std::vector<std::vector<uint32_t>> rows;
    for (int y : ys) {
        std::vector<uint32_t>& row = rows.emplace_back();
        // The row stays in the result, empty, so that rows keep the same index as `ys`.
        if (pixels.size() != static_cast<size_t>(width * height) || y < 0 || y >= height) continue;
        for (int x = std::max(0, x0); x <= std::min(x1, width - 1); ++x) {
            // The pixels are stored bottom row first: screen row 0 is read from buffer row 479,
            // row 479 from buffer row 0.
            const render::Color32 c = pixels[static_cast<size_t>((height - 1 - y) * width + x)];
            row.push_back(uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b);
        }
    }
    return rows;
}

int ClientOnPeer::RowsShowingAPicture(const std::vector<int>& ys, int x0, int x1) {
    const auto sum = [](uint32_t c) { return static_cast<int>((c >> 16) & 0xFF) + static_cast<int>((c >> 8) & 0xFF) + static_cast<int>(c & 0xFF); };
    int rows = 0;
    for (const auto& row : RowsColours(ys, x0, x1)) {
        if (row.empty()) continue;
        const int flat = sum(row.front());
        // With a first pixel of 0x202020 (sum 96), 0x404040 (sum 192) differs by 96 and counts,
        // while 0x303030 (sum 144) differs by 48 and does not.
        const auto off = std::count_if(row.begin(), row.end(), [&](uint32_t c) { return std::abs(sum(c) - flat) > 60; });
        rows += off >= 5 ? 1 : 0;
    }
    return rows;
}

}  // namespace e2e
