/*
 * Plays a game server over TCP from a scenario: one thread accepts, and each connection has a
 * thread of its own that reads frames, decodes requests and sends the scenario's answers. Around
 * each answer, After counts the request and fires the pushes and cues tied to it; delayed pushes
 * wait in the connection's list until its read loop finds them due. Tests act from other threads
 * on the newest open connection and read the shared request log. Connections, requests,
 * characters, timed pushes and sending each have their own mutex.
 */
#include "tools/devserver/DevServer.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>

#include "platform/base/Log.h"
#include "platform/base/TcpSocket.h"
#include "platform/base/Thread.h"

namespace devserver {

namespace {

constexpr uint16_t HeartbeatRequest = 0x3B10;
constexpr uint16_t LoginRequest = 0x3000;
constexpr uint16_t TextCommandRequest = 0x3404;
constexpr uint16_t GoodsRequest = 0x3690;
constexpr uint16_t EnterRequest = 0x3040;
constexpr int32_t LoginRefused = 105;
// The longest the read loop sleeps, 10 ms, and so about how late a timed push may go out on an
// idle connection.
constexpr int64_t PollMicroseconds = 10000;

// The steady clock keeps due times right when the system's wall clock is changed.
int64_t SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// The heartbeat switch and the character list are copied out of the scenario because they change
// while the server runs.
DevServer::DevServer(Options options)
    : options_(std::move(options)),
      framing_(options_.keys),
      answerHeartbeat_(options_.scenario.answerHeartbeat),
      listener_(std::make_unique<base::TcpListener>()),
      characters_(options_.scenario.characters) {}

DevServer::~DevServer() { Stop(); }

uint16_t DevServer::Start() {
    if (running_.load()) return port_;
    port_ = listener_->Listen(options_.port);
    // When listening fails, running_ stays false, so Stop has nothing to do and Start may be
    // called again.
    if (port_ == 0) return 0;
    // Set before the thread starts, or Run could find it false and return at once.
    running_.store(true);
    thread_ = std::make_unique<base::Thread>();
    thread_->Start([this] { Run(); });
    return port_;
}

void DevServer::Stop() {
    // The exchange lets one caller do the shutdown; a second call, such as the destructor's,
    // returns here.
    if (!running_.exchange(false)) return;
    listener_->Close();
    std::vector<std::shared_ptr<Connection>> all;
    {
        std::lock_guard lock(connectionsMutex_);
        // Copied so that the joins below run without the mutex: the accept thread takes it too,
        // and joining that thread while holding it could deadlock.
        all = connectionList_;
    }
    // Closing the sockets wakes threads blocked in a poll or a send, so that the joins can finish.
    for (const auto& connection : all) connection->socket->Close();
    if (thread_) thread_->Join();
    thread_.reset();
    for (const auto& connection : all) connection->thread->Join();
    std::lock_guard lock(connectionsMutex_);
    connectionList_.clear();
}

void DevServer::Run() {
    while (running_.load()) {
        // Finished connections are collected on each turn, also when no client arrives, because
        // Accept gives up after its timeout.
        ReapFinished();
        auto accepted = listener_->Accept(100);
        if (!accepted) continue;
        auto connection = std::make_shared<Connection>();
        connection->socket = std::shared_ptr<base::TcpSocket>(std::move(accepted));
        connection->thread = std::make_unique<base::Thread>();
        {
            std::lock_guard lock(connectionsMutex_);
            connectionList_.push_back(connection);
        }
        connections_.fetch_add(1);
        // The thread can use a plain pointer because ReapFinished and Stop both join it before
        // they drop their reference to the connection.
        Connection* raw = connection.get();
        raw->thread->Start([this, raw] {
            try {
                Serve(*raw);
            } catch (const std::exception& e) {
                base::log::Error(fmt::format("devserver: connection ended: {}", e.what()));
            }
            raw->socket->Close();
            // Set last, after the socket is closed: from here Current passes the connection over
            // and ReapFinished may join the thread.
            raw->done.store(true);
        });
    }
}

// Takes finished connections out under the mutex and joins them after it is released. The joins
// are short, since done is the last thing a connection's thread sets.
void DevServer::ReapFinished() {
    std::vector<std::shared_ptr<Connection>> finished;
    {
        std::lock_guard lock(connectionsMutex_);
        for (auto it = connectionList_.begin(); it != connectionList_.end();) {
            if ((*it)->done.load()) {
                finished.push_back(*it);
                it = connectionList_.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const auto& connection : finished) connection->thread->Join();
}

// Searches from the newest back, so after a reconnect the pushes go to the new connection even
// while the old one is still ending. The shared pointer keeps the connection alive for the caller
// if it is reaped meanwhile.
std::shared_ptr<DevServer::Connection> DevServer::Current() const {
    std::lock_guard lock(connectionsMutex_);
    for (auto it = connectionList_.rbegin(); it != connectionList_.rend(); ++it)
        if (!(*it)->done.load()) return *it;
    return nullptr;
}

// Each turn sends the timed pushes that are due, then waits briefly for input and handles what
// came. The frame reader belongs to this connection, as it holds unfinished input between reads.
void DevServer::Serve(Connection& connection) {
    testsupport::ServerFraming reader(options_.keys);
    base::TcpSocket& peer = *connection.socket;
    // One counter for each push, then one for each cue: with 3 pushes and 2 cues, slots 0 to 2 and
    // 3 to 4. After indexes into this, so it must be sized before the first call.
    connection.seen.assign(options_.scenario.pushes.size() + options_.scenario.cues.size(), 0);
    After(connection, Scenario::OnConnect, SteadyMs());
    Bytes chunk;
    while (running_.load()) {
        const int64_t now = SteadyMs();
        // Due pushes are moved out first and sent without timedMutex, so a slow send does not
        // block a Release that is adding to the list. Those due in the same turn go in the order
        // they were scheduled, not by due time.
        std::vector<FrameBody> due;
        {
            std::lock_guard lock(connection.timedMutex);
            auto& timed = connection.timed;
            for (size_t i = 0; i < timed.size();) {
                if (timed[i].dueMs <= now) {
                    due.push_back(std::move(timed[i].body));
                    timed.erase(timed.begin() + static_cast<std::ptrdiff_t>(i));
                } else {
                    ++i;
                }
            }
        }
        for (const FrameBody& body : due) SendFrame(connection, body);
        if (!peer.Poll(PollMicroseconds)) continue;
        const int available = peer.Available();
        if (available <= 0) return;  // closed by the client, or failed
        chunk.resize(static_cast<size_t>(available));
        const int n = peer.Receive(chunk.data(), chunk.size());
        if (n <= 0) return;
        // One read may hold part of a message or several, so the loop below takes messages until
        // the reader has no whole one left.
        reader.Feed(chunk.data(), static_cast<size_t>(n));
        while (auto message = reader.NextMessage()) Handle(connection, *message, SteadyMs());
        // Tested after the loop, so messages the reader had already yielded are still answered
        // before the connection ends.
        if (reader.BadHeaderSeen()) {
            base::log::Warn("devserver: a frame header failed its check; closing the connection");
            return;
        }
    }
}

// The order is fixed: pushes meant to precede the reply, the log entry, the reply, then the
// remaining pushes and the cues. Both After calls get the same nowMs, so delays count from when
// the request was taken up, not from when its reply was sent.
void DevServer::Handle(Connection& connection, const Bytes& message, int64_t nowMs) {
    DecodedRequest request = DecodeRequest(message);
    if (options_.logRequests) base::log::Info(fmt::format("devserver: {}", request.Describe()));
    const uint16_t opcode = request.opcode;

    const bool heartbeat = opcode == HeartbeatRequest;
    // Stored before After runs, so that pushes limited to a role already match on the enter
    // request itself.
    if (opcode == EnterRequest) connection.role = request.Text(0);
    After(connection, opcode, nowMs, &request, true);
    // Recorded before it is answered: a client that has read the answer finds its request among those
    // recorded.
    {
        std::lock_guard lock(requestsMutex_);
        requests_.push_back(request);
    }
    if (opcode == EnterRequest) SendMadeRoleRecord(connection);
    // The first branch that matches decides, so a refused ticket wins over a scripted login reply,
    // and replies chosen by text, name or goods win over the plain one for the opcode. A matching
    // text, named or plain reply with an empty body means that no answer is sent, and later
    // branches are still skipped.
    if (opcode == LoginRequest && options_.ticketCheck && !options_.ticketCheck(request.Text(1))) {
        SendFrame(connection, testsupport::MessageWriter(LoginRequest + 1).I32(LoginRefused).End().Body());
    } else if (opcode == TextCommandRequest && options_.scenario.TextReply(request.Text(0), request.Text(2))) {
        const FrameBody* reply = options_.scenario.TextReply(request.Text(0), request.Text(2));
        if (!reply->empty()) SendFrame(connection, *reply);
    } else if (const FrameBody* named = options_.scenario.NamedReply(opcode, request.Text(0))) {
        if (!named->empty()) SendFrame(connection, *named);
    } else if (opcode == GoodsRequest && options_.scenario.goods.count(static_cast<int32_t>(request.Number(0)))) {
        SendFrame(connection, options_.scenario.goods.at(static_cast<int32_t>(request.Number(0))));
    } else if (opcode == GoodsRequest && request.Number(0) == 0 && options_.scenario.goodsByName.count(request.Text(1))) {
        // A name in goodsByName must lead to a number that goods holds; otherwise at() throws and
        // the connection ends.
        SendFrame(connection, options_.scenario.goods.at(options_.scenario.goodsByName.at(request.Text(1))));
    } else if (!heartbeat || answerHeartbeat_.load()) {
        // With heartbeat answers switched off this part is skipped, though the heartbeat is still
        // logged and counted. A scripted reply comes before the built-in chat and character
        // answers.
        auto reply = options_.scenario.replies.find(opcode);
        if (reply != options_.scenario.replies.end()) {
            if (!reply->second.empty()) SendFrame(connection, reply->second);
        } else if (!AnswerChat(connection, request) && options_.scenario.keepCharacters) {
            AnswerCharacters(connection, request);
        }
    }
    // Waiters are woken after the reply has been sent, not when the request is logged.
    requestArrived_.notify_all();
    After(connection, opcode, nowMs, &request);
}

bool DevServer::AnswerCharacters(Connection& connection, const DecodedRequest& request) {
    constexpr int32_t Done = 100;
    // The list is shared by all connections, so it stays locked from the lookup through the change
    // and the answer.
    std::lock_guard lock(charactersMutex_);
    constexpr int32_t Refused = 101;  // a removal of a name the account does not hold
    auto named = [&](const std::string& name) {
        return std::find_if(characters_.begin(), characters_.end(),
                            [&](const Scenario::Character& c) { return c.name == name; });
    };
    switch (request.opcode) {
        case 0x3010: {
            testsupport::MessageWriter list(0x3011);
            // The count goes before the rows and must match the number the loop writes.
            list.I32(0).I32(static_cast<int32_t>(characters_.size()));
            for (const auto& c : characters_) list.I32(c.values[0]).I32(c.values[1]).I32(c.values[2]).I32(c.values[3]).Str(c.name);
            return SendFrame(connection, list.End().Body());
        }
        case 0x3020: {
            const std::string name = request.Text(0);
            // The result is worked out from the list as it was before the addition. Only Done
            // changes anything; any other result is just sent back.
            const int32_t result = Scenario::CreateResult(name, named(name) != characters_.end(), characters_.size());
            // Remembers that the role was made here, which SendMadeRoleRecord asks when the role
            // enters.
            if (result == Done) madeRoles_.insert(name);
            if (result == Done) characters_.push_back(Scenario::Character{name, {1, static_cast<int32_t>(request.Number(1)),
                                                                                static_cast<int32_t>(request.Number(2)), 0}});
            return SendFrame(connection, testsupport::MessageWriter(0x3021).I32(result).End().Body());
        }
        case 0x3030: {
            // The character-selection panel sends 0x3030 to remove a character.
            auto found = named(request.Text(0));
            // Kept in a variable because erase makes the iterator invalid, and the answer still
            // needs to know.
            const bool removed = found != characters_.end();
            if (removed) characters_.erase(found);
            return SendFrame(connection, testsupport::MessageWriter(0x3031).I32(removed ? Done : Refused).End().Body());
        }
        default:
            return false;
    }
}

// A role made here has no record among the world's pushes: it enters with the scenario's new-role record.
void DevServer::SendMadeRoleRecord(Connection& connection) {
    if (!options_.scenario.newRoleRecord) return;
    // Copied under the mutex and sent after it is released. A role that was made and then removed
    // is still in madeRoles_ but no longer in the list, so it gets no record.
    std::optional<Scenario::Character> made;
    {
        std::lock_guard lock(charactersMutex_);
        if (!madeRoles_.count(connection.role)) return;
        for (const auto& c : characters_)
            if (c.name == connection.role) made = c;
    }
    if (made) SendFrame(connection, options_.scenario.newRoleRecord(*made));
}

// Returns false for other opcodes, which lets Handle go on to the character requests. A line sent
// as 0x3130 comes back as 0x3131 with the same text.
bool DevServer::AnswerChat(Connection& connection, const DecodedRequest& request) {
    // A game server sends a player's line back to the sender, as the request's opcode plus one; the
    // client shows its own lines only then. A private line carries its target first.
    switch (request.opcode) {
        case 0x3110:
            return SendFrame(connection, testsupport::MessageWriter(0x3111).Str(request.Text(0)).Str(request.Text(1)).End().Body());
        case 0x3120:
        case 0x3130:
        case 0x3140:
        case 0x3150:
        case 0x3160:
            return SendFrame(connection, testsupport::MessageWriter(static_cast<uint16_t>(request.opcode + 1)).Str(request.Text(0)).End().Body());
        default:
            return false;
    }
}

// Runs once before the reply and once after it for each request; beforeReply selects which pushes
// take part. Cues belong to the second run only, so a request is not counted twice for them.
void DevServer::After(Connection& connection, uint16_t opcode, int64_t nowMs, const DecodedRequest* request, bool beforeReply) {
    const auto& scenario = options_.scenario;
    auto& seen = connection.seen;
    // Accepts a square around the cell: within 2 of (10, 10), the cell (12, 8) matches and (13,
    // 10) does not. Without a request, as on connecting, or without both fields, nothing matches.
    auto onCell = [&](const Scenario::Push& push) {
        const DecodedField* x = request ? request->Field("cellX") : nullptr;
        const DecodedField* y = request ? request->Field("cellY") : nullptr;
        return x && y && std::abs(x->number - push.cell->first) <= push.within && std::abs(y->number - push.cell->second) <= push.within;
    };
    for (size_t i = 0; i < scenario.pushes.size(); ++i) {
        const auto& push = scenario.pushes[i];
        // Pushes with a release name are left to Release and are not counted here.
        if (!push.release.empty() || push.after != opcode || push.beforeReply != beforeReply) continue;
        if ((push.cell && !onCell(push)) || (!push.role.empty() && push.role != connection.role)) continue;
        // Counted only after the filters have passed, so a count of 3 fires on the third matching
        // request and not again on this connection. A count of 0 acts as 1.
        if (++seen[i] != std::max(push.count, 1)) continue;
        Schedule(connection, push, nowMs);
    }
    if (beforeReply) return;
    for (size_t i = 0; i < scenario.cues.size(); ++i) {
        const auto& cue = scenario.cues[i];
        // The counter moves only when the opcode matches, because the test before it stops the
        // evaluation.
        if (cue.after != opcode || ++seen[scenario.pushes.size() + i] != std::max(cue.count, 1)) continue;
        switch (cue.action) {
            // The switch belongs to the whole server, so it also affects other connections and
            // stays set after a reconnect.
            case CueAction::StopHeartbeat: answerHeartbeat_.store(false); break;
            case CueAction::AnswerHeartbeat: answerHeartbeat_.store(true); break;
            case CueAction::Close: connection.socket->Close(); break;
        }
    }
}

// Splits the body into pieces that fit a frame, frames each and sends them all in one call. If a
// piece is still too long, nothing is sent, not even the pieces before it.
bool DevServer::SendFrame(Connection& connection, const FrameBody& body) {
    Bytes frame;
    for (const auto& [from, to] : body.Pieces(testsupport::ServerFraming::MaxBodyBytes)) {
        if (to - from > testsupport::ServerFraming::MaxBodyBytes) {
            base::log::Error(fmt::format("devserver: a message of {} bytes is longer than a frame holds; not sent", to - from));
            return false;
        }
        const Bytes piece = framing_.Frame(Bytes(body.begin() + static_cast<std::ptrdiff_t>(from),
                                                 body.begin() + static_cast<std::ptrdiff_t>(to)));
        frame.insert(frame.end(), piece.begin(), piece.end());
    }
    // Sends from the connection's thread and from Push must not interleave; a Close wakes a blocked send.
    std::lock_guard lock(connection.sendMutex);
    return connection.socket->Send(frame.data(), frame.size());
}

// Without a delay the push is sent at once on the caller's thread. Otherwise Serve sends it: at
// nowMs 1000 with a delay of 250 it is due at 1250 and goes out on the first turn from then on.
void DevServer::Schedule(Connection& connection, const Scenario::Push& push, int64_t nowMs) {
    if (push.delayMs <= 0) {
        SendFrame(connection, push.body);
        return;
    }
    std::lock_guard lock(connection.timedMutex);
    connection.timed.push_back(TimedPush{nowMs + push.delayMs, push.body});
}

bool DevServer::Release(const std::string& name) {
    auto connection = Current();
    // An empty name is refused because pushes without a release name hold an empty one and would
    // all match.
    if (!connection || name.empty()) return false;
    bool found = false;
    for (const auto& push : options_.scenario.pushes) {
        if (push.release != name) continue;
        // Role, cell and count are not looked at here, but the push's delay still applies. The
        // result tells that a push had this name, not that it was sent.
        Schedule(*connection, push, SteadyMs());
        found = true;
    }
    return found;
}

bool DevServer::Push(const FrameBody& messages) {
    auto connection = Current();
    return connection && SendFrame(*connection, messages);
}

// Closes the newest open connection only; the server keeps listening, so the client can connect
// again.
void DevServer::CloseConnection() {
    if (auto connection = Current()) connection->socket->Close();
}

bool DevServer::Connected() const { return Current() != nullptr; }

// Counts only connections whose thread has not finished, as the list may still hold ended ones
// until the next reaping.
size_t DevServer::OpenConnections() const {
    std::lock_guard lock(connectionsMutex_);
    return static_cast<size_t>(std::count_if(connectionList_.begin(), connectionList_.end(),
                                             [](const auto& c) { return !c->done.load(); }));
}

std::vector<DecodedRequest> DevServer::Requests() const {
    std::lock_guard lock(requestsMutex_);
    return requests_;
}

// Gives one row for each matching request, in the order they were logged, with the first `fields`
// numbers in it. It works on the copy from Requests(), so the log is not locked meanwhile.
std::vector<std::vector<int64_t>> DevServer::RequestNumbers(uint16_t opcode, size_t fields) const {
    std::vector<std::vector<int64_t>> out;
    for (const auto& request : Requests()) {
        if (request.opcode != opcode) continue;
        std::vector<int64_t> values;
        for (size_t i = 0; i < fields; ++i) values.push_back(request.Number(i));
        out.push_back(std::move(values));
    }
    return out;
}

size_t DevServer::CountRequests(uint16_t opcode) const {
    std::lock_guard lock(requestsMutex_);
    return static_cast<size_t>(std::count_if(requests_.begin(), requests_.end(),
                                             [&](const DecodedRequest& r) { return r.opcode == opcode; }));
}

// Counts from the start of the log, not from this call: with 2 requests already there, a count of
// 3 waits for one more. Returns at once when there are enough, and false when the time runs out
// first.
bool DevServer::WaitForRequests(uint16_t opcode, size_t count, int64_t timeoutMs) const {
    std::unique_lock lock(requestsMutex_);
    return requestArrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return static_cast<size_t>(std::count_if(requests_.begin(), requests_.end(), [&](const DecodedRequest& r) {
                   return r.opcode == opcode;
               })) >= count;
    });
}

}  // namespace devserver
