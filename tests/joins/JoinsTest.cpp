// The assembled client checks its own joins: every hook one part declares for another is filled once the
// hero is on the map and each window has opened once; every behaviour registered for layouts is placed;
// every message sent by name has a receiver; every handled event or queue kind has a sender. What may
// stay open is on the allow-list (tests/joins/allowed.txt) with its reason; the planted gaps show that
// each check fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>

#include "core/GameGlobals.h"
#include "platform/base/Hook.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterPlayer.h"
#include "tests/joins/JoinsScan.h"
#include "tests/support/e2e/SceneOnPeer.h"
#include "ui/MainUiManager.h"
#include "ui/WindowTable.h"
#include "windows/pops/HudPopupController.h"
#include "windows/registry/WindowLayouts.h"
#include "windows/target/PlayerInspectWindow.h"
#include "windows/target/TargetPanel.h"

namespace {

namespace fs = std::filesystem;

const joins::AllowList& Allowed() {
    static const joins::AllowList list = joins::ReadAllowList(ALLOW_LIST);
    return list;
}

void Report(const char* what, const joins::Findings& findings) {
    for (const auto& s : findings.stale)
        std::cout << "[joins] stale allowance, joined now: " << s << "\n";
    std::cout << "[joins] " << what << ": " << findings.gaps.size() << " gap(s) not allowed, " << findings.stale.size()
              << " stale allowance(s)\n";
}

void ExpectNoGaps(const joins::Findings& findings) {
    for (const auto& gap : findings.gaps) ADD_FAILURE() << gap;
}

// Every listed hook by owner.name; one empty instance makes the name empty.
std::map<std::string, bool> ListedHooks() {
    std::map<std::string, bool> out;
    for (const auto& h : base::HookRegistry::Snapshot()) {
        const std::string key = std::string(h.owner) + "." + std::string(h.name);
        auto [it, added] = out.emplace(key, h.filled);
        if (!added) it->second = it->second && h.filled;
    }
    return out;
}

const std::vector<joins::SourceText>& Sources() {
    static const std::vector<joins::SourceText> sources = joins::ClientSources(SOURCE_ROOT);
    return sources;
}
const joins::SourceFacts& Facts() {
    static const joins::SourceFacts facts = joins::Scan(Sources());
    return facts;
}
const joins::LayoutFacts& Layouts() {
    static const joins::LayoutFacts layouts = joins::ScanLayouts(fs::path(SOURCE_ROOT) / "assets" / "layouts");
    return layouts;
}

std::set<std::string> PlacedBehaviours(const joins::SourceFacts& facts) {
    std::set<std::string> placed = facts.placedBehaviours;
    placed.insert(Layouts().placedBehaviours.begin(), Layouts().placedBehaviours.end());
    return placed;
}
joins::Places SentMessages(const joins::SourceFacts& facts) {
    joins::Places sent = facts.sentMessages;
    for (const auto& [name, places] : Layouts().sentMessages)
        sent[name].insert(sent[name].end(), places.begin(), places.end());
    return sent;
}

joins::Findings BehaviourFindings(const joins::SourceFacts& facts) {
    RegisterWindowLayouts();
    return joins::CheckBehaviours(UILayoutRegistry::BehaviourNames(), PlacedBehaviours(facts), Allowed());
}
joins::Findings MessageFindings(const joins::SourceFacts& facts) {
    return joins::CheckMessages(SentMessages(facts), facts.receivedMessages, Allowed());
}
std::set<std::string> LayoutNames() {
    std::set<std::string> names;
    for (const auto& [name, places] : Layouts().sentMessages) names.insert(name);
    return names;
}
joins::Findings ReceiverFindings(const joins::SourceFacts& facts) {
    return joins::CheckReceivers(facts, LayoutNames(), Allowed());
}
joins::Findings KindFindings(const joins::SourceFacts& facts) {
    return joins::CheckKinds(facts, Allowed());
}
joins::Findings KeyFindings(const joins::SourceFacts& facts) { return joins::CheckKeys(facts.literalKeys, Allowed()); }
joins::Findings KeyReadFindings(const joins::SourceFacts& facts) { return joins::CheckKeyReads(facts, Allowed()); }
joins::Findings KindKeyFindings(const joins::SourceFacts& facts) { return joins::CheckKindKeys(facts, Allowed()); }

// The client's scene as the executable builds it, against the local peer with the demo world.
class Joins : public e2e::SceneOnPeer {
protected:
    Joins() : Joins(false) {}
    // With pictures, every frame draws offscreen.
    explicit Joins(bool pictures) : SceneOnPeer({.pictures = pictures, .screens = JOINS_SCREENSHOT_DIR, .framesBeforeShot = 3}) {}

    bool FramesUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) {
            base::SleepMs(2);
            Step();
        }
        return done();
    }

    // Logs in as a person does and enters the map.
    void EnterTheMap() {
        ASSERT_NO_FATAL_FAILURE(SceneOnPeer::EnterTheMap({.boardFrames = 5}));
        Frames(30);
    }
    // Opens each window of the table once through the manager's own opener, lists the hooks while it
    // stands (a window's hooks go with it) and closes it again as the manager closes it. A window the
    // opener alone cannot open (it wants its server data) is built from its layout under the window
    // root, so that its hooks are listed all the same.
    void EnterTheMapAndOpenEachWindow() {
        ASSERT_NO_FATAL_FAILURE(EnterTheMap());
        Note();
        for (int id = 1; id < window_ids::SlotCount; ++id) {
            const WindowInfo& info = Window(id);
            if (info.id != id || info.name.empty() || info.parent == WindowParent::None) continue;
            if (Stands(id)) continue;
            // The system menu's pages go into the system menu's window.
            const bool inMenu = info.parent == WindowParent::SystemMenu && id != 11;
            if (inMenu) OpenAndWait(11);
            // Its start runs at the next frame; the hooks it fills are looked at after that.
            if (OpenAndWait(id)) {
                opened.push_back(id);
                Frames(3);
                Note();
            } else if (auto window = BuildLayout(id)) {
                built.push_back(id);
                Frames(3);
                Note();
                engine::Object::Destroy(window);
            } else {
                unopened.push_back(id);
            }
            Close(id);
            if (inMenu) Close(11);
            Frames(2);
        }
        Note();
        std::cout << "[joins] windows opened: " << opened.size() << "; built from their layouts:";
        for (int id : built) std::cout << " " << id;
        std::cout << "\n";
    }

    // A hook is filled when, at some moment on the way, every instance of it was.
    void Note() {
        for (const auto& [name, filled] : ListedHooks()) seen[name] = seen[name] || filled;
    }
    // A window stands when its slot holds it; the toast stack keeps its entries apart.
    bool Stands(int id) const {
        return id == 30 ? !scene.manager->StackEntries.empty() : scene.manager->WindowExists(id);
    }
    bool OpenAndWait(int id) {
        if (Stands(id)) return true;
        scene.manager->LoadWindow(std::string(Window(id).name), scene.manager->OpenerFor(id), {});
        return FramesUntil([&] { return Stands(id); }, 90);
    }
    engine::Ref<engine::GameObject> BuildLayout(int id) {
        const auto file = fs::path(SOURCE_ROOT) / "assets" / "layouts" / (std::string(Window(id).name) + ".json");
        std::ifstream in(file);
        if (!in) return {};
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        // Built from its file as the packer packs it: instances expanded from the layouts beside it.
        const auto expanded = uilayout::ExpandInstances(text.str(), file.filename().string(),
                                                        uilayout::FolderSource(file.parent_path()), &error);
        auto layout = expanded ? UILayout::Parse(*expanded, file.filename().string(), &error) : nullptr;
        auto window = layout ? layout->Build(&error) : engine::Ref<engine::GameObject>();
        if (!window) {
            ADD_FAILURE() << "window " << id << ": " << error;
            return {};
        }
        if (scene.manager->WindowRoot) window->transform()->SetParent(scene.manager->WindowRoot->transform(), false);
        return window;
    }
    void Close(int id) {
        if (scene.manager->CurrentWindowId == id) scene.manager->CloseCurrentWindow(true);
        for (int i = 0; i < 8 && Stands(id); ++i) scene.manager->DestroyWindow(id, true);
        // The flag-only panels beside the current window go by their own events only.
        if (auto object = scene.manager->WindowObject(id)) engine::Object::Destroy(object);
    }

    std::map<std::string, bool> seen;  // every hook listed on the way, filled only where each instance was
    std::vector<int> opened;
    std::vector<int> built;
    std::vector<int> unopened;
};

// The source checks build the layouts' registry, which wants an engine.
class JoinsSources : public engine::testing::EngineTest {};

TEST(JoinsAllowList, EveryEntryNamesItsKindAndReason) {
    for (const auto& error : Allowed().errors) ADD_FAILURE() << error;
    EXPECT_FALSE(Allowed().entries.empty());
}

TEST_F(Joins, EveryHookIsFilledOnTheMap) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMapAndOpenEachWindow());
    for (int id : unopened) ADD_FAILURE() << "window " << id << " (" << Window(id).name << ") neither opens nor builds";
    const auto findings = joins::CheckHooks(seen, Allowed());
    Report("hooks", findings);
    ExpectNoGaps(findings);
}

// No window family includes another family's headers, but for the links still listed (each with why).
TEST_F(JoinsSources, NoFamilyIncludesAnotherFamilysHeaders) {
    const joins::KnownLinks known = joins::ReadKnownLinks(FAMILY_LINKS);
    for (const auto& error : known.errors) ADD_FAILURE() << error;
    const joins::Findings findings = joins::CheckFamilyIncludes(joins::FamilyIncludes(Sources()), known);
    Report("family includes", findings);
    ExpectNoGaps(findings);
    for (const auto& stale : findings.stale) ADD_FAILURE() << "gone, take it off tests/joins/family_links.txt: " << stale;
}

TEST_F(JoinsSources, EveryLayoutBehaviourIsPlaced) {
    const auto findings = BehaviourFindings(Facts());
    Report("behaviours", findings);
    ExpectNoGaps(findings);
}

TEST_F(JoinsSources, EveryMessageSentByNameHasAReceiver) {
    const auto findings = MessageFindings(Facts());
    Report("messages", findings);
    ExpectNoGaps(findings);
}

TEST_F(JoinsSources, EveryReceiverHasASender) {
    const auto findings = ReceiverFindings(Facts());
    Report("receivers", findings);
    ExpectNoGaps(findings);
}

TEST_F(JoinsSources, EveryHandledKindHasASender) {
    const auto findings = KindFindings(Facts());
    Report("events", findings);
    ExpectNoGaps(findings);
}

// The demo world speaks to the hero on the map: other players' chat, an announcement and value notices
// reach the message lines, another player's request the target panel, the peer's answer about a player
// the inspect window, and the elder's commands open their windows.
class JoinsDemoWorld : public Joins {
protected:
    JoinsDemoWorld() : Joins(true) {}
};

TEST_F(JoinsDemoWorld, ReachesItsWindowsOnTheMap) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    auto popups = scene.manager->HudPopupsObject->GetComponent<HudPopupController>();
    ASSERT_TRUE(popups);
    const auto said = [&](const std::string& text) {
        return std::any_of(popups->HistoryTexts.begin(), popups->HistoryTexts.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(RunUntil([&] { return said("Meet me by the well"); })) << "a chat line from another player";
    EXPECT_TRUE(said("Anyone for the fair tonight?"));
    Screenshot("demo_1_chat");
    EXPECT_TRUE(RunUntil([&] { return said("The meadow fair opens at dusk"); })) << "the announcement";
    Screenshot("demo_2_announcement");
    EXPECT_TRUE(RunUntil([&] {
        auto player = session_view::Player();
        return player && player->CurrencyA.Get() == 1250;
    })) << "the value notice's new value";
    auto target = scene.manager->TargetPanelObject ? scene.manager->TargetPanelObject->GetComponent<TargetPanel>()
                                                   : engine::Ref<TargetPanel>();
    ASSERT_TRUE(target) << "the target panel";
    // The player menu's inspect asks the peer about Aldo; the answer fills the inspect window.
    scene.manager->TargetPanelObject->SendMessage("OpenInspectWindow", std::string("Aldo"));
    ASSERT_TRUE(RunUntil([&] { return game.CountRequests(0x3290) > 0; })) << "the inspect request";
    ASSERT_TRUE(target->InspectWindow) << "the inspect window";
    EXPECT_TRUE(RunUntil([&] { return target->InspectWindow->NameLabel && target->InspectWindow->NameLabel->text() == "Aldo"; }))
        << "the inspect data of the peer's answer";
    Frames(30);
    Screenshot("demo_4_inspect");
    target->CloseInspectWindow();
    // Talking on with the elder (the request the dialogue's action sends): the second talk opens the
    // function menu, the next three the windows the server's commands open (39, 42, 78).
    const std::pair<size_t, int> talks[] = {{2, 16}, {3, 39}, {4, 42}, {5, 78}};
    const auto talk = [] {
        if (auto session = GameGlobals::Session.Get()) session->SendIdTextRequest(20, "");
    };
    talk();
    for (const auto& [count, window] : talks) {
        // The new-player guide (window 55) keeps other windows out while it is shown; a person skips it.
        if (scene.manager->WindowExists(55)) scene.manager->DestroyWindow(55, true);
        talk();
        ASSERT_TRUE(RunUntil([&, count = count] { return game.CountRequests(0x3400) >= count; }));
        EXPECT_TRUE(RunUntil([&, window = window] { return scene.manager->WindowExists(window); })) << "window " << window;
        Frames(20);
        Screenshot("demo_5_window_" + std::to_string(window));
    }
}

TEST_F(JoinsSources, EveryPayloadKeyComesFromTheKeyList) {
    const auto findings = KeyFindings(Facts());
    Report("payload keys", findings);
    ExpectNoGaps(findings);
}

TEST_F(JoinsSources, EveryPayloadKeyReadIsWritten) {
    const auto findings = KeyReadFindings(Facts());
    Report("payload keys read", findings);
    ExpectNoGaps(findings);
}

TEST_F(JoinsSources, EachKindsHandlerReadsTheKeysItsWritersWrite) {
    const auto findings = KindKeyFindings(Facts());
    Report("payload keys by kind", findings);
    ExpectNoGaps(findings);
    EXPECT_GE(Facts().keysReadByKind.size(), 15u) << "the handlers whose reads the check follows";
}

// Allowances for gaps that are joined now: each such line comes off the list.
TEST_F(Joins, NoStaleAllowances) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMapAndOpenEachWindow());
    for (const auto& findings : {joins::CheckHooks(seen, Allowed()), BehaviourFindings(Facts()),
                                 MessageFindings(Facts()), ReceiverFindings(Facts()), KindFindings(Facts()), KeyFindings(Facts()),
                                 KeyReadFindings(Facts()), KindKeyFindings(Facts())})
        for (const auto& stale : findings.stale) ADD_FAILURE() << "no longer needed: " << stale;
}

// ---- Planted gaps: each kind of gap, put into the client's own facts, fails its check.

class PlantedBehaviour : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table) { MonoBehaviour::DescribeMessages(table); }
};

struct PlantedSeams {
    static constexpr const char* HookOwner = "PlantedSeams";
    CELLREALM_HOOK(Unset, std::function<void()>);
    CELLREALM_HOOK(Set, std::function<void()>);
};
struct PlantedCopies {
    static constexpr const char* HookOwner = "PlantedCopies";
    CELLREALM_HOOK(Callback, std::function<void()>);
};

TEST(JoinsPlanted, AnUnsetHookFails) {
    const size_t before = joins::CheckHooks(ListedHooks(), Allowed()).gaps.size();
    std::vector<std::string> gaps;
    {
        PlantedSeams planted;
        planted.Set = [] {};
        gaps = joins::CheckHooks(ListedHooks(), Allowed()).gaps;
    }
    ASSERT_EQ(gaps.size(), before + 1);
    EXPECT_NE(std::find(gaps.begin(), gaps.end(), "hook PlantedSeams.Unset is empty"), gaps.end());
    EXPECT_EQ(joins::CheckHooks(ListedHooks(), Allowed()).gaps.size(), before) << "a hook leaves the list with its owner";
}

TEST(JoinsPlanted, OneEmptyInstanceKeepsTheHookEmpty) {
    PlantedCopies original;
    PlantedCopies copy = original;
    copy.Callback = [] {};
    const auto hooks = ListedHooks();
    ASSERT_TRUE(hooks.count("PlantedCopies.Callback"));
    EXPECT_FALSE(hooks.at("PlantedCopies.Callback")) << "one empty instance keeps the name empty";
}

TEST_F(JoinsSources, APlantedUnplacedBehaviourFails) {
    RegisterWindowLayouts();
    UILayoutRegistry::AddBehaviour<PlantedBehaviour>("PlantedBehaviour");
    const auto findings = joins::CheckBehaviours(UILayoutRegistry::BehaviourNames(), PlacedBehaviours(Facts()), Allowed());
    UILayoutRegistry::RemoveBehaviour("PlantedBehaviour");
    const size_t before = BehaviourFindings(Facts()).gaps.size();
    ASSERT_EQ(findings.gaps.size(), before + 1);
    EXPECT_TRUE(std::any_of(findings.gaps.begin(), findings.gaps.end(),
                            [](const std::string& gap) { return gap.rfind("behaviour PlantedBehaviour ", 0) == 0; }));
}

// Assigning copies the value only: an empty hook handed on stays empty, whatever form the assignment takes.
TEST(JoinsPlanted, AnEmptyHookAssignedStaysEmpty) {
    PlantedCopies empty, target;
    target.Callback = [] {};
    target = empty;
    EXPECT_FALSE(target.Callback);
    target.Callback = [] {};
    target.Callback = empty.Callback;
    EXPECT_FALSE(target.Callback);
    target.Callback = [] {};
    target = PlantedCopies{};
    EXPECT_FALSE(target.Callback);
    target.Callback = [] {};
    target.Callback = {};
    EXPECT_FALSE(target.Callback);
    int calls = 0;
    empty.Callback = [&calls] { ++calls; };
    target.Callback = std::move(empty.Callback);
    ASSERT_TRUE(target.Callback);
    target.Callback();
    EXPECT_EQ(calls, 1);
}

// A planted source beside the client's: each line opens one gap of its kind.
struct PlantedSource {
    const char* kind;
    const char* text;
    const char* gap;
};

TEST(JoinsPlanted, AMessageNobodyReceivesAKindNobodySendsAndAKeyWrittenApartFail) {
    const PlantedSource cases[] = {
        {"message", "void F(engine::GameObject& g) { g.SendMessage(\"PlantedNobodyReceives\"); }",
         "message PlantedNobodyReceives"},
        {"message", "constexpr std::string_view PlantedName = \"PlantedByConstant\";\nvoid F(C& c) { c.Invoke(PlantedName, 1.0f); }",
         "message PlantedByConstant"},
        {"event", "void H(const MessageEnvelope& envelope) { switch (envelope.Kind) { case 0x7FFE: break; } }",
         "event 0x7FFE"},
        {"event", "constexpr int32_t PlantedKind = 0x7FFD;\nvoid H(const MessageEnvelope& envelope) { switch (envelope.Kind) { case PlantedKind: break; } }",
         "event 0x7FFD"},
        {"key", "void W(KeyedTable& table) { table.Set(PayloadKey::Name, Value::Int32(1)); }\nint R(const KeyedTable& t) { return t.GetInt32(\"nmae\"); }",
         "key planted.cpp:nmae"},
    };
    const auto check = [](const std::string& kind, const joins::SourceFacts& facts) {
        return kind == "message" ? MessageFindings(facts) : kind == "key" ? KeyFindings(facts) : KindFindings(facts);
    };
    for (const auto& planted : cases) {
        SCOPED_TRACE(planted.text);
        auto sources = Sources();
        sources.push_back({"planted.cpp", planted.text});
        const auto gaps = check(planted.kind, joins::Scan(sources)).gaps;
        ASSERT_EQ(gaps.size(), check(planted.kind, Facts()).gaps.size() + 1);
        bool found = false;
        for (const auto& gap : gaps) found = found || gap.rfind(planted.gap, 0) == 0;
        EXPECT_TRUE(found);
    }
    // The same kind with a sender is joined: a new envelope, or one given the kind and posted again.
    for (const char* sender : {"void S() { GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(0x7FFE, EnvelopeData())); }",
                               "constexpr int32_t Again = 0x7FFE;\nvoid S(std::shared_ptr<MessageEnvelope> e) { e->Kind = Again; GameGlobals::SendToUi(e); }"}) {
        SCOPED_TRACE(sender);
        auto sources = Sources();
        sources.push_back({"planted.cpp", std::string("void H(const MessageEnvelope& envelope) { switch (envelope.Kind) { case 0x7FFE: break; } }\n") + sender});
        EXPECT_EQ(KindFindings(joins::Scan(sources)).gaps.size(), KindFindings(Facts()).gaps.size());
    }
}

// A window's hooks are listed while it is built, whether or not an opener shows it: a planted window whose
// part leaves its hook empty is a gap while it stands, and leaves the list with it.
class PlantedWindowPart : public engine::MonoBehaviour {
public:
    static constexpr const char* HookOwner = "PlantedWindowPart";
    CELLREALM_HOOK(Seam, std::function<void()>);
    static void DescribeMessages(engine::MessageTable& table) { MonoBehaviour::DescribeMessages(table); }
};

TEST_F(JoinsSources, AHookOfAWindowNoOpenerShowsFails) {
    UILayoutRegistry::AddBehaviour<PlantedWindowPart>("PlantedWindowPart");
    std::string error;
    auto layout = UILayout::Parse(R"({"name": "PlantedWindow", "children": [{"name": "Part",
        "components": [{"behaviour": "PlantedWindowPart"}]}]})", "PlantedWindow.json", &error);
    ASSERT_TRUE(layout) << error;
    const size_t before = joins::CheckHooks(ListedHooks(), Allowed()).gaps.size();
    auto window = layout->Build(&error);
    ASSERT_TRUE(window) << error;
    const auto gaps = joins::CheckHooks(ListedHooks(), Allowed()).gaps;
    engine::Object::DestroyImmediate(window);
    UILayoutRegistry::RemoveBehaviour("PlantedWindowPart");
    ASSERT_EQ(gaps.size(), before + 1);
    EXPECT_NE(std::find(gaps.begin(), gaps.end(), "hook PlantedWindowPart.Seam is empty"), gaps.end());
}

// A name a message table adds that nothing sends, calls or names is a gap; a send, a call where its class
// is named, a layout's button or a name put together from its head joins it. A call of another class's
// member of the same name, where this class is not named, leaves it a gap.
TEST(JoinsPlanted, AReceiverNobodySendsFails) {
    const char* table = "void P::DescribeMessages(engine::MessageTable& table) { table.Add(\"PlantedNobodySends\", &P::PlantedNobodySends); }\n"
                        "void P::PlantedNobodySends() {}\n";
    auto sources = Sources();
    sources.push_back({"planted.cpp", table});
    const auto gaps = ReceiverFindings(joins::Scan(sources)).gaps;
    ASSERT_EQ(gaps.size(), ReceiverFindings(Facts()).gaps.size() + 1);
    EXPECT_TRUE(std::any_of(gaps.begin(), gaps.end(),
                            [](const std::string& gap) { return gap.rfind("receiver P.PlantedNobodySends ", 0) == 0; }));
    auto elsewhere = Sources();
    elsewhere.push_back({"planted.cpp", table});
    elsewhere.push_back({"other/Q.cpp", "void Q::PlantedNobodySends() {}\nvoid Q::Go() { PlantedNobodySends(); }\n"
                                        "void S(Q& q) { q.PlantedNobodySends(); }\n"});
    EXPECT_EQ(ReceiverFindings(joins::Scan(elsewhere)).gaps.size(), gaps.size()) << "a call of Q's member joins P's";
    for (const char* sender : {"void S(engine::GameObject& g) { g.SendMessage(\"PlantedNobodySends\"); }",
                               "void S(P& p) { p.PlantedNobodySends(); }",
                               "void S() { auto f = &P::PlantedNobodySends; }",
                               "void S(Q& q) { q.Name = std::string(\"PlantedNobody\") + \"Sends\"; q.Wire(\"PlantedNobody\" + std::string(\"x\")); }"}) {
        SCOPED_TRACE(sender);
        auto joined = Sources();
        joined.push_back({"planted.cpp", std::string(table) + sender});
        EXPECT_EQ(ReceiverFindings(joins::Scan(joined)).gaps.size(), ReceiverFindings(Facts()).gaps.size());
    }
}

// A call through a member or variable goes to the type the word is declared with, wherever that is: it
// reaches that type's receiver (or its interface's) from a unit that never names it, and no other class's
// receiver of the name, even from a unit that names that class.
TEST(JoinsPlanted, ACallThroughAMemberReachesOnlyItsDeclaredType) {
    const joins::SourceText table{"planted.cpp",
                                  "void P::DescribeMessages(engine::MessageTable& table) { table.Add(\"PlantedThrough\", &P::PlantedThrough); }\n"};
    const auto leftOpen = [](const std::vector<joins::SourceText>& sources) {
        const auto gaps = ReceiverFindings(joins::Scan(sources)).gaps;
        return std::any_of(gaps.begin(), gaps.end(), [](const std::string& gap) { return gap.rfind("receiver P.PlantedThrough ", 0) == 0; });
    };
    ASSERT_TRUE(leftOpen({table}));
    struct Case {
        const char* holder;  // the header that declares the member
        const char* caller;  // a unit that calls through it
        bool open;
    };
    const Case cases[] = {
        // Q's member, called where P is named: the old check took the bare call for P's.
        {"struct PlantedHolder { engine::Ref<Q> PlantedHolderMember; };",
         "void U(PlantedHolder& h, P& p) { h.PlantedHolderMember->PlantedThrough(); }", true},
        // P's interface, called where P is never named: the old check could not follow the member's type.
        {"struct PlantedHolder { engine::Ref<PBase> PlantedHolderMember; };",
         "void U(PlantedHolder& h) { h.PlantedHolderMember->PlantedThrough(); }", false},
        {"struct PlantedHolder { P* PlantedHolderMember = nullptr; };",
         "void U(PlantedHolder* h) { h->PlantedHolderMember->PlantedThrough(); }", false},
        {"", "void U(engine::GameObject& g) { auto plantedFound = g.GetComponent<P>(); plantedFound->PlantedThrough(); }", false},
        {"", "void U(engine::GameObject& g) { auto plantedFound = g.GetComponent<Q>(); plantedFound->PlantedThrough(); }", true},
        // A word of unknown type in the caller's unit is a bare call there: it joins where P is named.
        {"struct PlantedHolder { engine::Ref<Q> PlantedHolderMember; };",
         "void U() { for (auto& PlantedHolderMember : List<P>()) PlantedHolderMember->PlantedThrough(); }", false},
        {"struct PlantedHolder { engine::Ref<Q> PlantedHolderMember; };",
         "void U() { for (auto& PlantedHolderMember : Items()) PlantedHolderMember->PlantedThrough(); }", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caller);
        EXPECT_EQ(leftOpen({table, {"other/PlantedHolder.h", c.holder}, {"caller/U.cpp", c.caller}}), c.open);
    }
}

// A kind counts as sent only where something posts it, to the queue whose handlers take it: a kind that
// stands only in a data table, or is handed to a call that posts nothing, stays a gap, and so does a
// scene kind whose number only the interface's queue receives.
TEST(JoinsPlanted, AKindOnlyNamedOrPostedToTheOtherQueueFails) {
    const struct {
        const char* where;
        const char* text;
        const char* gap;
    } cases[] = {
        {"planted.cpp",
         "void H(const MessageEnvelope& envelope) { switch (envelope.Kind) { case 0x7FFE: break; } }\n"
         "constexpr int32_t kPlantedKinds[] = {0x7FFE, 0x7FFD};\nvoid U() { Use(kPlantedKinds, 0x7FFE); }",
         "event 0x7FFE"},
        {"planted.cpp",
         "constexpr int32_t PlantedShownKind = 0x7FFC;\nvoid H(const MessageEnvelope& envelope) { switch (envelope.Kind) { case PlantedShownKind: break; } }\n"
         "void U() { ShowNotice(PlantedShownKind); }",
         "event 0x7FFC"},
        {"scene/planted.cpp", "void H(const MessageEnvelope& envelope) { switch (envelope.Kind) { case 0x0602: break; } }",
         "event scene:0x0602"},
        {"ui/planted.cpp",
         "struct Row { int32_t kind; int window; };\nconst Row kPlantedRequests[] = {\n    {0x7FFB, 3},\n};\n"
         "const Row* Find(int32_t kind) {\n    for (const Row& r : kPlantedRequests)\n        if (r.kind == kind) return &r;\n    return nullptr;\n}\n"
         "void H(const MessageEnvelope& envelope) { Open(Find(envelope.Kind)); }",
         "event 0x7FFB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto sources = Sources();
        sources.push_back({c.where, c.text});
        const auto gaps = KindFindings(joins::Scan(sources)).gaps;
        EXPECT_EQ(gaps.size(), KindFindings(Facts()).gaps.size() + 1);
        EXPECT_TRUE(std::any_of(gaps.begin(), gaps.end(), [&](const std::string& gap) { return gap.rfind(c.gap, 0) == 0; }));
    }
    // Posted through a helper that posts the kind it is given, or looked up from a table a post takes (rows
    // of a kind, or a plain list of kinds by index).
    for (const char* sender : {"void Open(int32_t id, int32_t kind) {\n    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(kind, EnvelopeData{}, id));\n}\n"
                               "void S() { Open(1, 0x7FFE); }",
                               "struct B { int key; int32_t kind; };\nconstexpr B kPlantedButtons[] = {\n    {1, 0x7FFE},\n};\n"
                               "int32_t Lookup(int key) {\n    for (const B& b : kPlantedButtons)\n        if (b.key == key) return b.kind;\n    return -1;\n}\n"
                               "void S() { GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(Lookup(1), EnvelopeData())); }",
                               "constexpr int32_t kPlantedModes[] = {0x7FFD, -1,\n                                      0x7FFE};\n"
                               "int32_t KindFor(int mode) {\n    if (mode < 0) return -1;\n    return kPlantedModes[mode];\n}\n"
                               "void S(std::shared_ptr<MessageEnvelope> e) { e->Kind = KindFor(2); GameGlobals::SendToUi(e); }"}) {
        SCOPED_TRACE(sender);
        auto sources = Sources();
        sources.push_back({"planted.cpp", std::string("void H(const MessageEnvelope& envelope) { switch (envelope.Kind) { case 0x7FFE: break; } }\n") + sender});
        EXPECT_EQ(KindFindings(joins::Scan(sources)).gaps.size(), KindFindings(Facts()).gaps.size());
    }
}

// The manager's own local events are rows of tables: a row's kind is handled there (a row added with a
// kind nothing posts is a gap), and a kind whose row is taken out is no longer.
TEST(JoinsPlanted, TheLocalEventTablesRowsAreHandledKinds) {
    const struct {
        const char* file;
        std::vector<int32_t> kinds;  // some of its rows
        int32_t removed;
        int32_t kept;
    } tables[] = {
        {"ui/MainUiManagerLoginEvents.cpp", {0x0C02, 0x1300, 0x1408, 0x1603, 0x3302, 0x3305}, 0x1408, 0x1412},
        {"ui/MainUiManagerGameplay.cpp", {0x0001, 0x0103, 0x0C04, 0x1903, 0x3000, 0x3C00}, 0x3000, 0x3505},
    };
    for (const auto& table : tables) {
        const std::string file = table.file;
        SCOPED_TRACE(file);
        const auto handledIn = [&](const joins::SourceFacts& facts, int32_t kind) {
            const auto queue = facts.handled.find("interface");
            if (queue == facts.handled.end()) return false;
            const auto places = queue->second.find(kind);
            return places != queue->second.end() && std::any_of(places->second.begin(), places->second.end(),
                                                                [&](const std::string& p) { return p.rfind(file + ":", 0) == 0; });
        };
        for (int32_t kind : table.kinds) EXPECT_TRUE(handledIn(Facts(), kind)) << joins::KindName(kind);
        // The table's text with one change.
        const auto withTable = [&](const std::function<void(std::string&, size_t row)>& change) {
            auto sources = Sources();
            const auto it = std::find_if(sources.begin(), sources.end(), [&](const joins::SourceText& s) { return s.where == file; });
            EXPECT_NE(it, sources.end());
            if (it == sources.end()) return joins::SourceFacts{};
            const size_t row = it->text.find("\n        {" + joins::KindName(table.removed) + ",");
            EXPECT_NE(row, std::string::npos);
            if (row != std::string::npos) change(it->text, row + 1);
            return joins::Scan(sources);
        };
        const joins::SourceFacts without = withTable([](std::string& text, size_t row) { text.erase(row, text.find('\n', row) + 1 - row); });
        EXPECT_FALSE(handledIn(without, table.removed));
        EXPECT_TRUE(handledIn(without, table.kept));
        const joins::SourceFacts added = withTable([](std::string& text, size_t row) { text.insert(row, "        {0x7FFA, 0, nullptr},\n"); });
        const auto gaps = KindFindings(added).gaps;
        EXPECT_EQ(gaps.size(), KindFindings(Facts()).gaps.size() + 1);
        EXPECT_TRUE(std::any_of(gaps.begin(), gaps.end(), [](const std::string& gap) { return gap.rfind("event 0x7FFA", 0) == 0; }));
    }
}

// The client's sources of these paths, with a planted one beside them.
std::vector<joins::SourceText> SourcesOf(std::initializer_list<const char*> paths, const std::string& planted) {
    std::vector<joins::SourceText> out;
    for (const auto& source : Sources())
        for (const char* path : paths)
            if (source.where == path) out.push_back(source);
    out.push_back({"ui/planted.cpp", planted});
    return out;
}

// A reader that takes a key no part writes into a table is a gap; a writer of that key, whether it sets it,
// reads it off the wire or loops over a key list that holds it, joins it.
TEST(JoinsPlanted, AKeyReadThatNoWriterWritesFails) {
    const std::string reader = "void R(const KeyedTable& t) { Show(t.GetInt32(PayloadKey::PlantedNeverWritten)); }\n";
    const auto gaps = joins::CheckKeyReads(joins::Scan({{"planted.cpp", reader}}), {}).gaps;
    ASSERT_EQ(gaps.size(), 1u);
    EXPECT_EQ(gaps[0].rfind("key PayloadKey.PlantedNeverWritten ", 0), 0u) << gaps[0];
    for (const char* writer : {"void W(KeyedTable& t) { t.Set(PayloadKey::PlantedNeverWritten, Value::Int32(1)); }",
                               "void W(G& g, PacketBuffer& in) {\n    RaiseTable(in,\n               {{I32, K::Shared1}, {I32, K::PlantedNeverWritten}},\n               E);\n}",
                               "void W(IntegerTable& t, PacketBuffer& in) {\n    for (auto key : {PayloadKey::Shared1,\n                     PayloadKey::PlantedNeverWritten}) {\n        t.Set(key, in.ReadInt32());\n    }\n}",
                               "constexpr std::string_view PlantedKeys[] = {\n    PayloadKey::Shared1,\n    PayloadKey::PlantedNeverWritten,\n};\n"
                               "void W(KeyedTable& t) {\n    for (auto key : PlantedKeys) t.Set(key, Value::Int32(0));\n}"}) {
        SCOPED_TRACE(writer);
        EXPECT_TRUE(joins::CheckKeyReads(joins::Scan({{"planted.cpp", reader + writer}}), {}).gaps.empty());
    }
    // A named key list only read, never written from, leaves its keys unwritten.
    const auto readOnly = joins::Scan({{"planted.cpp", "constexpr std::string_view PlantedKeys[] = {PayloadKey::PlantedNeverWritten};\n"
                                                       "int R(const KeyedTable& t) { return t.GetInt32(PlantedKeys[0]); }"}});
    EXPECT_EQ(joins::CheckKeyReads(readOnly, {}).gaps.size(), 1u);
}

// A handler that reads a shared key its kind's writer does not write (the value prompt's name read under
// another family's key) is a gap, in its own case or in a function of its file the case calls; the key
// the writer writes joins it. The writer is the client's own parser of the server event that the intake
// routes to that kind.
TEST(JoinsPlanted, AHandlerReadingAKeyItsWriterDoesNotWriteFails) {
    const auto handler = [](const char* read) {
        return std::string("void ShowName(const KeyedTable& t) {\n    Show(t.GetText(PayloadKey::") + read + "));\n}\n"
               "void H(const MessageEnvelope& envelope) {\n    switch (envelope.Kind) {\n        case 0x0103: {\n"
               "            auto table = envelope.Data.AsValue().AsTable();\n            ShowName(*table);\n            return;\n"
               "        }\n        case 0x0A00:\n            break;\n    }\n}\n";
    };
    const struct {
        std::string text;
        const char* gap;  // none: joined
    } cases[] = {
        {handler("Shared1"), "key 0x0103/Shared1 "},
        {handler("Notice3F32Text"), nullptr},
        {"void H(const MessageEnvelope& envelope) {\n    switch (envelope.Kind) {\n        case 0x0103:\n"
         "            Show(envelope.Data.AsValue().AsTable()->GetText(PayloadKey::Shared2));\n            break;\n    }\n}\n",
         "key 0x0103/Shared2 "},
        // A row of a kind table reads through the step it names, and through what that step calls.
        {"void ShowName(const KeyedTable& t) {\n    Show(t.GetText(PayloadKey::Shared1));\n}\n"
         "R M::Prompt(const MessageEnvelope& envelope) {\n    ShowName(*envelope.Data.AsValue().AsTable());\n}\n"
         "constexpr Row kRoutes[] = {\n    {0x0103, &M::Prompt},\n};\n",
         "key 0x0103/Shared1 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto facts = joins::Scan(SourcesOf({"core/NetMessageRoutes.def", "protocol/messages/ChatTextMessages.cpp"}, c.text));
        ASSERT_TRUE(facts.keysWrittenByKind.count("0x0103")) << "the value prompt's parser and route";
        const auto gaps = joins::CheckKindKeys(facts, {}).gaps;
        ASSERT_EQ(gaps.size(), c.gap ? 1u : 0u);
        if (c.gap) {
            EXPECT_EQ(gaps[0].rfind(c.gap, 0), 0u) << gaps[0];
        }
    }
}

TEST(JoinsPlanted, AButtonMessageNobodyReceivesFails) {
    const auto layout = joins::ScanLayout("Planted.json", R"({"name": "Planted", "children": [{"name": "Button",
        "components": [{"kind": "button message", "target": "", "function": "PlantedClick"}]}]})");
    joins::Places sent = SentMessages(Facts());
    for (const auto& [name, places] : layout.sentMessages) sent[name] = places;
    const auto gaps = joins::CheckMessages(sent, Facts().receivedMessages, Allowed()).gaps;
    ASSERT_EQ(gaps.size(), MessageFindings(Facts()).gaps.size() + 1);
    bool found = false;
    for (const auto& gap : gaps) found = found || gap.find("PlantedClick") != std::string::npos;
    EXPECT_TRUE(found) << "named with its layout and node";
}

TEST(JoinsPlanted, AFamilyIncludingAnotherFamilysHeaderFails) {
    const std::vector<joins::SourceText> sources{
        {"windows/bag/BagThing.cpp",
         "#include \"windows/bag/BagWindow.h\"\n#include \"windows/widgets/IconCell.h\"\n  #include \"windows/storage/StorageWindow.h\"\n"},
        {"windows/bag/BagThing.h", "#include \"windows/storage/StorageGrid.h\"\n// #include \"windows/hud/Nothing.h\"\n"},
        {"windows/registry/WindowLayouts.cpp", "#include \"windows/bag/BagLayouts.h\"\n"},
        {"windows/widgets/IconCell.cpp", "#include \"windows/widgets/IconCell.h\"\n"},
        {"ui/MainUiManager.cpp", "#include \"windows/bag/BagWindow.h\"\n"},
    };
    const joins::Places links = joins::FamilyIncludes(sources);
    ASSERT_EQ(links.size(), 1u);
    ASSERT_TRUE(links.count("bag -> storage"));
    EXPECT_EQ(links.at("bag -> storage"), (std::vector<std::string>{"windows/bag/BagThing.cpp:3", "windows/bag/BagThing.h:1"}));

    const struct {
        const char* list;
        size_t gaps, stale, errors;
    } cases[] = {
        {"", 1, 0, 0},
        {"bag -> storage | the bag fills the grid's hooks\n# a note\n", 0, 0, 0},
        {"bag -> storage | why\nhud -> pops | gone now\n", 0, 1, 0},
        {"bag -> storage\n", 1, 0, 1},
        {"bag -> storage |\n", 1, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        const joins::KnownLinks known = joins::ParseKnownLinks(c.list);
        const joins::Findings findings = joins::CheckFamilyIncludes(links, known);
        EXPECT_EQ(findings.gaps.size(), c.gaps);
        EXPECT_EQ(findings.stale.size(), c.stale);
        EXPECT_EQ(known.errors.size(), c.errors);
    }
}

TEST(JoinsPlanted, AnEntryWithoutItsReasonIsRefused) {
    const struct {
        const char* line;
        bool taken;
    } cases[] = {
        {"hook A.B | open: why", true},
        {"receiver FillPools | by design: why", true},
        {"hook MainUiManager.Spinner1", false},
        {"behaviour | open: no name", false},
        {"hook A.B | a reason that says neither", false},
        {"hook A.B | open:", false},
        {"hook A.B | the scene's part | open: a field too many", false},
        {"hook A.B |", false},
        {"unknown A.B | open: why", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto list = joins::ParseAllowList(std::string(c.line) + "\n# note\n");
        EXPECT_EQ(list.entries.size(), c.taken ? 1u : 0u);
        EXPECT_EQ(list.errors.size(), c.taken ? 0u : 1u);
    }
}

}  // namespace
