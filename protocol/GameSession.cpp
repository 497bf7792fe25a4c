/*
 * Runs one client connection from connect to teardown. Connect starts an asynchronous connect
 * whose completion starts the receive thread and creates the timers; Disconnect stops them in a
 * fixed order, after which the session cannot connect again. Received bytes gather in inbox_,
 * TakeFrames cuts and unscrambles whole frames into ReceiveBuffer, and DispatchFrame tries each
 * message on a scratch session before the live one reads it. Sends are framed and queued under
 * SendLock, which also guards Socket. Results and failures leave through MessageCallbackTable, on
 * whichever thread met them.
 */
#include "protocol/GameSession.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <vector>

#include "platform/base/Log.h"
#include "platform/base/TcpSocket.h"
#include "platform/base/Thread.h"
#include "platform/base/Timer.h"
#include "protocol/FrameFormat.h"
#include "protocol/KeyedTable.h"
#include "protocol/MessageCallbackTable.h"
#include "protocol/PacketBuffer.h"
#include "protocol/ProtocolText.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterCharacterSummary.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterEquipWindow.h"
#include "protocol/records/InterListRecord.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterMountTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterProgressEntry.h"
#include "protocol/records/InterSocialEntry.h"
#include "protocol/ValueList.h"

// Completions on pool threads reach the session only through this link: the destructor cuts it,
// and Disconnect marks it closed so a connect completing late starts nothing.
struct GameSession::Link {
    // Completions hold this mutex for as long as they use the session, so the destructor cannot
    // pass its own lock while one is still running.
    std::mutex mutex;
    GameSession* session = nullptr;
    bool closed = false;
};

// Lets ReadFrames read a socket through the ByteSource interface. It only borrows the socket;
// ReceiveLoop's shared pointer keeps that alive for as long as the source is used.
class GameSession::SocketSource : public ByteSource {
public:
    explicit SocketSource(base::TcpSocket& socket) : socket_(socket) {}
    int Available() override { return socket_.Available(); }
    int Receive(uint8_t* buffer, size_t max) override { return socket_.Receive(buffer, max); }

private:
    base::TcpSocket& socket_;
};

namespace {

// A frame the reader cannot take: the header's length is below the header size or negative.
struct FrameError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace

GameSession::GameSession(base::TimerService* timers, ScrambleKeys keys)
    : timerService_(timers ? timers : &base::DefaultTimerService()),
      keys_(keys),
      link_(std::make_shared<Link>()) {
    // Completions find the session through this pointer, so it is set before Connect can hand the
    // link to one.
    link_->session = this;
    CreateData();
    ReceiveBuffer = std::make_unique<PacketBuffer>();
}

GameSession::~GameSession() {
    // Disconnect may already have run; a second call finds the thread, socket and timers gone and
    // does no harm.
    Disconnect();
    std::lock_guard lock(link_->mutex);
    link_->session = nullptr;
}

void GameSession::CreateData() {
    MapInfo.Set(std::make_shared<InterMapInfo>());
// The field list is expanded with text entries producing nothing and object entries each getting a
// default-constructed object, so readers find an object there before the first message arrives.
#define SESSION_TEXT(name)
#define SESSION_OBJECT(type, name) name.Set(std::make_shared<type>());
#include "protocol/SessionDataFields.def"
#undef SESSION_TEXT
#undef SESSION_OBJECT
    Values3FD8A.Set(std::make_shared<KeyedTable>());
    Values3FD8B.Set(std::make_shared<KeyedTable>());
    Values3FD8C.Set(std::make_shared<KeyedTable>());
}

// ---------------------------------------------------------------- connection and clock

void GameSession::Connect(const std::string& host, int port) {
    if (!base::TcpSocket::IsNumericIpv4(host)) throw std::invalid_argument("not a numeric IPv4 address");
    // Checked before the cast to 16 bits below, which would turn 65536 into port 0.
    if (port < 0 || port > 65535) throw std::invalid_argument("port out of range");
    // One session serves one connection: a closed or already connecting session is not reused.
    if (!ReceiveBuffer || HasSocket()) throw std::logic_error("a session connects once");
    ReceiveBuffer->SetByteOrder(0);
    auto socket = std::make_shared<base::TcpSocket>();
    {
        std::lock_guard lock(SendLock);
        Socket = socket;
    }
    // The completion holds only a weak link, so a connect that outlives the session finds nothing
    // to lock and returns.
    std::weak_ptr<Link> link = link_;
    socket->ConnectAsync(host, static_cast<uint16_t>(port), [link](bool ok) {
        auto strong = link.lock();
        if (!strong) return;
        std::lock_guard lock(strong->mutex);
        if (strong->session == nullptr) return;
        // Disconnect has already begun, so the caller is told 1, the same value as for a failed
        // connect, and no thread or timer is started.
        if (strong->closed) {
            MessageCallbackTable::RaiseConnected(Value::Int32(1));
            return;
        }
        // Runs with the link's mutex held. Disconnect takes the same mutex first, so it sees
        // either no thread and timers or the finished set, never half of it.
        strong->session->OnConnected(ok);
    });
}

void GameSession::OnConnected(bool ok) {
    try {
        // A failed connect joins the path of any later exception: the catch block below reports 1
        // and nothing escapes into the socket's completion.
        if (!ok) throw std::runtime_error("connect failed");
        ReceiveThread = std::make_unique<base::Thread>();
        ReceiveThread->Start([this] { ReceiveLoop(); });

        auto delayed = std::make_shared<base::Timer>(1000.0, timerService_);
        delayed->SetElapsed([this] { OnDelayedApplyTimer(); });
        auto scan = std::make_shared<base::Timer>(20.0, timerService_);
        scan->SetElapsed([this] { OnPendingScanTimer(); });
        auto move = std::make_shared<base::Timer>(2000.0, timerService_);
        move->SetElapsed([this] { OnMoveTimerElapsed(); });
        auto heartbeat = std::make_shared<base::Timer>(1000.0, timerService_);
        heartbeat->SetElapsed([this] { SendHeartbeat(); });
        {
            // Published together under the lock because other threads look timers up through
            // TimerFor. Only the scan timer is started here.
            std::lock_guard lock(timersMutex_);
            DelayedApplyTimer = delayed;
            PendingScanTimer = scan;
            MoveTimer = move;
            HeartbeatTimer = heartbeat;
        }
        scan->Start();
        MessageCallbackTable::RaiseConnected(Value::Int32(0));
    } catch (...) {
        try {
            MessageCallbackTable::RaiseConnected(Value::Int32(1));
        } catch (...) {
            base::log::Error("connected handler failed");
        }
    }
}

// Order matters: first bar late completions, then end the receive thread, close the socket, stop
// the timers, and only then drop the buffer that the receive thread reads from.
void GameSession::Disconnect() {
    {
        std::lock_guard lock(link_->mutex);
        link_->closed = true;
    }
    Running.store(false, std::memory_order_relaxed);
    {
        // Running is already false, and the idle loop tests it under this mutex. Notifying under
        // the lock means the loop either sees the change or is already waiting and gets woken.
        std::lock_guard lock(idleMutex_);
        idleWake_.notify_all();
    }
    if (ReceiveThread) {
        // A thread cannot join itself. Running is false by now, so the loop ends by itself, but
        // the socket, timers and buffer stay until Disconnect is called from another thread.
        if (ReceiveThread->IsCurrent()) {
            base::log::Error("GameSession::Disconnect called on the receive thread");
            return;
        }
        ReceiveThread->Join();
        ReceiveThread.reset();
    }
    // Also after a failed connect: the socket is closed whenever one exists.
    CloseSocket();
    std::shared_ptr<base::Timer> timers[4];
    {
        // Only the pointers move under the lock. A callback in flight may need timersMutex_
        // through TimerFor, so waiting for it with the lock held could deadlock.
        std::lock_guard lock(timersMutex_);
        timers[0] = std::move(MoveTimer);
        timers[1] = std::move(PendingScanTimer);
        timers[2] = std::move(DelayedApplyTimer);
        timers[3] = std::move(HeartbeatTimer);
    }
    for (auto& timer : timers) {
        if (!timer) continue;
        timer->Stop();
        timer.reset();  // waits for a callback in flight
    }
    MapInfo.Set(nullptr);
    // With the buffer gone, Connect refuses this session from now on.
    ReceiveBuffer.reset();
}

void GameSession::CloseSocket() {
    std::shared_ptr<base::TcpSocket> socket;
    {
        std::lock_guard lock(SendLock);
        socket = std::move(Socket);
        Socket.reset();
        // Closing under SendLock keeps SendPacket from queuing a frame on a socket that is being
        // closed.
        if (socket) socket->Close();
    }
    // Destroyed outside the send lock: the destructor waits for completions in flight.
    socket.reset();
}

bool GameSession::HasSocket() { return CurrentSocket() != nullptr; }

// Hands out a counted copy, so the caller's socket object survives even if CloseSocket clears the
// member meanwhile.
std::shared_ptr<base::TcpSocket> GameSession::CurrentSocket() {
    std::lock_guard lock(SendLock);
    return Socket;
}

void GameSession::StartClock() { StartTime.store(timerService_->NowMs(), std::memory_order_relaxed); }

uint32_t GameSession::ElapsedMilliseconds() const {
    int64_t start = StartTime.load(std::memory_order_relaxed);
    if (start == ClockNotStarted) return 0;
    return static_cast<uint32_t>(timerService_->NowMs() - start);
}

// ---------------------------------------------------------------- send path

PacketBuffer GameSession::NewPacket(int32_t opcode) {
    PacketBuffer packet;
    packet.Reserve(64);
    // The opcode comes first in each message, where DispatchMessage expects it on the receiving
    // side too.
    packet.WriteInt16(opcode);
    return packet;
}

void GameSession::SendPacket(const PacketBuffer& packet) {
    // The tap sees each packet handed in, including those dropped below for want of a connection
    // or for their length.
    if (packetTap_) packetTap_(packet);
    bool failed = false;
    {
        std::lock_guard lock(SendLock);
        // Without a live connection the packet is dropped silently; callers get no result to test.
        if (!Socket || !Socket->Connected()) return;
        // The length field is 16 bits and the server reads it signed: a longer frame would be cut
        // and desynchronise the stream, so it is never sent.
        if (packet.Length() + HeaderSize > FrameFormat::MaxFrameLength) {
            base::log::Error(fmt::format("request of {} bytes is too long to send", packet.Length()));
            return;
        }
        try {
            std::vector<uint8_t> frame;
            frame.reserve(static_cast<size_t>(packet.Length()) + HeaderSize);
            FrameFormat::AppendClientFrame(packet.Bytes(), keys_, frame);
            std::weak_ptr<Link> link = link_;
            Socket->SendAsync(std::move(frame), [link](bool ok, size_t) {
                if (ok) return;
                auto strong = link.lock();
                if (!strong) return;
                std::lock_guard linkLock(strong->mutex);
                // Failures that arrive after Disconnect has begun are expected and are not
                // reported as a lost connection.
                if (strong->session && !strong->closed) strong->session->OnSendCompleted(false);
            });
        } catch (...) {
            failed = true;
        }
    }
    // Raised after the send lock is released: stopping the heartbeat waits for a beat in flight,
    // and that beat may be waiting for the send lock.
    if (failed) RaiseConnectionLost(ProtocolText::SendFailed);
}

void GameSession::OnSendCompleted(bool ok) {
    if (!ok) RaiseConnectionLost(ProtocolText::SendCompletionFailed);
}

// Reached from the receive thread, send completions and senders, so handler exceptions stop here.
// Repeated reports are not merged: several failed sends raise the event several times.
void GameSession::RaiseConnectionLost(std::string_view reason) {
    StopHeartbeat();
    try {
        MessageCallbackTable::RaiseConnectionLost(Value::Text(std::string(reason)));
    } catch (const std::exception& e) {
        base::log::Error(fmt::format("connection-lost handler failed: {}", e.what()));
    } catch (...) {
        base::log::Error("connection-lost handler failed");
    }
}

void GameSession::StopHeartbeat() {
    // A heartbeat whose own send fails can arrive here from its callback, where waiting for the
    // beat in flight would mean waiting for itself.
    if (auto timer = TimerFor(TimerKind::Heartbeat)) timer->StopWithoutWaiting();
}

// Returns a counted copy that stays usable after the lock is released. It is null before a
// successful connect and after Disconnect.
std::shared_ptr<base::Timer> GameSession::TimerFor(TimerKind kind) const {
    std::lock_guard lock(timersMutex_);
    switch (kind) {
        case TimerKind::DelayedApply: return DelayedApplyTimer;
        case TimerKind::Heartbeat: return HeartbeatTimer;
        case TimerKind::Move: return MoveTimer;
        case TimerKind::PendingScan: return PendingScanTimer;
    }
    return nullptr;
}

bool GameSession::TimerExists(TimerKind kind) const { return TimerFor(kind) != nullptr; }

bool GameSession::TimerRunning(TimerKind kind) const {
    auto timer = TimerFor(kind);
    return timer && timer->Enabled();
}

double GameSession::TimerInterval(TimerKind kind) const {
    auto timer = TimerFor(kind);
    return timer ? timer->Interval() : 0.0;
}

// ---------------------------------------------------------------- receive path

void GameSession::SetMessageHandler(uint16_t opcode, MessageHandler handler) {
    // An empty handler restores the built-in reading. No lock guards handlers_, which the receive
    // thread reads, so set handlers before Connect.
    if (handler) {
        handlers_[opcode] = std::move(handler);
    } else {
        handlers_.erase(opcode);
    }
}

void GameSession::ReceiveLoop() {
    while (Running.load(std::memory_order_relaxed)) {
        auto socket = CurrentSocket();
        if (!socket) {
            base::SleepMs(20);
            continue;
        }
        // A poll without data returns to the loop condition, which is how a quiet connection
        // notices that Running was cleared.
        if (!socket->Poll(20000)) continue;
        if (!Running.load(std::memory_order_relaxed)) break;
        SocketSource source(*socket);
        bool ok;
        const int available = socket->Available();
        if (available == 0) {
            // Readable with nothing to read: the server closed the connection (or it failed).
            RaiseConnectionLost(ProtocolText::ServerClosed);
            ok = false;
        } else {
            // Everything readable is taken into the session's buffer, so the next poll waits for
            // new bytes instead of waking on a partial frame.
            ok = ReceiveFrom(source);
        }
        if (!ok) {
            // Reception is over; idle until the session is closed.
            std::unique_lock lock(idleMutex_);
            while (Running.load(std::memory_order_relaxed)) idleWake_.wait_for(lock, std::chrono::milliseconds(500));
            return;
        }
    }
}

// Turns any failure, including one thrown while a message is dispatched, into one lost-connection
// report and a false result that ends reception. FrameError must be caught before its base
// std::exception to be logged as an error.
bool GameSession::ReceiveFrom(ByteSource& source) {
    try {
        ReadFrames(source);
        return true;
    } catch (const FrameError& e) {
        base::log::Error(fmt::format("reception ended: {}", e.what()));
    } catch (const std::exception& e) {
        base::log::Warn(fmt::format("reception ended: {}", e.what()));
    } catch (...) {
        base::log::Warn("reception ended");
    }
    RaiseConnectionLost(ProtocolText::ReceiveFailed);
    return false;
}

void GameSession::ReadFrames(ByteSource& source) {
    // Everything the source holds now moves into the session's own buffer, and whole frames are
    // taken from there: waiting for a whole frame to sit in the socket's buffer stalls once a
    // partial frame fills it.
    constexpr size_t ChunkBytes = 64 * 1024;
    // Available is asked again after each chunk: with 100000 bytes waiting, 65536 are taken first
    // and the rest on the next pass.
    for (int available = source.Available(); available > 0; available = source.Available()) {
        const size_t want = std::min(static_cast<size_t>(available), ChunkBytes);
        const size_t at = inbox_.size();
        inbox_.resize(at + want);
        const int n = source.Receive(inbox_.data() + at, want);
        // Available promised data, so zero counts as failure too. The unused space is cut off
        // before throwing, leaving inbox_ with received bytes only.
        if (n <= 0) {
            inbox_.resize(at);
            throw std::runtime_error("receive failed");
        }
        inbox_.resize(at + static_cast<size_t>(n));
        if (!TakeFrames()) {
            DrainBadHeader(source);
            return;
        }
    }
}

// Handles as many whole frames as inbox_ holds and keeps the rest. With 20 bytes and a first frame
// of 12, that frame is dispatched; if the next header says 16, its 8 bytes stay until more arrive.
// False means a header failed its check.
bool GameSession::TakeFrames() {
    size_t at = 0;
    while (inbox_.size() - at >= static_cast<size_t>(HeaderSize)) {
        auto decoded = FrameFormat::DecodeHeader(inbox_.data() + at, keys_);
        if (!decoded.Valid()) {
            inbox_.clear();
            return false;
        }
        // A length of 32768 and above reads as negative: the server sent a frame longer than the format holds.
        if (decoded.length < 0)
            throw FrameError(fmt::format("a frame of {} bytes is longer than the {} a frame holds",
                                         static_cast<uint16_t>(decoded.length), FrameFormat::MaxFrameLength));
        // Lengths 1 to 3 can pass Valid(), but subtracting the header size from them would wrap to
        // a huge body size.
        if (decoded.length < HeaderSize)
            throw FrameError(fmt::format("a frame length of {} is shorter than the frame's header", decoded.length));
        const size_t frameLength = static_cast<size_t>(decoded.length);
        if (inbox_.size() - at < frameLength) break;
        std::vector<uint8_t> plain(frameLength - HeaderSize);
        FrameFormat::TransformBody(inbox_.data() + at + HeaderSize, plain.size(), keys_, plain.data());
        at += frameLength;
        if (!ReceiveBuffer) ReceiveBuffer = std::make_unique<PacketBuffer>();
        *ReceiveBuffer = PacketBuffer::Wrap(std::move(plain));
        try {
            DispatchFrame();
        } catch (...) {
            // The failing frame goes too, since `at` is already past it; otherwise a later read
            // would dispatch it again.
            inbox_.erase(inbox_.begin(), inbox_.begin() + static_cast<std::ptrdiff_t>(at));
            throw;
        }
    }
    inbox_.erase(inbox_.begin(), inbox_.begin() + static_cast<std::ptrdiff_t>(at));
    return true;
}

void GameSession::DrainBadHeader(ByteSource& source) {
    // Everything buffered now is discarded; reading resumes with whatever arrives next.
    inbox_.clear();
    int available = source.Available();
    std::vector<uint8_t> drained(static_cast<size_t>(available > 0 ? available : 0));
    if (!drained.empty()) {
        int n = source.Receive(drained.data(), drained.size());
        drained.resize(n > 0 ? static_cast<size_t>(n) : 0);
    }
    if (!ReceiveBuffer) ReceiveBuffer = std::make_unique<PacketBuffer>();
    *ReceiveBuffer = PacketBuffer::Wrap(std::move(drained));
    // Placed at the end so that Remaining() is 0 and the discarded bytes are not read as messages.
    ReceiveBuffer->SetPosition(ReceiveBuffer->Length());
}

void GameSession::DispatchFrame() {
    ReceiveBuffer->SetPosition(0);
    // A frame may carry several messages, each an opcode, its fields and an end marker. Two bytes
    // or fewer cannot hold both opcode and marker, so they are ignored.
    while (ReceiveBuffer && ReceiveBuffer->Remaining() > 2) {
        // A message that ends early changes nothing: the rest of the frame goes with it.
        if (!MessageIsWhole()) {
            MessageCallbackTable::RaiseErrorText(Value::Text(std::string(ProtocolText::BadEndMarker)));
            return;
        }
        DispatchMessage();
        // Dispatching may have dropped the buffer, so it is tested before the marker is read.
        if (!ReceiveBuffer) return;
        // For a message read by an installed handler this is the first marker check, as
        // MessageIsWhole lets those through untried.
        int32_t marker = ReceiveBuffer->ReadInt16();
        if (marker != FrameFormat::EndMarker) {
            MessageCallbackTable::RaiseErrorText(Value::Text(std::string(ProtocolText::BadEndMarker)));
            return;
        }
    }
}

// Rehearses the message on a scratch session and looks for the end marker, then rewinds, so that a
// message cut short leaves the live data untouched.
bool GameSession::MessageIsWhole() {
    PacketBuffer& buffer = *ReceiveBuffer;
    const int32_t start = buffer.Position();
    const int32_t opcode = buffer.ReadInt16();
    // An installed handler belongs to whoever installed it and runs once, on the live session.
    if (!handlers_.empty() && handlers_.count(static_cast<uint16_t>(opcode)) != 0) {
        buffer.SetPosition(start);
        return true;
    }
    constexpr uint32_t RenewScratchAfter = 1024;
    // One scratch session serves 1024 messages and is then replaced, which drops whatever the
    // rehearsals stored in it.
    if (!scratch_ || ++scratchUses_ >= RenewScratchAfter) {
        scratch_ = std::make_unique<GameSession>(timerService_, keys_);
        scratch_->scratchRegisteredGoods_ = std::make_unique<InterGoodsTemplate::RegisteredGoodsTable>();
        scratchUses_ = 0;
    }
    bool whole = true;
    {
        // The scratch session reads the very same buffer; it is handed back however the read ends.
        struct Lend {
            // The swap exchanges owners, not the PacketBuffer itself, so the reference `buffer`
            // stays valid throughout.
            std::unique_ptr<PacketBuffer>& from;
            std::unique_ptr<PacketBuffer>& to;
            Lend(std::unique_ptr<PacketBuffer>& a, std::unique_ptr<PacketBuffer>& b) : from(a), to(b) { std::swap(from, to); }
            ~Lend() { std::swap(from, to); }
        } lend(ReceiveBuffer, scratch_->ReceiveBuffer);
        // Without this, listeners would hear events from the rehearsal and then again from the
        // live reading.
        MessageEvent::MuteOnThisThread mute;
        buffer.ClearOverrun();
        try {
            scratch_->DispatchBuiltIn(opcode);
            // Running past the end, having no room for a marker, or finding another value there
            // each make the message incomplete. If the reading throws instead, `whole` stays true.
            whole = !buffer.Overran() && buffer.Remaining() >= 2 && buffer.ReadInt16() == FrameFormat::EndMarker &&
                    !buffer.Overran();
        } catch (...) {
            // The live reading meets the same failure and reports it.
        }
    }
    buffer.ClearOverrun();
    buffer.SetPosition(start);
    return whole;
}

// A scratch session has its own table, so rehearsed messages do not register goods in the shared
// one.
InterGoodsTemplate::RegisteredGoodsTable& GameSession::RegisteredGoods() {
    return scratchRegisteredGoods_ ? *scratchRegisteredGoods_ : InterGoodsTemplate::RegisteredGoods();
}

void GameSession::DispatchMessage() {
    int32_t opcode = ReceiveBuffer->ReadInt16();
    if (!handlers_.empty()) {
        // An installed handler replaces the built-in reading entirely. It starts just after the
        // opcode and must stop right before the end marker, which DispatchFrame reads next.
        auto found = handlers_.find(static_cast<uint16_t>(opcode));
        if (found != handlers_.end()) {
            found->second(*this, *ReceiveBuffer);
            return;
        }
    }
    DispatchBuiltIn(opcode);
}
