/*
 * Runs a live MainUiManager under test and records what it handles and what it sends to its
 * windows and the platform bridge. A test queues an envelope or shows a window through
 * Manager2Test, lets frames pass, then reads the manager's posted kinds, a Recorder's calls or the
 * bridge's counters. Recorder and BridgeStandIn are reached by message name, so an operation
 * missing from their tables leaves no trace. The base fixture's manager has to be gone before the
 * real one is added and wired.
 */
#pragma once
// The part-1 manager fixture with the real manager in place of its spy (the teardown roads run), a
// recording behaviour that windows carry in tests, a stand-in platform bridge and a flow that connects
// to the local peer again when asked.
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/NetMessageReceiver.h"
#include "platform/engine/MessageTable.h"
#include "scene/SceneController.h"
#include "tests/ui_manager/ManagerFixture.h"
#include "protocol/IntegerTable.h"
#include "ui/WindowCommand.h"
#include <utility>
#include <algorithm>

namespace ui2test {

class RealManager : public MainUiManager {
public:
    static void DescribeMessages(engine::MessageTable& table) { MainUiManager::DescribeMessages(table); }
    // Every handled kind in order, repeats included. It is not cleared between steps, so a test
    // that cares about one step looks at the last entry or clears the list first.
    std::vector<int32_t> posted;
    bool Posted(int32_t kind) const { return std::find(posted.begin(), posted.end(), kind) != posted.end(); }

protected:
    void HandleLocalMessage(const MessageEnvelope& envelope) override {
        // Noted before the base class acts, so a kind is listed even if the manager does nothing
        // with it.
        posted.push_back(envelope.Kind);
        MainUiManager::HandleLocalMessage(envelope);
    }
};

// Records the by-name operations a window receives, as "Name(argument)".
inline constexpr const char* kTextOps[] = {"ApplyText3", "AddRecord", "BuildRowsA", "BuildRowsB", "BuildRowsC", "BuildRows",
                                           "OnIconReady", "OnIconReadyB", "OnRowIconReady", "OnIconReadyGridPanels",
                                           "ApplyFlagsText", "Show", "OpenTabIfText"};
// The lists are split by the type of the argument, and a name's position selects its handler. A
// new operation needs only an entry in the list that matches its argument.
inline constexpr const char* kIntOps[] = {"OpenBagTab", "BuildItemIcons", "ShowCode", "ShowActionCode", "RefreshForPosition"};
inline constexpr const char* kCommandOps[] = {"ApplyText", "ApplyModeText", "ApplyDetailText", "BuildItemRows", "Open"};
inline constexpr const char* kPlainOps[] = {"RebuildView", "PlayOpenTween", "RebuildNpcOptions", "OnShortcutIconReady"};

class Recorder : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table) {
        engine::MonoBehaviour::DescribeMessages(table);
        // The index sequences take their length from the lists, so the table grows with them.
        AddAll(table, std::make_index_sequence<std::size(kTextOps)>{}, std::make_index_sequence<std::size(kIntOps)>{},
               std::make_index_sequence<std::size(kCommandOps)>{}, std::make_index_sequence<std::size(kPlainOps)>{});
        table.Add("ApplyResourceCode", &Recorder::Table);
    }
    std::vector<std::string> calls;

    template <size_t N>
    void Text(std::string text) { calls.push_back(std::string(kTextOps[N]) + "(" + text + ")"); }
    // The index picks the name at compile time: the handler for index 0 called with 3 records
    // "OpenBagTab(3)".
    template <size_t N>
    void Int(int32_t value) { calls.push_back(std::string(kIntOps[N]) + "(" + std::to_string(value) + ")"); }
    template <size_t N>
    void Command(std::shared_ptr<WindowCommand> c) {
        // Sub code 2, text "x" and mode 1 sent to the first name give "ApplyText(2,x,1)". A null
        // command gives "ApplyText()", so it can be told from one with empty fields, which is
        // "ApplyText(0,,0)".
        calls.push_back(std::string(kCommandOps[N]) + "(" +
                        (c ? std::to_string(c->subCode) + "," + c->text + "," + std::to_string(c->mode) : std::string()) + ")");
    }
    template <size_t N>
    void Plain() { calls.push_back(std::string(kPlainOps[N]) + "()"); }
    // Only the arrival is recorded, without the table's content and without parentheses, so
    // compare with the bare name.
    void Table(std::shared_ptr<IntegerTable>) { calls.push_back("ApplyResourceCode"); }

private:
    // The four sequences serve only to deduce the indices. Each handler is a separate template
    // instance whose address needs a constant index, so a fold adds the rows where a loop at run
    // time could not.
    template <size_t... T, size_t... I, size_t... C, size_t... P>
    static void AddAll(engine::MessageTable& table, std::index_sequence<T...>, std::index_sequence<I...>, std::index_sequence<C...>,
                       std::index_sequence<P...>) {
        (table.Add(kTextOps[T], &Recorder::Text<T>), ...);
        (table.Add(kIntOps[I], &Recorder::Int<I>), ...);
        (table.Add(kCommandOps[C], &Recorder::Command<C>), ...);
        (table.Add(kPlainOps[P], &Recorder::Plain<P>), ...);
    }
};

// The platform bridge: answers a re-check with the preset verdict and counts the relogins.
class BridgeStandIn : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table) {
        engine::MonoBehaviour::DescribeMessages(table);
        table.Add("ConnectAgain", &BridgeStandIn::ConnectAgain);
        table.Add("Relogin", &BridgeStandIn::Relogin);
    }
    // Set this before the re-check is triggered, since the answer is sent from inside
    // ConnectAgain.
    bool verdict = true;
    int rechecks = 0;
    int relogins = 0;
    void ConnectAgain() {
        ++rechecks;
        // The answer goes out in the same call, with no frame between question and verdict.
        // Without a UI root the re-check is still counted but nobody is answered.
        if (GameGlobals::UiRoot) GameGlobals::UiRoot->SendMessage(MainUiManager::RecheckResultMessage, verdict);
    }
    void Relogin() { ++relogins; }
};

}  // namespace ui2test

namespace ui2test {

class Manager2Test : public uitest::ManagerTest {
protected:
    Manager2Test() {
        // The Step lets the destruction take effect, so the old manager is gone before the real
        // one joins the root.
        engine::Object::Destroy(manager);
        Step();
        real = root->AddComponent<RealManager>();
        WireManagerRoots(*real, roots, frame, flow, closeButton);
        auto bridgeObject = engine::GameObject::Create(std::string(MainUiManager::BridgeObjectName));
        bridge = bridgeObject->AddComponent<BridgeStandIn>();
        Step();
    }

    void Queue2(int32_t kind, EnvelopeData data = {}) { real->EnqueueMessage(std::make_shared<MessageEnvelope>(kind, std::move(data))); }
    // Looks before each step, so a window that is already open costs no frame. The last look comes
    // after the loop and catches a window that opens in the final frame.
    bool Open2(int id, int frames = 10) {
        for (int i = 0; i < frames && !real->WindowExists(id); ++i) Step();
        return real->WindowExists(id);
    }
    // A window in its slot (through its own opener) carrying a recorder; windows shown before stay.
    Recorder* Show(int id) {
        // The flag stays off after this call, so later loads in the same test also leave the open
        // windows alone.
        real->CloseBeforeLoad = false;
        // Windows 77 and 78 are opened with a text as their data; the others get an empty value.
        EnvelopeData extra = (id == 77 || id == 78) ? EnvelopeData(Value::Text("shown")) : EnvelopeData();
        real->LoadWindow(std::string(Window(id).name), real->OpenerFor(id), extra);
        // The result is null if the window has not opened within 10 frames, so check it before
        // use.
        if (!Open2(id)) return nullptr;
        return real->WindowObject(id)->AddComponent<Recorder>().get();
    }
    std::vector<int> OpenWindows() const {
        std::vector<int> ids;
        // Slot ids start at 1 and end at SlotCount - 1, so the list comes out in ascending order.
        for (int id = 1; id < window_ids::SlotCount; ++id)
            if (real->WindowExists(id)) ids.push_back(id);
        return ids;
    }

    engine::Ref<RealManager> real;
    engine::Ref<BridgeStandIn> bridge;
};

}  // namespace ui2test
