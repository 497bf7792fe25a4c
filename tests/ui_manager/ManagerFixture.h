#pragma once
// The smallest interface a manager test needs: the root with its manager, the window roots, the shared
// frame with its parts, the close button, the loading indicator, and a package folder of window bundles
// packed from assets/layouts. A spy flow controller and a spy manager record what the manager asks of
// the start-up flow, the return-to-login code and the local events it posts to itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/GameGlobals.h"
#include "core/NetMessageReceiver.h"
#include "core/map/WorldState.h"
#include "data/ResourceLoader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/media/bundle/BundleWriter.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "tests/support/media/LocalReads.h"
#include "protocol/PacketBuffer.h"
#include "protocol/PayloadKeys.h"
#include "protocol/records/InterPlayer.h"
#include "tests/support/engine/EngineFixture.h"
#include "tests/support/protocol/SessionRecords.h"
#include "ui/MainUiManager.h"
#include "ui/MainUiManagerRoots.h"
#include "ui/SpriteFrameBuilder.h"
#include "ui/StartupFlowBase.h"
#include "ui/WindowCloseButton.h"
#include "ui/WindowFrame.h"
#include "tests/support/families/SuiteFamilies.h"

namespace uitest {

class SpyFlow : public StartupFlowBase {
public:
    std::vector<std::string> calls;
    void OnConnected() override { calls.push_back("OnConnected"); }
    void RequestRoleList() override { calls.push_back("RequestRoleList"); }
    void NotifyWorldRoot() override { calls.push_back("NotifyWorldRoot"); }
    void ShowPanels() override { calls.push_back("ShowPanels"); }
    void ShowOrQueue(bool) override { calls.push_back("ShowOrQueue"); }
};

class SpyManager : public MainUiManager {
public:
    struct Posted {
        int32_t kind;
        std::string text;
    };
    std::vector<Posted> posted;  // every local event, in the order they arrived
    std::vector<std::string> calls;
    void ReturnToLogin(bool full) override { calls.push_back(full ? "ReturnToLogin(full)" : "ReturnToLogin"); }
    void RequestAccountRecheck() override { calls.push_back("RequestAccountRecheck"); }
    void ResetEntryAfterWait() override { calls.push_back("ResetEntryAfterWait"); }
    static void DescribeMessages(engine::MessageTable& table) { MainUiManager::DescribeMessages(table); }

    bool Posted_(int32_t kind) const {
        for (auto& p : posted)
            if (p.kind == kind) return true;
        return false;
    }

protected:
    void HandleLocalMessage(const MessageEnvelope& envelope) override {
        posted.push_back({envelope.Kind, envelope.Data.AsValue().AsText()});
        MainUiManager::HandleLocalMessage(envelope);
    }
};

// Request messages the session sent: opcode and the raw message.
struct SentPackets {
    std::mutex mutex;
    std::vector<std::pair<int32_t, std::string>> sent;
    std::vector<int32_t> Opcodes() {
        std::lock_guard lock(mutex);
        std::vector<int32_t> out;
        for (auto& s : sent) out.push_back(s.first);
        return out;
    }
    // How many messages of the opcode hold the text.
    int Count(int32_t opcode, std::string_view text = {}) {
        std::lock_guard lock(mutex);
        int n = 0;
        for (auto& s : sent)
            if (s.first == opcode && s.second.find(text) != std::string::npos) ++n;
        return n;
    }
    static constexpr size_t AllFields = static_cast<size_t>(-1);
    // Messages of the opcode, each as its 32-bit fields after the opcode (texts are not decoded): the
    // first `fields` of those long enough to hold them, or every whole field of each with AllFields.
    std::vector<std::vector<int32_t>> Fields(int32_t opcode, size_t fields = AllFields) {
        std::lock_guard lock(mutex);
        std::vector<std::vector<int32_t>> out;
        for (auto& [op, raw] : sent) {
            if (op != opcode || (fields != AllFields && raw.size() < 2 + 4 * fields)) continue;
            PacketBuffer buffer = PacketBuffer::Wrap(std::vector<uint8_t>(raw.begin(), raw.end()));
            buffer.SetPosition(2);
            std::vector<int32_t> values;
            for (size_t i = 0; fields == AllFields ? buffer.Remaining() >= 4 : i < fields; ++i) values.push_back(buffer.ReadInt32());
            out.push_back(values);
        }
        return out;
    }
    // Messages of the opcode whose first 32-bit fields are the values, read in either byte order.
    int CountWith(int32_t opcode, std::initializer_list<int32_t> values) {
        std::lock_guard lock(mutex);
        int n = 0;
        for (auto& [op, raw] : sent) {
            if (op != opcode || raw.size() < 2 + 4 * values.size()) continue;
            bool big = true, little = true;
            size_t at = 2;
            for (int32_t v : values) {
                const auto* b = reinterpret_cast<const uint8_t*>(raw.data()) + at;
                const auto u = static_cast<uint32_t>(v);
                big = big && (static_cast<uint32_t>(b[0]) << 24 | static_cast<uint32_t>(b[1]) << 16 | static_cast<uint32_t>(b[2]) << 8 | b[3]) == u;
                little = little && (static_cast<uint32_t>(b[3]) << 24 | static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[1]) << 8 | b[0]) == u;
                at += 4;
            }
            n += big || little;
        }
        return n;
    }
    // Messages of the opcode whose raw bytes hold every one of the texts.
    int CountHolding(int32_t opcode, std::initializer_list<std::string_view> texts) {
        std::lock_guard lock(mutex);
        int n = 0;
        for (auto& [op, raw] : sent) {
            if (op != opcode) continue;
            bool all = true;
            for (auto t : texts) all = all && raw.find(t) != std::string::npos;
            n += all ? 1 : 0;
        }
        return n;
    }
    void Clear() {
        std::lock_guard lock(mutex);
        sent.clear();
    }
};

// A server command text (queue kind 0x0D00) for a panel code and its sub-kind, as the intake hands it over.
inline EnvelopeData PanelText(int32_t code, int32_t sub, const std::string& text) {
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::NoticeA, Value::Int32(code));
    table->Set(PayloadKey::NoticeB, Value::Int32(sub));
    table->Set(PayloadKey::Text, Value::Text(text));
    return EnvelopeData(Value::Table(table));
}

inline std::filesystem::path LayoutFolder() { return std::filesystem::path(CELLREALM_SOURCE_DIR) / "assets" / "layouts"; }

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Packs one layout file into a window bundle under the name the manager downloads, its instances
// expanded as the build's packer does.
inline void PackWindow(const std::filesystem::path& folder, const std::string& name, const std::string& layout) {
    std::string error;
    const std::string text =
        uilayout::ExpandInstances(layout, name, uilayout::FolderSource(LayoutFolder()), &error).value_or(layout);
    EXPECT_TRUE(error.empty()) << error;
    std::vector<media::BundleEntry> entries{{media::BundleEntryKind::Layout, name, {text.begin(), text.end()}}};
    auto result = media::WriteBundle(entries);
    std::ofstream out(folder / (name + std::string(ResourceLoader::WindowBundleSuffix)), std::ios::binary);
    out.write(reinterpret_cast<const char*>(result.bytes.data()), static_cast<std::streamsize>(result.bytes.size()));
}

class ManagerTest : public engine::testing::EngineTest {
protected:
    ManagerTest() {
        engine::Screen::SetResolution(800, 480);
        RegisterSuiteFamilies();
        // The tests build layouts from their files: an instanced layout is found beside them.
        UILayoutRegistry::SetLayoutSource(uilayout::FolderSource(LayoutFolder()));
        package = folder.path() / "package";
        std::filesystem::create_directories(package);
        for (auto& entry : std::filesystem::directory_iterator(LayoutFolder()))
            if (entry.path().extension() == ".json")
                PackWindow(package, entry.path().stem().string(), ReadText(entry.path()));
        GameGlobals::PackageDataPath = "file://" + package.string();

        session = std::make_shared<GameSession>();
        session->Player.Set(std::make_shared<InterPlayer>());
        session->SetPacketTap([this](const PacketBuffer& packet) {
            auto bytes = packet.Bytes();
            std::string raw(bytes.begin(), bytes.end());
            PacketBuffer copy = packet;
            copy.SetPosition(0);
            int32_t opcode = bytes.size() >= 2 ? copy.ReadUInt16() : -1;
            std::lock_guard lock(packets.mutex);
            packets.sent.emplace_back(opcode, raw);
        });
        GameGlobals::Session.Set(session);

        root = engine::GameObject::Create("UiRoot");
        auto child = [this](const char* name) {
            auto g = engine::GameObject::Create(name);
            g->transform()->SetParent(root->transform(), false);
            return g;
        };
        roots = MakeManagerRoots(*root);
        windowRoot = roots.windowRoot;
        upperRoot = roots.upperRoot;
        loginRoot = roots.loginRoot;
        container = roots.container;
        indicator = roots.indicator;
        popups = roots.popups;
        minimap = roots.minimap;
        auto frameObject = child("Frame");
        frame = frameObject->AddComponent<WindowFrame>();
        auto builderObject = engine::GameObject::Create("Builder");
        builderObject->transform()->SetParent(frameObject->transform(), false);
        builder = builderObject->AddComponent<SpriteFrameBuilder>();
        frame->Builder = builder;
        closeButton = child("Close")->AddComponent<WindowCloseButton>();
        flow = child("Flow")->AddComponent<SpyFlow>();

        manager = root->AddComponent<SpyManager>();
        WireManagerRoots(*manager, roots, frame, flow, closeButton);
        WorldState::FlowStage = 0;
        WorldState::Hero = nullptr;
        WorldState::ReloginPending = false;
        Step();
    }

    ~ManagerTest() override {
        GameGlobals::Reset();
        WorldState::Reset();
        MainUiManager::ScaleMax = 1.3f;
        MainUiManager::ScaleMin = 0.8f;
    }

    // Window bundles are read on the web pump's reader thread: each frame ends by letting the reads in
    // flight land, as a disk that keeps up would (they are seen in the next frame, as a read done in
    // the frame's own poll is), so that a count of frames sees them land.
    void Step(double dt = 1.0 / 30.0) {
        engine.Step(dt);
        testsupport::LetLocalReadsLand();
    }
    void Frames(int count, double dt = 1.0 / 30.0) {
        for (int i = 0; i < count; ++i) Step(dt);
    }
    // The engine's Run for the given engine time, through the frames above.
    void Run(double seconds, double frameSeconds = 1.0 / 30.0) {
        const double end = engine.time().realtimeSinceStartup + seconds;
        while (engine.time().realtimeSinceStartup + 1e-9 < end)
            Step(std::min(frameSeconds, end - engine.time().realtimeSinceStartup));
    }

    // Frames until the window's slot is filled (bundles come through file:// requests).
    bool OpenWithin(int id, int frames = 10) {
        for (int i = 0; i < frames && !manager->WindowExists(id); ++i) Step();
        return manager->WindowExists(id);
    }
    // Frames, each with a short real-time pause for the session's threads, until done; false when it never is.
    bool RunUntil(const std::function<bool()>& done, int frames = 400) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    // A live session with an empty player record made current, its messages delivered to this manager's
    // queue, connected to a started local peer; true once the peer sees it. LeavePeer undoes it.
    template <class Peer>
    bool JoinPeer(Peer& peer, std::shared_ptr<GameSession>& live) {
        live = std::make_shared<GameSession>();
        live->Player.Set(std::make_shared<InterPlayer>());
        GameGlobals::Session.Set(live);
        auto intake = engine::GameObject::Create("Intake");
        intake->SetActive(false);
        intake->AddComponent<NetMessageReceiver>()->UiManager = engine::Ref<MainUiManager>(manager.get());
        intake->SetActive(true);
        live->Connect("127.0.0.1", peer.Port());
        if (!RunUntil([&] { return peer.Connected(); })) return false;
        // The peer accepts before the session's own side is open, and a request sent before that is
        // dropped: wait for the session's connected event to reach the start-up flow.
        if (flow)
            RunUntil([&] { return std::find(flow->calls.begin(), flow->calls.end(), "OnConnected") != flow->calls.end(); }, 200);
        return true;
    }
    template <class Peer>
    static void LeavePeer(Peer& peer, const std::shared_ptr<GameSession>& live) {
        if (live) live->Disconnect();
        GameGlobals::Session.Set(nullptr);
        peer.Stop();
    }
    // Goods and owned goods in this test's session, icons in its cache folder (cache/ under the test folder).
    std::shared_ptr<InterGoodsTemplate> PutGoods(int32_t id, const sessiontest::GoodsFill& fill = {}) {
        return sessiontest::PutGoods(*session, id, fill);
    }
    std::shared_ptr<InterStatRecord> PutRecord(int32_t position, int32_t goodsId, const sessiontest::RecordFill& fill = {}) {
        return sessiontest::PutRecord(*session, position, goodsId, fill);
    }
    void TakeRecord(int32_t position) { sessiontest::TakeRecord(*session, position); }
    void CacheIcon(int32_t icon, uint32_t rgba = 0x60A0E0FF) { sessiontest::WriteIcon(folder.path() / "cache", icon, rgba); }
    // The requests the session sent (see SentPackets).
    size_t SentCount(int32_t opcode) { return static_cast<size_t>(packets.Count(opcode)); }
    void ClearSent() { packets.Clear(); }
    void Post(int32_t kind, EnvelopeData data = {}, int32_t param = -1) { manager->OnMessage(kind, std::move(data), param); }
    void Queue(int32_t kind, EnvelopeData data = {}) { manager->EnqueueMessage(std::make_shared<MessageEnvelope>(kind, std::move(data))); }
    // A command text queued as the intake does, and the frame that drains it.
    void QueueCommand(int32_t code, int32_t sub, const std::string& text) {
        Queue(0x0D00, PanelText(code, sub, text));
        Step();
    }
    // A layout of assets/layouts built under the parent, the window root unless given (its start runs at
    // the next frame).
    engine::Ref<engine::GameObject> BuildWindowLayout(const std::string& name, engine::Transform* parent = nullptr) {
        std::string error;
        auto layout = UILayout::Parse(ReadText(LayoutFolder() / (name + ".json")), name + ".json", &error);
        EXPECT_TRUE(layout) << error;
        if (!layout) return {};
        auto window = layout->Build(&error);
        EXPECT_TRUE(window) << error;
        if (window) window->transform()->SetParent(parent ? parent : windowRoot->transform(), false);
        return window;
    }
    // Puts a window in its slot as if its opener had run.
    engine::Ref<engine::GameObject> Present(int id) {
        const WindowInfo& info = Window(id);
        manager->LoadWindow(std::string(info.name), manager->OpenerFor(id), {});
        if (info.load == LoadCase::None || !OpenWithin(id)) {
            // Dialog and overlay windows open through their own openers; a plain stand-in does here.
            OpenWithin(id);
        }
        return manager->WindowObject(id);
    }

    std::filesystem::path package;
    std::shared_ptr<GameSession> session;
    SentPackets packets;
    ManagerRoots roots;
    engine::Ref<engine::GameObject> root, windowRoot, upperRoot, loginRoot, container, indicator, popups, minimap;
    engine::Ref<WindowFrame> frame;
    engine::Ref<SpriteFrameBuilder> builder;
    engine::Ref<WindowCloseButton> closeButton;
    engine::Ref<SpyFlow> flow;
    engine::Ref<SpyManager> manager;
};

}  // namespace uitest
