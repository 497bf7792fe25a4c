/*
 * Sets up a world in which navigation code can run and be observed inside the test process.
 * NavTest publishes its session and an interface root through the static GameGlobals, marks the
 * scene ready, and takes the globals back in its destructor. Each packet the session sends passes
 * a tap that decodes it into a list, and notices posted to the interface root end up in a
 * NoticeSink. Tests add a map, links and a hero with the helpers, call the world or the actor, and
 * then read the hero, the requests and the notices.
 */
#pragma once
// A small map drawn in text ('#' blocked, '.' open), a session whose requests are captured and decoded
// as the local peer decodes them, and the hero on the map.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"
#include "core/map/CellGrid.h"
#include "core/map/WorldState.h"
#include "platform/base/Timer.h"
#include "platform/engine/Object.h"
#include "protocol/GameSession.h"
#include "protocol/PacketBuffer.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterTextRecordB.h"
#include "scene/PlayerActor.h"
#include "scene/ScenePrefabs.h"
#include "tests/scene/SceneFixture.h"
#include "tools/devserver/RequestDecoder.h"

namespace navtest {

// Stands in for the interface manager: records the notices posted to the interface root.
class NoticeSink : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table) {
        // The base class's entries go in first, so this class adds its handler to them and does
        // not replace them.
        engine::MonoBehaviour::DescribeMessages(table);
        table.Add(GameGlobals::LocalEventEntry, &NoticeSink::OnMessage);
    }
    void OnMessage(EnvelopePtr envelope) {
        // Other kinds of event arrive through the same entry. Only notices are kept, so the size
        // of the list is the number of notices.
        if (envelope && envelope->Kind == GameGlobals::NoticeKind) Notices.push_back(envelope->Data.AsValue().AsText());
    }
    std::vector<std::string> Notices;
};

// A grid from rows of text, [x, y] with row y.
inline std::shared_ptr<CellGrid<bool>> GridFrom(const std::vector<std::string>& rows) {
    const int32_t height = static_cast<int32_t>(rows.size());
    // The first row sets the width, so later rows must be at least as long, since indexing a
    // string does not check its end. No rows give a 0 by 0 grid without touching rows[0].
    const int32_t width = height > 0 ? static_cast<int32_t>(rows[0].size()) : 0;
    auto grid = std::make_shared<CellGrid<bool>>(width, height, false);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) grid->Set(x, y, rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#');
    }
    return grid;
}

class NavTest : public scenetest::SceneTest {
protected:
    NavTest() : session(std::make_shared<GameSession>(&clock, ScrambleKeys::Defaults())) {
        // The lambda holds this fixture's address, so the session must not send once the fixture
        // is gone. Decoding happens during the send, which keeps the list in sending order.
        session->SetPacketTap([this](const PacketBuffer& packet) {
            const auto bytes = packet.Bytes();
            sent.push_back(devserver::DecodeRequest(testsupport::Bytes(bytes.begin(), bytes.end())));
        });
        GameGlobals::Session.Set(session);
        // The map's name is kept both in the session's map record and in WorldState; they start
        // equal, so travel to "meadow" is travel on the same map.
        Map()->MapName = "meadow";
        WorldState::MapName = "meadow";
        WorldState::SceneReady = true;
        engine::Ref<engine::GameObject> root = engine::GameObject::Create("UiRoot");
        notices = root->AddComponent<NoticeSink>();
        GameGlobals::UiRoot = root;
    }
    ~NavTest() override {
        // These are statics that outlive the fixture; left set, they would carry this test's
        // session, root and held direction into the next one.
        GameGlobals::Session.Set(nullptr);
        GameGlobals::UiRoot = nullptr;
        PlayerActor::DirectionHeld = false;
    }

    std::shared_ptr<InterMapInfo> Map() { return session->MapInfo.Get(); }
    std::shared_ptr<InterPlayer> Player() { return session->GetPlayer(); }

    // The default outside value equals the 1000 that a wall gives. A test that must tell the two
    // apart passes another value.
    void LoadMap(const std::vector<std::string>& rows, int32_t outside = 1000) {
        auto grid = GridFrom(rows);
        WorldState::MapWidth = grid->Width();
        WorldState::MapHeight = grid->Height();
        WorldState::MapBlocked = grid;
        WorldState::MapOutsideValue = outside;
    }

    void AddLink(const std::string& target, int32_t x, int32_t y) {
        auto link = std::make_shared<InterTextRecordB>();
        // The link starts on the map that is current now, so a test that changes the map adds its
        // links afterwards. Their order in the list is the order of the calls, and the choice of a
        // route depends on it.
        link->TextA = Map()->MapName.Get();
        link->TextB = target;
        link->Value2 = x;
        link->Value3 = y;
        std::lock_guard lock(Map()->Monitor());
        Map()->TextRecordsB.push_back(link);
    }

    engine::Ref<PlayerActor> MakeHero(int32_t x, int32_t y) {
        engine::Ref<engine::GameObject> object = engine::Object::Instantiate(*scene_prefabs::Load(scene_prefabs::HeroPath));
        engine::Ref<PlayerActor> hero = object->GetComponent<PlayerActor>();
        hero->Kind = DisplayPixesObject::HeroKind;
        hero->IsHero = 1;
        hero->MovementEnabled = true;
        // The same id goes into the player's record below, which ties the hero to the own record.
        hero->Id = 1;
        hero->AttachRegistry(WorldState::Registry);
        hero->Prepare();
        hero->SetCell(x, y);
        WorldState::Registry->Add(hero.get());
        WorldState::Hero = hero;
        Player()->Id = 1;
        return hero;
    }

    // Ticks the hero until it has no step under way (or the limit).
    void WalkOut(PlayerActor& hero, int ticks = 400) {
        // The time is a local count that starts at 1000 and moves one TickInterval before each
        // call, apart from the session's clock. All the rounds are run, also once the hero stands
        // still.
        int32_t now = 1000;
        for (int i = 0; i < ticks; ++i) {
            now += hero.TickInterval;
            hero.StepIfDue(now);
        }
    }

    std::vector<devserver::DecodedRequest> SentOf(uint16_t opcode) const {
        std::vector<devserver::DecodedRequest> found;
        for (const auto& request : sent) {
            if (request.opcode == opcode) found.push_back(request);
        }
        // The caller gets copies, so requests sent later do not change a result it already holds.
        return found;
    }

    size_t NoticeCount() const { return notices ? notices->Notices.size() : 0; }

    // Declared before the session, which is given its address: members are destroyed in reverse
    // order, so the clock goes after the fixture's hold on the session.
    base::ManualTimerService clock;
    std::shared_ptr<GameSession> session;
    engine::Ref<NoticeSink> notices;
    std::vector<devserver::DecodedRequest> sent;
};

}  // namespace navtest
