#pragma once
// The item list test world (manager, goods in the session, icons in the image cache) with this
// directory's windows registered: the tabbed window opened by its local event, bag records, and the
// server's command texts handed over as queue kind 0x0D00.
#include <memory>
#include <string>

#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"
#include "tests/littlemap/LittleMapFixture.h"
#include "windows/panels/PanelLayouts.h"
#include "windows/panels/TabbedPanelHost.h"

namespace panelstest {

class PanelsTest : public littlemaptest::LittleMapTest {
protected:
    PanelsTest() { RegisterPanelLayouts(); }

    // A panel message (0x3402) as the intake queues it.
    void Command(int32_t panel, int32_t mode, const std::string& text) { QueueCommand(panel, mode, text); }
    // A record of the player's bag or equipment.
    std::shared_ptr<InterStatRecord> AddItem(int32_t position, int32_t goodsId, int32_t count = 1) {
        return PutRecord(position, goodsId, [&](InterStatRecord& record) { record.StackCount = count; });
    }
    // Opens the tabbed window with the command list selection and runs its start.
    TabbedPanelHost* OpenHost(int32_t selection = -1) {
        Post(0x0700, {}, selection);
        if (!OpenWithin(6, 20)) return nullptr;
        Step();
        return manager->WindowObject(6)->GetComponent<TabbedPanelHost>().get();
    }
    // Frames until the host shows the tab's panel.
    bool PanelShown(TabbedPanelHost& host, engine::Ref<engine::GameObject> TabbedPanelHost::*slot, int frames = 20) {
        for (int i = 0; i < frames && !(host.*slot); ++i) Step();
        return static_cast<bool>(host.*slot);
    }
    // The 32-bit fields of every sent request of the opcode, in sending order.
    std::vector<std::vector<int32_t>> Fields(int32_t opcode) { return packets.Fields(opcode); }
    int Sent(int32_t opcode) { return packets.Count(opcode); }
};

}  // namespace panelstest
