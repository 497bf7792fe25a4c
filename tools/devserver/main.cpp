// devserver: the local game server for tests and the demo.
//   devserver [--port N] [--scenario FILE] [--quiet] [--content DIR [--content-port N] [--layouts DIR]]
// Listens on 127.0.0.1 (port 0, the default, picks a free one), prints the port, and serves until
// interrupted. With --content it also serves the files of DIR over HTTP (see ContentServer.h).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/base/Thread.h"
#include "tools/devserver/ContentServer.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/WindowBundles.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void OnSignal(int) { stopRequested = 1; }

int Usage() {
    std::fprintf(stderr,
                 "usage: devserver [--port N] [--scenario FILE] [--quiet] [--content DIR [--content-port N] [--layouts DIR]]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    devserver::DevServer::Options options;
    std::string contentDir;
    uint16_t contentPort = 0;
    std::string layoutsDir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            char* end = nullptr;
            const long port = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || port < 0 || port > 65535) return Usage();
            options.port = static_cast<uint16_t>(port);
        } else if (arg == "--scenario" && i + 1 < argc) {
            try {
                options.scenario = devserver::Scenario::FromFile(argv[++i]);
            } catch (const devserver::ScenarioError& e) {
                std::fprintf(stderr, "devserver: %s\n", e.what());
                return 1;
            }
        } else if (arg == "--content" && i + 1 < argc) {
            contentDir = argv[++i];
        } else if (arg == "--content-port" && i + 1 < argc) {
            char* end = nullptr;
            const long port = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || port < 0 || port > 65535) return Usage();
            contentPort = static_cast<uint16_t>(port);
        } else if (arg == "--layouts" && i + 1 < argc) {
            layoutsDir = argv[++i];
        } else if (arg == "--quiet") {
            options.logRequests = false;
        } else {
            return Usage();
        }
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    devserver::DevServer server(options);
    const uint16_t port = server.Start();
    if (port == 0) {
        std::fprintf(stderr, "devserver: cannot listen on port %u\n", static_cast<unsigned>(options.port));
        return 1;
    }
    std::printf("devserver listening on 127.0.0.1:%u\n", static_cast<unsigned>(port));
    std::unique_ptr<devserver::ContentServer> content;
    if (!contentDir.empty()) {
        if (!layoutsDir.empty()) {
            // The window layouts, packed as bundles below <content>/windows/.
            std::string error;
            const int packed = devserver::PackWindowBundles(layoutsDir, contentDir, &error);
            if (!error.empty()) std::fprintf(stderr, "devserver: window bundle %s\n", error.c_str());
            std::printf("devserver packed %d window bundles\n", packed);
        }
        content = std::make_unique<devserver::ContentServer>(contentDir);
        const uint16_t served = content->Start(contentPort);
        if (served == 0) {
            std::fprintf(stderr, "devserver: cannot serve content on port %u\n", static_cast<unsigned>(contentPort));
            return 1;
        }
        std::printf("devserver content on http://127.0.0.1:%u/\n", static_cast<unsigned>(served));
    }
    std::fflush(stdout);
    while (!stopRequested) base::SleepMs(100);
    server.Stop();
    return 0;
}
