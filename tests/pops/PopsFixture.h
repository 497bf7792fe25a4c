/*
 * Builds on the interface manager's fixture so that a test can put payloads on the queue, step
 * frames and read what came out. Results show in three places: decoded requests in `sent`, kinds
 * in the manager's `posted` list, and the toasts held by the controller. The constructor must
 * finish its wiring before the first step, because that step already runs with the map, the
 * controller and the sound spy in place. The controller flags and the hooks are static, so the
 * destructor puts them back for the next test.
 */
#pragma once
// The HUD pop-ups' world: the interface manager with its pop-up object carrying the controller, a map
// that has been shown, a session whose requests are decoded as the local peer decodes them, goods
// templates and bag records made on demand, and a spy for the gain sound.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/map/MapView.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "protocol/IntegerTable.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/SessionTables.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterStatRecord.h"
#include "tests/ui_manager/ManagerFixture.h"
#include "tools/devserver/RequestDecoder.h"
#include "windows/pops/HudPopupController.h"
#include "windows/pops/NoticeToast.h"
#include "core/map/WorldState.h"
#include "windows/widgets/PopSeams.h"

namespace popstest {

// Stands in for the notice sound player: remembers when it was asked to play.
class SoundSpy : public engine::MonoBehaviour {
public:
    // The controller is handed a plain game object, not this type, so Play has to be registered
    // under its name for a "Play" message to find it.
    static void DescribeMessages(engine::MessageTable& table) { table.Add("Play", &SoundSpy::Play); }
    // Both lists grow by one in each call, so the same index in `ids` and `times` describes the
    // same sound.
    void Play(int32_t id) {
        ids.push_back(id);
        times.push_back(engine::Time::time());
    }
    std::vector<int32_t> ids;
    std::vector<float> times;
};

class PopsTest : public uitest::ManagerTest {
protected:
    PopsTest() {
        // The bytes are copied before decoding, so what lands in `sent` comes from a buffer of its
        // own and not from the packet.
        session->SetPacketTap([this](const PacketBuffer& packet) {
            const auto bytes = packet.Bytes();
            sent.push_back(devserver::DecodeRequest(testsupport::Bytes(bytes.begin(), bytes.end())));
        });
        session->SetGoodsTemplates(std::make_shared<GoodsTemplateTable>());
        auto mapObject = engine::GameObject::Create("Map");
        map = mapObject->AddComponent<MapView>();
        map->SetEnabled(false);
        // The toast tests use 2 for a ready map and 1 for one still loading, during which value
        // changes are expected to leave no notice.
        map->LoadState = 2;
        WorldState::MapView = map;
        hud = engine::Ref<HudPopupController>(HudPopupController::BuildOn(*popups));
        sound = engine::GameObject::Create("NoticeSound")->AddComponent<SoundSpy>();
        hud->NoticeSound = engine::Ref<engine::GameObject>(sound->gameObject());
        Step();
    }
    // Statics outlive the fixture object, and a hook set by a test may capture that test's locals.
    // Left in place, it would be called after those locals are gone.
    ~PopsTest() override {
        HudPopupController::PopupBusy = false;
        HudPopupController::ItemNoticesPaused = false;
        PopSeams::Reset();
        PopSeams::OpenLink = nullptr;
        PopSeams::HandleLink = nullptr;
        PopSeams::ExpandTextTagsShort = nullptr;
        PopSeams::ShowTip = nullptr;
        PopSeams::SendTalkAction = nullptr;
        PopSeams::AutoTaskEnabled = false;
        PopSeams::PullLinks = nullptr;
        PopSeams::PushLinks = nullptr;
        PopSeams::PullTalk = nullptr;
        PopSeams::PushTalk = nullptr;
        PopSeams::ContinueAutoTask = nullptr;
        PopSeams::HeldControls = nullptr;
    }

    std::shared_ptr<InterGoodsTemplate> AddTemplate(int32_t id, const std::string& name, int32_t rating = 0, int32_t quality = 1) {
        return PutGoods(id, [&](InterGoodsTemplate& t) {
            t.Name = name;
            // The icon follows from the id: 3001 gets icon 1 and 3002 gets icon 2.
            t.IconId = id % 10;
            t.Rating = rating;
            t.Quality = quality;
        });
    }
    std::shared_ptr<InterStatRecord> AddItem(int32_t position, int32_t goodsId) { return PutRecord(position, goodsId); }
    // A gain report as the intake queues it (kind 0x0400).
    void QueueGain(int32_t position, int32_t count) {
        // The report names a bag position, not goods, so the name is found through the record
        // there and then its template. With either one absent the toast tests expect no notice.
        auto table = std::make_shared<IntegerTable>();
        table->Set(PayloadKey::ItemPosition, position);
        table->Set(PayloadKey::ItemValue22, count);
        Queue(0x0400, Value::IntTable(table));
    }
    // Counts from the start of the test, since `sent` is not emptied between steps; expect totals,
    // not differences.
    int SentCount(uint16_t opcode) const {
        int n = 0;
        for (const auto& r : sent) n += r.opcode == opcode ? 1 : 0;
        return n;
    }
    // Searches from the newest request back and gives null when there is none. The pointer leads
    // into `sent`, so a later request can make it invalid when the vector grows.
    const devserver::DecodedRequest* LastSent(uint16_t opcode) const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->opcode == opcode) return &*it;
        return nullptr;
    }
    int PostedCount(int32_t kind) const {
        int n = 0;
        for (const auto& p : manager->posted) n += p.kind == kind ? 1 : 0;
        return n;
    }

    engine::Ref<MapView> map;
    engine::Ref<HudPopupController> hud;
    engine::Ref<SoundSpy> sound;
    std::vector<devserver::DecodedRequest> sent;
};

}  // namespace popstest
