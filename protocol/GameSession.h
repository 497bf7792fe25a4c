#pragma once
// The client's session with the game server: one object per TCP connection. It owns the socket,
// the receive thread, the four session timers, the send lock, the session clock and the protocol
// data that incoming messages fill. A closed session is never connected again.
//
// Threads: Connect, Disconnect and the destructor run on the main thread; the receive thread
// reads frames and dispatches messages; timer and socket completions run on pool threads.
// Lock order: data table monitors -> SendLock -> queue locks.
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "protocol/ScrambleKeys.h"
#include "protocol/SessionFields.h"
#include "protocol/SessionTables.h"
#include "protocol/records/InterGoodsTemplate.h"

namespace base {
class TimerService;
class Timer;
class TcpSocket;
class Thread;
}  // namespace base

class PacketBuffer;
class KeyedTable;
class ValueList;
class Value;
class InterMapInfo;
class InterPlayer;
class InterCharacter;
class InterGoodsTemplate;
class InterStatRecord;

// Where the frame reader takes its bytes from: the socket in a session, memory in tests and fuzzing.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual int Available() = 0;                          // bytes readable now without waiting
    virtual int Receive(uint8_t* buffer, size_t max) = 0;  // >0 bytes, 0 orderly close, <0 error
};

class GameSession {
public:
    static constexpr int32_t HeaderSize = 4;
    static constexpr int32_t MaxStringBytes = 8192;
    static constexpr int32_t HeartbeatOpcode = 0x3B10;
    static constexpr int32_t MissedBeatLimit = 30;

    // `timers` runs the session's timers and its clock (nullptr: the default service). The
    // scrambling masks are read once here.
    explicit GameSession(base::TimerService* timers = nullptr, ScrambleKeys keys = ScrambleKeys::FromSettings());
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Zero-terminated UTF-8 protocol strings.
    static void WriteString(PacketBuffer& buffer, std::string_view text);
    static std::string ReadString(PacketBuffer& buffer);

    // ---- Connection and clock
    // Starts connecting to a numeric IPv4 address and returns at once; a malformed address throws
    // std::invalid_argument. The connected event reports 0 (open, receive thread and timers
    // running) or 1 (failed).
    void Connect(const std::string& host, int port);
    // Closes the session: ends the receive thread, closes the socket, stops the timers. Safe after
    // a failed connect and when called twice. Never call it from the receive thread.
    void Disconnect();
    void CloseSocket();
    bool HasSocket();
    // Milliseconds on the session clock since the last successful enter-world reply; 0 before it.
    uint32_t ElapsedMilliseconds() const;
    void StartClock();
    std::string GetAccountName() const { return AccountName.Get(); }

    // ---- Send path
    static PacketBuffer NewPacket(int32_t opcode);
    // Frames, scrambles and starts sending one message; callable from any thread. Dropped
    // silently when not connected; a failure raises connection lost and stops the heartbeat.
    void SendPacket(const PacketBuffer& packet);
    // Sees every message handed to SendPacket, connected or not (tests, benchmarks). Install it
    // before the session is used; it runs on the sending thread.
    using PacketTap = std::function<void(const PacketBuffer& packet)>;
    void SetPacketTap(PacketTap tap) { packetTap_ = std::move(tap); }

#include "protocol/RequestOperations.inc"

    // ---- Receive path
    // Reads every complete frame the source holds and dispatches its messages. Returns false when
    // reception failed: connection lost has then been raised and the heartbeat stopped. Only the
    // receive thread (or a test standing in for it) calls it.
    bool ReceiveFrom(ByteSource& source);
    // Reads one message (opcode and fields, not the end marker) from ReceiveBuffer.
    void DispatchMessage();
    // An extra handler for an opcode, consulted before the built-in table. Install handlers before
    // connecting; the receive thread reads them unlocked.
    using MessageHandler = std::function<void(GameSession& session, PacketBuffer& message)>;
    void SetMessageHandler(uint16_t opcode, MessageHandler handler);

    // ---- Timers
    void SendHeartbeat();
    void OnPendingScanTimer();
    void OnMoveTimerElapsed();
    void OnDelayedApplyTimer();
    // One parser per Parser/ParserSelf row of protocol/OpcodeTable.def; a row's handler is defined
    // in its family's file under protocol/messages/ once it is built.
#define OPCODE_DECLARE_Parser(hex) void ParseMessage##hex(PacketBuffer& buffer);
#define OPCODE_DECLARE_ParserSelf(hex) void ParseMessage##hex();
#define OPCODE_DECLARE_Inline(hex)
#define OPCODE(hex, kind, state, family, events) OPCODE_DECLARE_##kind(hex)
#include "protocol/OpcodeTable.def"
#undef OPCODE
#undef OPCODE_DECLARE_Parser
#undef OPCODE_DECLARE_ParserSelf
#undef OPCODE_DECLARE_Inline
    void SendPendingScanRequest();
    void SendDelayedApplyRequest(int32_t value);
    // The enter-world reply accepted: the clock restarts, one beat is counted and sent, and the
    // heartbeat timer starts.
    void StartHeartbeat();
    // A heartbeat reply: the missed-beat count starts again.
    void OnHeartbeatReply() { MissedBeats.store(0, std::memory_order_relaxed); }
    // After each movement request: the guard expires two seconds after the newest one.
    void RestartMoveTimer();

    enum class TimerKind { DelayedApply, Heartbeat, Move, PendingScan };
    bool TimerExists(TimerKind kind) const;
    bool TimerRunning(TimerKind kind) const;
    double TimerInterval(TimerKind kind) const;

    // ---- Session data (locked accessors: Get<Name> / Set<Name>)
#define SESSION_TEXT(name)                                 \
    std::string Get##name() const { return name.Get(); } \
    void Set##name(std::string_view text) { name.Set(text); }
#define SESSION_OBJECT(type, name)                                      \
    std::shared_ptr<type> Get##name() const { return name.Get(); }     \
    void Set##name(std::shared_ptr<type> value) { name.Set(std::move(value)); }
#include "protocol/SessionDataFields.def"
#undef SESSION_TEXT
#undef SESSION_OBJECT

    // ---- Goods descriptions
    // The marked-up description text of an item (or of a goods kind when `item` is null), from this
    // session's data; the arguments are those of DescriptionBuilder::BuildGoodsDescription.
    std::string BuildGoodsDescription(const InterStatRecord* item, const InterGoodsTemplate& goods,
                                      const InterStatRecord* comparedItem, const InterGoodsTemplate* comparedGoods,
                                      bool compare, bool showPrice, bool spareFlag, int32_t spareNumber,
                                      int32_t characterCode, int32_t ownerId) const;

    // Read directly by game code; none after Disconnect.
    SharedField<InterMapInfo> MapInfo;
#define SESSION_TEXT(name) LockedText name;
#define SESSION_OBJECT(type, name) SharedField<type> name;
#include "protocol/SessionDataFields.def"
#undef SESSION_TEXT
#undef SESSION_OBJECT
    // Level tables by class code 100, 101 and 102 (also called LevelTable100..102): group id ->
    // (key -> value), filled by 0x3FD8 and read by the goods descriptions and windows.
    SharedField<KeyedTable> Values3FD8A;
    SharedField<KeyedTable> Values3FD8B;
    SharedField<KeyedTable> Values3FD8C;

    LockedText AccountName;
    LockedText CharacterName;

    // Integer fields the receive thread writes unlocked and other threads read: relaxed atomics.
    using Int = std::atomic<int32_t>;
    Int ViewedCharacterId{0};
    Int MoveSequence{0};
    Int AckedMoveSequence{0};
    std::array<Int, 13> Settings3F48A{1000, 2, 10, 3, 100, 20, 100, 50, 5, 3, 1000, 100, 10};
    Int Value3F81{0};
    Int Count3FD8{0};  // the pair count of the last group of 0x3FD8
    Int Value3F53{0};
    Int Value3F59{0};
    std::array<Int, 2> Values3F62{};
    std::atomic<uint32_t> Time3F62{0};
    std::array<Int, 7> Values3F65{};
    std::array<Int, 2> Values3B51{};
    std::array<Int, 2> Values3FA8{};
    std::array<Int, 6> Values3F9D{1, 1, 0, 0, 0, 0};
    std::array<Int, 2> Values3F68{};
    std::array<Int, 3> Values3671{};
    Int Value3F70{0};
    std::array<Int, 48> Settings3F48B{};
    Int MissedBeats{0};
    std::array<Int, 4> Settings3F48C{100, 100, 30, 3};
    Int ActionSequence{100};
    Int UseSequence{100};
    std::array<Int, 2> Settings3F48D{80, 80};

    // The receive loop runs while it is set.
    std::atomic<bool> Running{true};

    // Delayed re-apply of 0x3F07: one per session, so nothing of it reaches the next session.
    std::atomic<uint32_t> DelayedApplyId{0};
    Int DelayedApplyPending{0};
    std::array<Int, 4> DelayedApplyValues{};

    // The unscrambled body of the frame being dispatched; owned by the receive thread.
    std::unique_ptr<PacketBuffer> ReceiveBuffer;

    // The goods ids the server registered: one table for every session, except that a scratch
    // session (see MessageIsWhole) keeps its own so that reading a message through changes nothing.
    InterGoodsTemplate::RegisteredGoodsTable& RegisteredGoods();

    const ScrambleKeys& Keys() const { return keys_; }
    base::TimerService& Timers() const { return *timerService_; }

private:
    struct Link;  // what pool-thread completions reach the session through
    class SocketSource;

    void OnConnected(bool ok);
    void OnSendCompleted(bool ok);
    void ReceiveLoop();
    void ReadFrames(ByteSource& source);
    // Dispatches every whole frame of inbox_ and keeps the rest; false (inbox_ emptied) at a bad header.
    bool TakeFrames();
    void DrainBadHeader(ByteSource& source);
    void DispatchFrame();
    // Reads the message at the receive position through on a scratch session (fresh records, no
    // events, nothing sent) and says whether it is whole: no read past the frame and its end
    // marker next. Only a whole message reaches the live records. The position is kept.
    bool MessageIsWhole();
    // The built-in opcode table; an opcode it does not know reads nothing.
    void DispatchBuiltIn(int32_t opcode);
    void RaiseConnectionLost(std::string_view reason);
    void StopHeartbeat();
    std::shared_ptr<base::TcpSocket> CurrentSocket();
    void CreateData();
    // The timer of that kind, taken under timersMutex_ (none once the session is closed). Stop it
    // outside every lock: stopping waits for a callback in flight, which may need those locks.
    std::shared_ptr<base::Timer> TimerFor(TimerKind kind) const;
    // Runs fn(character or nullptr) holding the character table's lock of the current map.
    template <class Fn>
    void WithCharacter(uint32_t id, Fn&& fn);

    base::TimerService* timerService_;
    ScrambleKeys keys_;
    std::shared_ptr<Link> link_;

    std::recursive_mutex SendLock;
    std::shared_ptr<base::TcpSocket> Socket;

    std::unique_ptr<base::Thread> ReceiveThread;
    // Received bytes not yet taken as whole frames; owned by the receive thread.
    std::vector<uint8_t> inbox_;
    std::unordered_map<uint16_t, MessageHandler> handlers_;
    // The scratch session MessageIsWhole reads into; its records are renewed now and then so what
    // earlier messages left there stays small. Owned by the receive thread.
    std::unique_ptr<GameSession> scratch_;
    uint32_t scratchUses_ = 0;
    std::unique_ptr<InterGoodsTemplate::RegisteredGoodsTable> scratchRegisteredGoods_;
    PacketTap packetTap_;
    std::mutex idleMutex_;
    std::condition_variable idleWake_;

    // Timers are reached under timersMutex_: Disconnect takes them out before destroying them, so
    // a callback in flight finds none (or still holds its own reference) instead of a destroyed one.
    mutable std::mutex timersMutex_;
    std::shared_ptr<base::Timer> DelayedApplyTimer;
    std::shared_ptr<base::Timer> HeartbeatTimer;
    std::shared_ptr<base::Timer> MoveTimer;
    std::shared_ptr<base::Timer> PendingScanTimer;

    static constexpr int64_t ClockNotStarted = INT64_MIN;
    std::atomic<int64_t> StartTime{ClockNotStarted};
};
