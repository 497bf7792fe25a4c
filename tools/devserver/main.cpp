// devserver: the local game server for tests and the demo.
//   devserver [--port N] [--scenario FILE] [--quiet] [--content DIR [--content-port N] [--layouts DIR]]
//             [--web-port N [--account NAME:PASSWORD:MEMBER]...]
// Listens on 127.0.0.1 (port 0, the default, picks a free one), prints the port, and serves until
// interrupted. With --content it also serves the files of DIR over HTTP (see ContentServer.h); with
// --web-port the web services (see WebServices.h) for the given accounts, and the game server then
// accepts only the tickets they issued. SIGUSR1 closes the current game connection (a benchmark's
// reconnects against the peer in its own process).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/base/Thread.h"
#include "tools/devserver/ContentServer.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/LocalRealm.h"
#include "tools/devserver/WebServices.h"
#include "tools/devserver/WindowBundles.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;
volatile std::sig_atomic_t closeRequested = 0;

void OnSignal(int) { stopRequested = 1; }
void OnCloseSignal(int) { closeRequested = 1; }

int Usage() {
    std::fprintf(stderr,
                 "usage: devserver [--port N] [--scenario FILE] [--quiet] [--content DIR [--content-port N] [--layouts DIR]]\n"
                 "                 [--web-port N [--account NAME:PASSWORD:MEMBER]...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    devserver::DevServer::Options options;
    std::string contentDir;
    uint16_t contentPort = 0;
    long webPort = -1;
    devserver::WebServices::Options webOptions;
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
        } else if (arg == "--web-port" && i + 1 < argc) {
            char* end = nullptr;
            webPort = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || webPort < 0 || webPort > 65535) return Usage();
        } else if (arg == "--account" && i + 1 < argc) {
            const std::string text = argv[++i];
            const size_t first = text.find(':');
            const size_t last = text.rfind(':');
            if (first == std::string::npos || first == last) return Usage();
            webOptions.accounts.push_back({text.substr(0, first), text.substr(first + 1, last - first - 1), text.substr(last + 1)});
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
    std::signal(SIGUSR1, OnCloseSignal);
    std::unique_ptr<devserver::WebServices> web;
    if (webPort >= 0) {
        web = std::make_unique<devserver::WebServices>(webOptions);
        if (web->Start(static_cast<uint16_t>(webPort)) == 0) {
            std::fprintf(stderr, "devserver: cannot serve the web services on port %ld\n", webPort);
            return 1;
        }
        devserver::WebServices* services = web.get();
        options.ticketCheck = [services](const std::string& ticket) { return services->IsIssuedTicket(ticket); };
    }
    devserver::DevServer server(options);
    const uint16_t port = server.Start();
    if (port == 0) {
        std::fprintf(stderr, "devserver: cannot listen on port %u\n", static_cast<unsigned>(options.port));
        return 1;
    }
    std::printf("devserver listening on 127.0.0.1:%u\n", static_cast<unsigned>(port));
    if (web) std::printf("devserver web services on %s\n", web->BaseUrl().c_str());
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
    // The server list names this game server, its login web service and its content, as the suites' peer does.
    if (web) devserver::ListLocalRealm(*web, port, content ? content->BaseUrl() : std::string());
    std::fflush(stdout);
    while (!stopRequested) {
        base::SleepMs(10);
        if (closeRequested) {
            closeRequested = 0;
            server.CloseConnection();
        }
    }
    server.Stop();
    return 0;
}
