#pragma once
// Starts an HTTP server of the peer on 127.0.0.1 (port 0: any free port) on a thread of its own.
#include <httplib.h>

#include <cstdint>
#include <thread>

namespace devserver {

// Returns the port listened on, or 0 when it could not be bound (the thread is then not started).
inline int ListenOnLoopback(httplib::Server& server, uint16_t port, std::thread& thread) {
    const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1") : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) return 0;
    thread = std::thread([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
    return bound;
}

}  // namespace devserver
