// The session's timers: heartbeat, the 20 ms scan of the pending list, the movement guard and the
// delayed re-apply of 0x3F07, with that message's parser.
#include <fmt/format.h>

#include <string>

#include "platform/base/Log.h"
#include "platform/base/Timer.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/MessageCallbackTable.h"
#include "protocol/PacketBuffer.h"
#include "protocol/PayloadKeys.h"
#include "protocol/ProtocolText.h"
#include "protocol/ValueList.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterMapInfo.h"

namespace {

constexpr int32_t PendingScanRequestOpcode = 0x3280;
constexpr int32_t DelayedApplyRequestOpcode = 0x3FAE;
constexpr int32_t PendingBarValue = 0x3F04;
constexpr int32_t PendingBarClear = 0x3F05;

template <class Raise>
void RaiseGuarded(Raise&& raise) {
    // A throwing subscriber must not stop the scan or leave a due entry to be raised again.
    try {
        raise();
    } catch (const std::exception& e) {
        base::log::Error(fmt::format("pending entry handler failed: {}", e.what()));
    } catch (...) {
        base::log::Error("pending entry handler failed");
    }
}

}  // namespace

template <class Fn>
void GameSession::WithCharacter(uint32_t id, Fn&& fn) {
    auto map = MapInfo.Get();
    if (!map) {
        fn(static_cast<InterCharacter*>(nullptr));
        return;
    }
    std::lock_guard lock(map->Monitor());
    auto* found = map->CharactersByKey.Find(std::to_string(id));
    fn(found ? found->get() : nullptr);
}

void GameSession::SendHeartbeat() {
    int32_t missed = MissedBeats.fetch_add(1, std::memory_order_relaxed) + 1;
    if (missed > MissedBeatLimit) RaiseConnectionLost(ProtocolText::HeartbeatMissed);
    SendPacket(NewPacket(HeartbeatOpcode));
}

void GameSession::StartHeartbeat() {
    StartClock();
    MissedBeats.fetch_add(1, std::memory_order_relaxed);
    SendPacket(NewPacket(HeartbeatOpcode));
    if (auto timer = TimerFor(TimerKind::Heartbeat)) timer->Start();
}

void GameSession::RestartMoveTimer() {
    if (auto timer = TimerFor(TimerKind::Move)) {
        timer->SetInterval(2000.0);
        timer->Start();
    }
}

void GameSession::OnMoveTimerElapsed() {
    if (auto timer = TimerFor(TimerKind::Move)) timer->Stop();
    int32_t sent = MoveSequence.load(std::memory_order_relaxed);
    if (AckedMoveSequence.load(std::memory_order_relaxed) != sent) AckedMoveSequence.store(sent, std::memory_order_relaxed);
    MessageCallbackTable::RaiseMoveTimerElapsed();
}

void GameSession::SendPendingScanRequest() { SendPacket(NewPacket(PendingScanRequestOpcode)); }

void GameSession::SendDelayedApplyRequest(int32_t value) {
    auto packet = NewPacket(DelayedApplyRequestOpcode);
    packet.WriteInt32(value);
    SendPacket(packet);
}

void GameSession::OnPendingScanTimer() {
    const int64_t now = ElapsedMilliseconds();
    auto list = GetPendingEntries();
    if (!list) return;
    size_t i = 0;
    for (;;) {
        Value entry;
        {
            std::lock_guard lock(list->Monitor());
            if (i >= list->Size()) break;
            entry = list->At(i);
        }
        auto table = entry.AsTable();
        if (!table || !(static_cast<int64_t>(table->GetInt32(PayloadKey::DueTime)) < now)) {
            ++i;
            continue;
        }
        const uint32_t id = static_cast<uint32_t>(table->Get(PayloadKey::CharacterId).AsInteger());
        switch (table->GetInt32(PayloadKey::Message)) {
            case PendingBarValue: {
                const int32_t value = table->GetInt32(PayloadKey::Value);
                WithCharacter(id, [&](InterCharacter* character) {
                    if (!character) return;
                    character->BarACurrent = value;
                    if (character->Value66 != 0) character->BarACurrent = 0;
                });
                SendPendingScanRequest();
                WithCharacter(id, [&](InterCharacter* character) {
                    if (character && character->BarACurrent < 0) character->BarACurrent = 0;
                });
                RaiseGuarded([&] { MessageCallbackTable::RaiseMessage3F04(entry); });
                break;
            }
            case PendingBarClear:
                table->Set(PayloadKey::Result, Value::Int32(0));
                WithCharacter(id, [&](InterCharacter* character) {
                    if (!character) return;
                    table->Set(PayloadKey::Result, Value::Int32(-character->BarACurrent));
                    character->BarACurrent = 0;
                    character->Value66 = 1;
                });
                RaiseGuarded([&] { MessageCallbackTable::RaiseMessage3F05(entry); });
                break;
            default:
                break;
        }
        // Every due entry goes, whatever its kind; the list may have been emptied meanwhile.
        std::lock_guard lock(list->Monitor());
        if (list->At(i) == entry) list->RemoveAt(i);
    }
}

void GameSession::ParseMessage3F07(PacketBuffer& buffer) {
    const uint32_t id = buffer.ReadUInt32();
    DelayedApplyId.store(id, std::memory_order_relaxed);
    int32_t value[8];
    for (int k = 1; k <= 7; ++k) value[k] = buffer.ReadInt32();
    auto timer = TimerFor(TimerKind::DelayedApply);
    if (value[3] > 0) {
        if (timer) timer->SetInterval(value[3] * 100.0);
        DelayedApplyPending.store(1, std::memory_order_relaxed);
        DelayedApplyValues[0] = value[1];
        DelayedApplyValues[1] = value[4];
        DelayedApplyValues[2] = value[6];
        DelayedApplyValues[3] = value[7];
    }
    WithCharacter(id, [&](InterCharacter* character) {
        if (!character) return;
        character->Value17 = value[2];
        character->Value18 = value[4];
        character->Value24 = value[5];
        character->Value69 = value[6];
        character->Value70 = value[7];
        MessageCallbackTable::RaiseMessage3F07(Value::UInt32(id));
    });
    if (DelayedApplyPending.load(std::memory_order_relaxed) == 1 && timer) timer->Start();
}

void GameSession::OnDelayedApplyTimer() {
    const uint32_t id = DelayedApplyId.load(std::memory_order_relaxed);
    WithCharacter(id, [&](InterCharacter* character) {
        if (!character) return;  // keeps ticking until the character is in view
        character->Value17 = DelayedApplyValues[0].load(std::memory_order_relaxed);
        character->Value18 = DelayedApplyValues[1].load(std::memory_order_relaxed);
        character->Value69 = DelayedApplyValues[2].load(std::memory_order_relaxed);
        character->Value70 = DelayedApplyValues[3].load(std::memory_order_relaxed);
        DelayedApplyPending.store(0, std::memory_order_relaxed);
        MessageCallbackTable::RaiseMessage3F07(Value::UInt32(id));
        SendDelayedApplyRequest(1);
        if (auto timer = TimerFor(TimerKind::DelayedApply)) timer->StopWithoutWaiting();
    });
}
