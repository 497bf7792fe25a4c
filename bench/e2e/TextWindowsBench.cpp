// The text-heavy windows on the map, at 800 x 480 on the software rasteriser, each opened on a client
// logged in through the local peer; one benchmark per window, each a frame with the window open
// (main-thread CPU time and wall time):
//   BM_ChatWindow100Lines    the chat window over 100 lines of world chat, as the HUD keeps them;
//   BM_RankingList50Rows     the ranking list: the peer's first page of ten, four more handed over;
//   BM_Bag100Goods           the storage bag with 100 goods the peer put there;
//   BM_TaskList30Entries     the task list with the 30 tasks the peer gave.
// The world is the demo world with those records added.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "bench/support/Brief.h"
#include "bench/support/DemoClient.h"
#include "bench/support/FailedRun.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/Value.h"
#include "protocol/ValueList.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskTrackerWindow.h"
#include "ui/WindowTable.h"
#include "windows/bag/BagWindow.h"
#include "windows/widgets/EquipSpr.h"
#include "windows/pages/RankingListWindow.h"
#include "windows/pops/ChatWindow.h"
#include "windows/pops/HudPopupController.h"

namespace benchdemo {

constexpr int RankingRows = 50;
constexpr int StoredGoods = 100;
constexpr int Tasks = 30;
constexpr int ChatLines = 100;

nlohmann::json Zeros(size_t n) {
    nlohmann::json out = nlohmann::json::array();
    for (size_t i = 0; i < n; ++i) out.push_back({{"i32", 0}});
    return out;
}

// The demo world with the hero at level 30, 30 tasks and 100 goods in the storage bag (positions from
// 2000, the scenario's own goods). The peer answers the ranking's request with its first page of ten.
std::string BenchWorld() {
    std::ifstream in(DEMO_WORLD_SCENARIO);
    nlohmann::json world = nlohmann::json::parse(in);
    // The ranking list opens from level 30 on.
    for (auto& push : world["pushes"])
        for (auto& message : push["messages"])
            if (message.value("world", "") == "own") message["level"] = 30;
    // The tasks and goods go with the push that brings the world's own tasks on entry.
    auto holdsTasks = [](const nlohmann::json& push) {
        for (const auto& message : push["messages"])
            if (message.value("opcode", "") == "0x3F12") return true;
        return false;
    };
    auto& pushes = world["pushes"];
    const auto withTasks = std::find_if(pushes.begin(), pushes.end(), holdsTasks);
    if (withTasks == pushes.end()) return world.dump();  // no task to copy: the task list's run says so
    auto& first = (*withTasks)["messages"];
    nlohmann::json task;
    for (const auto& message : first)
        if (message.value("opcode", "") == "0x3F12" && task.is_null()) task = message;
    nlohmann::json kept = nlohmann::json::array();
    for (const auto& message : first)
        if (message.value("opcode", "") != "0x3F12") kept.push_back(message);
    first = kept;
    const char* places[] = {"the mill", "the old halls", "the bridge", "the orchard", "the well"};
    for (int i = 0; i < Tasks; ++i) {
        nlohmann::json t = task;
        t["fields"][0] = {{"i32", 100 + i}};
        t["fields"][4] = {{"i16", i % 2}};
        t["fields"][7] = {{"text", "Errand " + std::to_string(i + 1) + ": the letters of " + places[i % 5]}};
        t["fields"][8] = {{"text", "Take the sealed letter to <a href=\":event_walk_12_6\">the Elder</a> by " + std::string(places[i % 5]) +
                                       " and bring back his answer before nightfall"}};
        first.push_back(t);
    }
    std::vector<int32_t> goods;
    for (const auto& entry : world["goods"]) goods.push_back(entry.at("id").get<int32_t>());
    for (int i = 0; i < StoredGoods && !goods.empty(); ++i) {
        nlohmann::json fields = Zeros(47);
        fields[0] = {{"i32", 2000 + i}};
        fields[1] = {{"i32", goods[static_cast<size_t>(i) % goods.size()]}};
        first.push_back({{"opcode", "0x3F06"}, {"fields", fields}});
    }
    return world.dump();
}

namespace {

// A further page of ten rows of category 100, as the page's parser leaves it.
std::shared_ptr<ValueList> RankingPage(int32_t page) {
    const char* names[] = {"Aldric", "Brenna", "Corin", "Dagny", "Elric", "Fiona", "Garth", "Hilde", "Ivo", "Jorunn"};
    auto list = std::make_shared<ValueList>();
    for (int i = 0; i < 10; ++i) {
        const int place = page * 10 + i;
        auto row = std::make_shared<KeyedTable>();
        row->Set(PayloadKey::List3B51A, Value::Int32(100));
        row->Set(PayloadKey::List3B51B, Value::Int32(page));
        row->Set(PayloadKey::List3B51Text1, Value::Text(std::string(names[i]) + " the " + std::to_string(place + 1) + "th"));
        row->Set(PayloadKey::List3B51Value1, Value::Int32(100 + place % 3));
        row->Set(PayloadKey::List3B51Value2, Value::Int32(place % 2 ? 3 : 0));
        row->Set(PayloadKey::List3B51Value3, Value::Int32(98000 - 731 * place));
        row->Set(PayloadKey::List3B51Value4, Value::Int32(0));
        row->Set(PayloadKey::List3B51Text2, Value::Text(""));
        row->Set(PayloadKey::List3B51Value5, Value::Int32(0));
        list->Add(Value::Table(row));
    }
    return list;
}

// A client on the map with the peer's tasks and goods in.
Client* MapClient(benchmark::State& state, std::optional<Client>& built) {
    if (!ClientOnTheMap(built, [&](const char* why) { Fail(state, why); })) return nullptr;
    Client& client = *built;
    client.RunUntil([&] { return client.scene.tasks && client.scene.tasks->tasks.Size() >= Tasks; });
    for (int i = 0; i < 30; ++i) client.Frame(1.0 / 60);
    return &client;
}

// Opens window `id` the way the manager's opener does; real-time frames until it is up, then a second
// of frames for it to fill and settle.
template <typename Behaviour>
Behaviour* OpenWindow(Client& client, int id, const std::function<void()>& open) {
    open();
    client.RunUntil([&] { return client.scene.manager->WindowExists(id); });
    for (int i = 0; i < 60; ++i) client.Frame(1.0 / 60);
    auto object = client.scene.manager->WindowExists(id) ? client.scene.manager->WindowObject(id) : nullptr;
    auto behaviour = object ? object->GetComponent<Behaviour>() : engine::Ref<Behaviour>();
    return behaviour.get();
}

void ByOpener(Client& client, int id) {
    client.scene.manager->LoadWindow(std::string(Window(id).name), client.scene.manager->OpenerFor(id), {});
}

void Measure(benchmark::State& state, Client& client) {
    for (auto _ : state) client.Frame(1.0 / 60);
}

void BM_ChatWindow100Lines(benchmark::State& state) {
    std::optional<Client> built;
    Client* client = MapClient(state, built);
    if (!client) return;
    auto hud = client->scene.uiRoot->GetComponentInChildren<HudPopupController>(true);
    if (!hud) return Fail(state, "no HUD pop-ups");
    const char* says[] = {"anyone for the wolf hunt by the mill?", "selling a Ranger Bow, cheap, whisper me",
                          "the elder's errand is bugged? no, you need the letter first", "lfg old halls, need a healer",
                          "thanks for the draught!"};
    for (int i = 0; i < ChatLines; ++i) {
        auto line = std::make_shared<KeyedTable>();
        line->Set(PayloadKey::Name, Value::Text("Walker " + std::to_string(i % 17)));
        line->Set(PayloadKey::Text, Value::Text(says[i % 5]));
        hud->HandleCommand(1, line);
    }
    auto chat = OpenWindow<ChatWindow>(*client, 12, [&] { client->scene.manager->OnMessage(0x0C00); });
    if (!chat) return Fail(state, "the chat window did not open");
    Measure(state, *client);
    state.counters["history"] = static_cast<double>(hud->HistoryTexts.size());
    state.counters["lines_shown"] = static_cast<double>(chat->Lines.size());
}
BENCHMARK(BM_ChatWindow100Lines)->Unit(benchmark::kMillisecond)->Iterations(BriefOr(300, 20));

void BM_RankingList50Rows(benchmark::State& state) {
    std::optional<Client> built;
    Client* client = MapClient(state, built);
    if (!client) return;
    auto list = OpenWindow<RankingListWindow>(*client, 8, [&] { client->scene.manager->OnMessage(0x0800); });
    if (!list) return Fail(state, "the ranking list did not open");
    client->RunUntil([&] { return list->LastFullPage == 0; });
    // The further pages, each as the interface queue hands one over when the list was scrolled to its end.
    for (int page = 1; page < RankingRows / 10; ++page) {
        list->OnRankingPage(RankingPage(page));
        for (int i = 0; i < 3; ++i) client->Frame(1.0 / 60);
    }
    for (int i = 0; i < 30; ++i) client->Frame(1.0 / 60);
    Measure(state, *client);
    state.counters["rows"] = static_cast<double>(list->ListRoot ? list->ListRoot->transform()->childCount() : 0);
    state.counters["last_page"] = list->LastFullPage;
}
BENCHMARK(BM_RankingList50Rows)->Unit(benchmark::kMillisecond)->Iterations(BriefOr(300, 20));

void BM_Bag100Goods(benchmark::State& state) {
    std::optional<Client> built;
    Client* client = MapClient(state, built);
    if (!client) return;
    auto bag = OpenWindow<BagWindow>(*client, 15, [&] { ByOpener(*client, 15); });
    if (!bag) return Fail(state, "the storage bag did not open");
    Measure(state, *client);
    int filled = 0;
    for (auto& cell : bag->LiveCells) filled += cell && cell->Record ? 1 : 0;
    state.counters["goods_shown"] = filled;
    state.counters["capacity"] = bag->Capacity;
}
BENCHMARK(BM_Bag100Goods)->Unit(benchmark::kMillisecond)->Iterations(BriefOr(300, 20));

void BM_TaskList30Entries(benchmark::State& state) {
    std::optional<Client> built;
    Client* client = MapClient(state, built);
    if (!client) return;
    auto tracker = OpenWindow<TaskTrackerWindow>(*client, 43, [&] { ByOpener(*client, 43); });
    if (!tracker) return Fail(state, "the task list did not open");
    Measure(state, *client);
    state.counters["tasks"] = static_cast<double>(client->scene.tasks->tasks.Size());
    state.counters["rows"] = tracker->RowCount();
}
BENCHMARK(BM_TaskList30Entries)->Unit(benchmark::kMillisecond)->Iterations(BriefOr(300, 20));

}  // namespace
}  // namespace benchdemo
