#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "platform/media/bundle/BundleReader.h"
#include "platform/media/bundle/BundleWriter.h"
#include "platform/media/web/WebRequestPump.h"

namespace {

// A bundle like a map download: one large image and a few hundred small entries.
std::vector<uint8_t> MapBundle() {
    std::vector<media::BundleEntry> entries;
    entries.push_back({media::BundleEntryKind::Image, "overview", std::vector<uint8_t>(4u << 20, 0x5A)});
    for (int i = 0; i < 300; ++i) {
        entries.push_back({media::BundleEntryKind::Text, "tile/" + std::to_string(i), std::vector<uint8_t>(512, 'x')});
    }
    return media::WriteBundle(entries).bytes;
}

void BM_ReadBundle(benchmark::State& state) {
    std::vector<uint8_t> bytes = MapBundle();
    for (auto _ : state) {
        media::BundleReadResult read = media::ReadBundle(bytes);
        benchmark::DoNotOptimize(read.entries.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadBundle)->Unit(benchmark::kMillisecond);

// A loopback port that takes connections into its backlog and never answers.
struct SilentListener {
    SilentListener() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(fd, 256);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~SilentListener() { ::close(fd); }
    int fd = -1;
    int port = 0;
};

// What the frame loop pays per frame with requests in flight that do not answer.
void BM_PollWithPendingRequests(benchmark::State& state) {
    SilentListener listener;
    media::WebRequestPump pump([] { return int64_t{0}; });
    std::vector<std::shared_ptr<media::WebRequest>> requests;
    std::string url = "http://127.0.0.1:" + std::to_string(listener.port) + "/none";
    for (int i = 0; i < state.range(0); ++i) requests.push_back(pump.Get(url));
    for (int i = 0; i < 10; ++i) pump.Poll();  // connected and sent
    for (auto _ : state) pump.Poll();
    state.counters["running"] = static_cast<double>(pump.Running());
}
BENCHMARK(BM_PollWithPendingRequests)->Arg(0)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace
