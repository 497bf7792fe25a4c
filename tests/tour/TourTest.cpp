// The tour: from the map with the demo world, every touch area the screen shows is pressed, then every
// touch area of each window or panel that press opened, and one level further (the controls of a tab's
// page, of a window opened from the window), then the window is put away; the start screens' controls
// likewise. Each press is judged by what a person sees and what reached the peer; a breach fails with
// the area's path and a picture in <build>/tests/e2e/screens/tour.
// What the tour still finds is listed in known_findings.txt: "<screen> | <area path> | <what>".
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/render/backend/GlDevice.h"
#include "platform/ui/UIAtlasBuilder.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/demo/PlaceholderArt.h"
#include "tests/support/e2e/RoadSteps.h"
#include "tests/support/engine/EngineFixture.h"
#include "tests/support/render/GlTestDevice.h"

namespace {

using e2e::ScreenPoint;
using e2e::TouchArea;

constexpr uint16_t kStep = 0x34C5;

// The demo world with every push it times by the clock held: what the tour sees after a press is
// what the press did.
e2e::ClientOptions Held() {
    return {.world = [](devserver::Scenario& world) { e2e::HoldTimedPushes(world, [](int64_t) { return true; }); }};
}

// The last name of an object path.
std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The window or panel an area belongs to: the first object of its path made from a prefab (a window,
// a panel of the heads-up display), else its parent.
std::string PieceOf(const std::string& path) {
    const size_t clone = path.find("(Clone)");
    if (clone != std::string::npos) return path.substr(0, clone + 7);
    return path.substr(0, path.rfind('/'));
}

bool Below(const std::string& path, const std::string& root) {
    return path.size() >= root.size() && path.compare(0, root.size(), root) == 0 &&
           (path.size() == root.size() || path[root.size()] == '/');
}

// Numbers, times and cells that change by themselves (a countdown, the clock, the hero's cell).
bool Ambient(const std::string& text) { return text.find_first_not_of("0123456789:,./ ") == std::string::npos; }

bool LeavesTheMap(const std::string& path) {
    const std::string name = NameOf(path);
    return name == "SwitchAccount" || name == "ReturnToLogin";
}

bool IsTab(const std::string& path) {
    const std::string name = NameOf(path);
    return (name.rfind("Tab", 0) == 0 && name.rfind("Table", 0) != 0) || NameOf(path.substr(0, path.rfind('/'))) == "Tabs";
}

bool IsClose(const std::string& path) {
    std::string name = NameOf(path);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find("close") != std::string::npos;
}

// The listed findings, without their reasons. A line ends with " | because <why>"; a line without
// one is not taken, and goes to `refused`.
std::set<std::string> KnownFindings(std::vector<std::string>* refused) {
    static const std::regex reason(R"( \| because \S.*$)");
    std::set<std::string> known;
    std::ifstream in(TOUR_KNOWN_FINDINGS);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::smatch why;
        if (std::regex_search(line, why, reason))
            known.insert(line.substr(0, static_cast<size_t>(why.position(0))));
        else if (refused)
            refused->push_back(line);
    }
    return known;
}

class Tour : public e2e::RoadSteps {
protected:
    Tour() : RoadSteps(Held()) {}

    ~Tour() override {
        std::cout << "tour: " << pressed_ << " areas pressed, " << opened_.size() << " windows or panels opened, "
                  << findings_.size() << " findings\n";
        for (const auto& [kind, count] : kinds_) std::cout << "tour:   " << count << " " << kind << "\n";
    }

    // What a person takes in at a look, and what reached the peers.
    struct Look {
        std::vector<e2e::ScreenText> texts;
        std::vector<TouchArea> areas;
        std::set<std::string> paths;
        std::set<std::string> words;
        std::set<std::string> faults;
        size_t steps = 0, requests = 0, web = 0;
    };
    // `glance`: the areas and texts only, without the screen check's look at every widget.
    Look Now(bool glance = false) const {
        Look look;
        look.texts = person.VisibleTexts();
        look.areas = person.TouchAreas();
        for (const auto& a : look.areas) look.paths.insert(a.path);
        for (const auto& t : look.texts) look.words.insert(t.text);
        if (glance) return look;
        for (const auto& f : person.ScreenFaults()) look.faults.insert(f);
        look.steps = const_cast<Tour*>(this)->game().CountRequests(kStep);
        look.requests = const_cast<Tour*>(this)->game().Requests().size();
        return look;
    }
    static std::vector<std::string> Added(const std::set<std::string>& before, const std::set<std::string>& after) {
        std::vector<std::string> out;
        std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(out));
        return out;
    }

    // Frames until the screen stands still (its touch areas and texts as they were a few frames ago),
    // with the peers quiet long enough for an answer to a press to have come.
    void Settle() {
        Wait(4);
        UntilStill(
            [&] {
                const Look now = Now(true);
                std::string seen;
                for (const std::string& path : now.paths) seen += path + '\n';
                for (const std::string& word : now.words) seen += word + '\n';
                return seen;
            },
            6, 90);
    }

    // ---- findings: each a screen, an area path and what is wrong; listed ones are counted, not failed.
    void Finding(const std::string& kind, const std::string& area, const std::string& what) {
        const std::string key = screen_ + " | " + area + " | " + what;
        if (!findings_.insert(key).second) return;
        ++kinds_[kind];
        static const std::set<std::string> known = KnownFindings(nullptr);
        std::cout << "finding: " << key << "\n";
        if (known.count(key) || known.count("~ " + key)) return;
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string tag = std::string(test->name()).substr(0, 1) + (test->value_param() ? Slug(test->value_param()) : "");
        const std::string picture = "tour/" + tag + "_" + std::to_string(findings_.size()) + "_" + Slug(kind);
        Screenshot(picture);
        ADD_FAILURE() << kind << ": " << key << "\n  picture " << picture << ".png\n" << person.ScreenDump();
    }

    // Frames until the hero stands: no step reached the peer for a while. False when it still walks
    // (following a task on its own): then a step after a press is no sign of the press.
    bool Idle() {
        // While the task panel counts down to walking on (its bar in sight), the hero is about to go.
        for (int frame = 0; frame < 900 && person.DrawnBox("/UI Root/TaskSidePanel(Clone)/Countdown"); ++frame) Wait(1);
        // A step a cell: on a loaded machine a walking hero's steps lie a good part of a second apart.
        return UntilStill([&] { return std::to_string(game().CountRequests(kStep)); }, 48, 300);
    }

    // ---- the checks of one press made from `before`
    // A press on the interface reaches nothing on the map: no step (`body`: the press lay on no
    // control, so nothing of the press may walk), no refusal to walk there.
    bool CheckNoWalk(const std::string& area, const Look& before, const Look& after, bool body) {
        const bool refused = !before.words.count("Cannot walk there") && after.words.count("Cannot walk there");
        if (!refused && !(body && after.steps > before.steps)) return false;
        Finding("press through to the map", area, refused ? "\"Cannot walk there\"" : "the hero walks");
        Idle();
        return true;
    }
    // No text runs past its frame or the screen, and no two readable ones overlap.
    void CheckTexts(const std::string& area, const Look& before, const Look& after) {
        for (const std::string& fault : Added(before.faults, after.faults))
            if (fault.find("text") != std::string::npos || fault.find("markup") != std::string::npos)
                Finding("text", area, fault.substr(fault.find('|') + 2));
        // Figures' name plates meet as they walk by each other, whatever was pressed.
        if (const std::string crossed = CrossedTexts({}, false); !crossed.empty()) {
            bool fresh = true;
            for (const auto& t : before.texts)
                if (crossed.rfind(t.text + " / ", 0) == 0) fresh = fresh && !before.words.count(crossed.substr(t.text.size() + 3));
            if (fresh) Finding("text", area, "texts over each other: " + crossed);
        }
    }
    // A window's controls lie in sight, nothing of another piece drawn in front of them.
    void CheckControlsInSight(const std::string& piece, const std::vector<std::string>& window, const Look& look) {
        for (const TouchArea& a : look.areas) {
            if (!Below(a.path, piece) || NameOf(a.path) == "Body") continue;
            const std::string cover = person.AreaCoveredBy(a);
            if (!cover.empty() && std::none_of(window.begin(), window.end(), [&](const std::string& p) { return Below(cover, p); }))
                Finding("covered control", a.path, "under " + PieceOf(cover));
        }
    }
    // Texts that tick by themselves (the clock, a countdown) are no answer to a press.
    static std::set<std::string> Steady(const std::set<std::string>& words) {
        std::set<std::string> out;
        std::copy_if(words.begin(), words.end(), std::inserter(out, out.end()), [](const std::string& w) { return !Ambient(w); });
        return out;
    }
    // A press that changes nothing a person sees and sends nothing.
    static bool Inert(const Look& before, const Look& after) {
        return after.paths == before.paths && Steady(after.words) == Steady(before.words) && after.requests == before.requests;
    }
    void CheckAnswers(const std::string& area, const Look& before, const Look& after) {
        if (Inert(before, after))
            Finding("inert control", area, "changes nothing and sends nothing");
    }

    // Whether the point lies on a control of the pieces (its drawn face, or close to its middle).
    bool OnControl(ScreenPoint at, const std::vector<std::string>& pieces, const Look& look) const {
        for (const TouchArea& a : look.areas) {
            if (NameOf(a.path) == "Body") continue;
            if (std::abs(a.centre.x - at.x) < 14 && std::abs(a.centre.y - at.y) < 14) return true;
            if (!pieces.empty() && std::none_of(pieces.begin(), pieces.end(), [&](const std::string& p) { return Below(a.path, p); }))
                continue;
            if (const auto b = person.DrawnBox(a.path); b && b->Holds(at)) return true;
        }
        return false;
    }

    // A press on a drawn part of a piece where it has no control: nothing behind it answers (not the
    // map, not another window, not a button beneath).
    void PressDrawnPart(const std::string& piece, ScreenPoint at, const std::string& where) {
        const bool standing = Idle();
        // It may have gone meanwhile (a notice leaves in its time): then the point is the map's.
        if (!Below(person.DrawnAt(at), piece)) return;
        const auto box = person.DrawnBox(piece);
        const Look before = Now();
        ++pressed_;
        person.Click(at);
        Settle();
        const Look after = Now();
        if (CheckNoWalk(where, before, after, standing)) return;
        for (const std::string& path : Added(before.paths, after.paths))
            if (!Below(path, piece)) {
                Finding("press through to what lies behind", where, "brings up " + PieceOf(path));
                BackTo(before);
                return;
            }
        for (const std::string& text : Added(before.words, after.words)) {
            const auto shown = Ambient(text) ? std::nullopt : person.FindText(text);
            if (shown && box && !box->Holds(shown->centre)) {
                Finding("press through to what lies behind", where, "shows \"" + text + "\"");
                BackTo(before);
                return;
            }
        }
    }

    // Presses on the drawn body of each piece of a window, away from its controls.
    void PressTheBody(const std::vector<std::string>& pieces) {
        for (const std::string& piece : pieces) {
            const auto box = person.DrawnBox(piece);
            if (!box) continue;
            for (float fy : {0.15f, 0.5f, 0.85f, 0.97f})
                for (float fx : {0.1f, 0.5f, 0.9f}) {
                    const ScreenPoint at{box->left + (box->right - box->left) * fx, box->top + (box->bottom - box->top) * fy};
                    if (!Showing(piece) || !Below(person.DrawnAt(at), piece) || OnControl(at, pieces, Now(true))) continue;
                    PressDrawnPart(piece, at, piece + " body at " + std::to_string(int(fx * 100)) + "%," + std::to_string(int(fy * 100)) + "%");
                }
        }
    }

    // Presses where the screen shows a part of the interface that takes no touch of its own (a frame,
    // a picture, a notice): a look over the screen in steps of a finger's width, a few points a piece.
    void PressTheDrawnParts() {
        const Look look = Now(true);
        std::map<std::string, int> perPiece;
        for (float y = 12; y < 480; y += 36)
            for (float x = 12; x < 800; x += 36) {
                const ScreenPoint at{x, y};
                const std::string drawn = person.DrawnAt(at);
                if (!Below(drawn, "/UI Root") || OnControl(at, {}, look)) continue;
                const std::string piece = PieceOf(drawn);
                if (++perPiece[piece] > 3) continue;
                PressDrawnPart(piece, at, piece + " drawn at " + std::to_string(int(x)) + "," + std::to_string(int(y)));
            }
    }

    // Puts what a press opened away as a person does: its own close control, else the control that
    // opened it again (a panel that folds out), else Escape. True when all of it went.
    bool PutAway(const std::vector<std::string>& pieces, const std::string& opener = {}, const Look* before = nullptr) {
        // It may fade or slide away first.
        const auto gone = [&] {
            return UntilDoneOrQuiet(
                [&] { return std::none_of(pieces.begin(), pieces.end(), [&](const std::string& p) { return Showing(p); }); }, 40);
        };
        // Its close: in it, or come up with it.
        const auto itsOwn = [&](const std::string& path) {
            return std::any_of(pieces.begin(), pieces.end(), [&](const std::string& p) { return Below(path, p); }) ||
                   (before && !before->paths.count(path));
        };
        for (const TouchArea& a : Now(true).areas)
            if (IsClose(a.path) && itsOwn(a.path)) {
                if (const auto at = person.WidgetCentre(a.path.substr(1))) {
                    person.Click(*at);
                    Settle();
                    if (gone()) return true;
                }
            }
        if (!opener.empty())
            if (const auto at = person.WidgetCentre(opener.substr(1))) {
                person.Click(*at);
                Settle();
                if (gone()) return true;
            }
        person.PressKey(SDLK_ESCAPE);
        Settle();
        return gone();
    }
    bool Showing(const std::string& piece) const {
        for (const TouchArea& a : person.TouchAreas())
            if (Below(a.path, piece)) return true;
        return person.DrawnBox(piece).has_value();
    }
    // Whatever came up since the look is put away again.
    void BackTo(const Look& look) {
        Idle();
        for (int attempt = 0; attempt < 2; ++attempt) {
            const auto extra = Added(look.paths, Now(true).paths);
            if (extra.empty()) return;
            std::vector<std::string> pieces;
            for (const std::string& path : extra)
                if (std::find(pieces.begin(), pieces.end(), PieceOf(path)) == pieces.end()) pieces.push_back(PieceOf(path));
            PutAway(pieces);
        }
    }

    // After a window was put away: it stays away, nothing else came up or stayed up, and the screen
    // shows what it did before the window opened.
    void CheckBackAsBefore(const std::string& area, const std::vector<std::string>& pieces, const Look& before) {
        Wait(30);
        Settle();
        const Look after = Now(true);
        for (const std::string& piece : pieces)
            if (Showing(piece)) Finding("window comes back", area, piece + " shows again");
        for (const std::string& path : Added(before.paths, after.paths)) {
            Finding("not as before", area, "left up: " + PieceOf(path));
            break;
        }
    }

    // Presses one area from the screen `before` and judges it; returns the pieces it opened.
    std::vector<std::string> PressArea(const TouchArea& area, const Look& before) {
        ++pressed_;
        std::cout << "press: " << area.path << "\n";
        person.Click(area.centre);
        Settle();
        Look after = Now();
        // A busy machine can bring the answer after the screen first stood still: a person waits a moment more.
        if (Inert(before, after)) {
            Wait(30);
            Settle();
            after = Now();
        }
        CheckNoWalk(area.path, before, after, false);
        CheckTexts(area.path, before, after);
        CheckAnswers(area.path, before, after);
        std::vector<std::string> pieces;
        for (const std::string& path : Added(before.paths, after.paths)) {
            const std::string piece = PieceOf(path);
            if (std::find(pieces.begin(), pieces.end(), piece) == pieces.end() && !Below(piece, PieceOf(area.path))) pieces.push_back(piece);
        }
        // Of pieces that came up together, the outer ones only.
        std::vector<std::string> outer;
        for (const std::string& p : pieces)
            if (std::none_of(pieces.begin(), pieces.end(), [&](const std::string& q) { return q != p && Below(p, q); })) outer.push_back(p);
        return outer;
    }

    // The controls of the pieces the screen shows now, but their bodies, their closes and `known`; and
    // but the settings' ways back to the login, which leave the map (a part of their own presses them).
    std::vector<TouchArea> ControlsOf(const std::vector<std::string>& pieces, const std::set<std::string>& known = {}) const {
        std::vector<TouchArea> out;
        for (const TouchArea& a : Now(true).areas)
            if (NameOf(a.path) != "Body" && !IsClose(a.path) && !known.count(a.path) && !LeavesTheMap(a.path) &&
                std::any_of(pieces.begin(), pieces.end(), [&](const std::string& p) { return Below(a.path, p); }))
                out.push_back(a);
        return out;
    }
    // Of controls alike (the cells of a list, "Entry0" … "Entry7"), the first: a person tries one; and
    // none of a kind `seen` holds (a list scrolled on shows more of the cells it showed).
    static std::string KindOf(const std::string& path) {
        std::string kind;
        for (char c : path)
            if (!std::isdigit(static_cast<unsigned char>(c))) kind += c;
        return kind;
    }
    static std::vector<TouchArea> OneOfEachKind(const std::vector<TouchArea>& controls, const std::vector<TouchArea>& seen = {}) {
        std::set<std::string> kinds;
        for (const TouchArea& a : seen) kinds.insert(KindOf(a.path));
        std::vector<TouchArea> out;
        for (const TouchArea& a : controls)
            if (kinds.insert(KindOf(a.path)).second) out.push_back(a);
        return out;
    }

    // Each control pressed in turn from the screen of the pieces; `again` brings that screen back when a
    // press led off it (false: it cannot). With `levels` left, what a press brought up is pressed too:
    // the controls of a window it opened, or the controls it added to the same window (a tab's page).
    void PressEach(const std::vector<TouchArea>& controls, const std::vector<std::string>& pieces, int levels,
                   const std::function<bool()>& again) {
        // What each kind of control added to the window the first time it was pressed.
        std::map<std::string, std::set<std::string>> added;
        for (const TouchArea& inner : controls) {
            if ((!Showing(pieces.front()) || !person.WidgetCentre(inner.path.substr(1))) && !again()) return;
            auto at = person.WidgetCentre(inner.path.substr(1));
            if (!at) continue;  // gone with what an earlier press did
            // A control that a later part of the window lies over (a dialog over its list) is out of a
            // person's sight and reach: what the press meets there is that part's.
            if (const std::string top = person.DrawnAt(*at);
                !top.empty() && !Below(top, inner.path.substr(0, inner.path.rfind('/'))))
                continue;
            Idle();
            const Look in = Now();
            const std::vector<std::string> deeper = PressArea({inner.path, *at}, in);
            // The same press again, from the screen it was made on.
            const auto pressAgain = [&, path = inner.path] {
                if (!Showing(pieces.front()) && !again()) return false;
                const auto spot = person.WidgetCentre(path.substr(1));
                if (!spot) return false;
                person.Click(*spot);
                Settle();
                return true;
            };
            if (!deeper.empty()) {
                opened_.insert(deeper.begin(), deeper.end());
                // What it opened shows its controls in sight too, not under the heads-up display.
                const Look up = Now(true);
                for (const std::string& piece : deeper) CheckControlsInSight(piece, deeper, up);
                if (levels > 0) {
                    Screenshot("tour/" + Slug(deeper.front()));
                    PressEach(OneOfEachKind(ControlsOf(deeper)), deeper, levels - 1, [&] {
                        if (Showing(deeper.front())) return true;
                        BackTo(in);
                        return pressAgain() && Showing(deeper.front());
                    });
                }
                if (Showing(deeper.front()) && !PutAway(deeper, {}, &in)) Finding("dead end", inner.path, deeper.front() + " cannot be put away");
            } else if (levels > 0 && Showing(pieces.front())) {
                // A tab's page, a list's detail: the controls the press added to the window.
                const std::vector<TouchArea> page = OneOfEachKind(ControlsOf(pieces, in.paths), in.areas);
                // A row of a list that adds what an earlier row added (its buy button, the same dialog)
                // was gone through with that row: what it added is put back, its last control first
                // (the dialog's cancel).
                std::set<std::string> kinds;
                for (const TouchArea& a : page) kinds.insert(KindOf(a.path));
                if (!IsTab(inner.path) && !added.emplace(KindOf(inner.path), kinds).second && added[KindOf(inner.path)] == kinds) {
                    for (auto back = page.rbegin(); back != page.rend() && !Added(in.paths, Now(true).paths).empty(); ++back)
                        if (const auto spot = person.WidgetCentre(back->path.substr(1))) {
                            person.Click(*spot);
                            Settle();
                        }
                    continue;
                }
                if (!page.empty()) Screenshot("tour/" + Slug(PieceOf(inner.path)) + "_" + Slug(inner.path));
                PressEach(page, pieces, levels - 1, [&, first = page.empty() ? std::string() : page.front().path] {
                    if (person.WidgetCentre(first.substr(1))) return true;
                    return pressAgain();
                });
            }
        }
        // The last control put the window away: it is put away as a person would, from its screen.
        if (!Showing(pieces.front())) again();
    }

    // The whole visit of one area of the map screen: the press, what it opened, two levels inside it,
    // and putting it away again.
    // `mine`: which controls of the window this visit presses (the parts share a window with many);
    // the body is pressed on the visit that presses the rest.
    void Visit(const TouchArea& area, const std::function<bool(const std::string&)>& mine = {}, bool body = true) {
        Idle();
        const Look before = Now();
        const std::vector<std::string> opened = PressArea(area, before);
        if (opened.empty()) {
            BackTo(before);
            return;
        }
        const Look shown = Now(true);
        Screenshot("tour/" + Slug(opened.front()));
        for (const std::string& piece : opened) {
            opened_.insert(piece);
            CheckControlsInSight(piece, opened, shown);
        }
        if (body) PressTheBody(opened);
        // Inside: each control of the window, and one level further (a tab's page, a window it opens),
        // then back to the window as it opened. The page the window opens on first, then each tab
        // with the page it brings.
        std::vector<TouchArea> inside = ControlsOf(opened);
        if (mine) inside.erase(std::remove_if(inside.begin(), inside.end(), [&](const TouchArea& a) { return !mine(a.path); }), inside.end());
        std::stable_partition(inside.begin(), inside.end(), [](const TouchArea& a) { return !IsTab(a.path); });
        PressEach(inside, opened, 1, [&] {
            if (Showing(opened.front())) return true;
            // The control put the window away (or led elsewhere): open it again for the next one.
            BackTo(before);
            if (const auto again = person.WidgetCentre(area.path.substr(1))) person.Click(*again);
            Settle();
            return Showing(opened.front());
        });
        if (!PutAway(opened, area.path, &before)) {
            Finding("dead end", area.path, opened.front() + " cannot be put away by its close or Escape");
            BackTo(before);
            return;
        }
        CheckBackAsBefore(area.path, opened, before);
        BackTo(before);
    }

    static std::string Slug(const std::string& path) {
        std::string name = NameOf(path);
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    }

    void ToTheFilledMap();
    // The road to the map, with the notice boards put away.
    void ToTheMap() {
        ASSERT_NO_FATAL_FAILURE(EnterTheMap());
        Settle();
    }

    std::string screen_ = "map";
    std::set<std::string> findings_;
    std::map<std::string, int> kinds_;
    std::set<std::string> opened_;
    int pressed_ = 0;
};

// The map screen as the demo world fills it: its notices, lines and data come, its guides and its
// banner stay held.
void Tour::ToTheFilledMap() {
    std::filesystem::create_directories(TOUR_SCREENS_DIR);
    ASSERT_NO_FATAL_FAILURE(ToTheMap());
    for (const char* push : {"500 ms", "1500 ms", "2000 ms", "2500 ms", "3000 ms", "3500 ms", "4500 ms", "5500 ms", "6500 ms",
                             "7000 ms", "8000 ms", "10000 ms"})
        EXPECT_TRUE(game().Release(push)) << push;
    // The released pushes come, and what they bring up settles.
    UntilDoneOrQuiet([] { return false; }, 60);
    // The lines over the map come one after another, each read before the next pushes it out of their
    // room: the announcement's is the last.
    EXPECT_TRUE(UntilShown("[Notice]")) << "the announcement's line over the map\n" << person.ScreenDump();
    Settle();
}

// Every drawn part of the map screen that takes no touch of its own: a press there reaches nothing.
TEST_F(Tour, TheDrawnPartsOfTheMapScreen) {
    ASSERT_NO_FATAL_FAILURE(ToTheFilledMap());
    Screenshot("tour/map");
    PressTheDrawnParts();
}

// Every touch area of the map screen, a part of them a test: the parts run side by side, each with a
// client of its own. They go by the window an area opens, the windows with many controls apart; an
// area no part names goes to the last. Parts that name the same start share its window's controls.
struct MapPart {
    const char* name;
    // The starts of the area paths under "/UI Root/" that the part visits.
    std::vector<std::string> heads;
    // The starts of the paths of the window's controls it presses; none: those the parts sharing the
    // window leave.
    std::vector<std::string> inside = {};
};
const std::vector<MapPart>& MapParts() {
    static const std::vector<MapPart> parts = {
        {"Activities", {"LittleMap(Clone)/Panel/Activities", "HudPieces/TargetActionPanel/Root/Side/Places"}},
        {"ActivitiesDaily", {"LittleMap(Clone)/Panel/Activities"}, {"WindowRoot/ActivityWindow(Clone)/Content/Grids/Daily/"}},
        {"ActivitiesFeatures", {"LittleMap(Clone)/Panel/Activities"}, {"WindowRoot/ActivityWindow(Clone)/Content/Grids/Features/"}},
        {"EventsAndItems", {"HudPieces/TargetActionPanel/Root/Side/Events", "HudPieces/TargetActionPanel/Root/Side/Items",
                            "HudPieces/TargetActionPanel/Root/Side/Overlay"}},
        {"CornerMapFeatures", {"LittleMap(Clone)/Panel/Feature"}},
        {"CornerMap", {"LittleMap(Clone)/"}},
        {"Shop", {"HudOverlayPanel(Clone)/BarPanel/Bar/LookButton"}},
        {"Party", {"HudOverlayPanel(Clone)/BarPanel/Bar/BagsButton"}},
        {"Settings", {"HudOverlayPanel(Clone)/BarPanel/Bar/MapButton"}},
        {"FunctionBar", {"HudOverlayPanel(Clone)/"}},
        {"Others", {}},
    };
    return parts;
}
bool Starts(const std::string& path, const std::string& head) { return path.compare(0, 9 + head.size(), "/UI Root/" + head) == 0; }
// The start of the path the part names, empty when none.
std::string HeadOf(const MapPart& part, const std::string& path) {
    for (const std::string& head : part.heads)
        if (Starts(path, head)) return head;
    return {};
}
// Whether the part visits the area: the first part that names its start does, and the parts after it
// that name the same start; an area no part names, the last.
bool Visits(const MapPart& part, const std::string& path) {
    const auto& parts = MapParts();
    const auto first = std::find_if(parts.begin(), parts.end(), [&](const MapPart& p) { return !HeadOf(p, path).empty(); });
    if (first == parts.end()) return &part == &parts.back();
    const std::vector<std::string>& heads = part.heads;
    return &part == &*first || std::find(heads.begin(), heads.end(), HeadOf(*first, path)) != heads.end();
}
// Whether the part presses the control of the window the area opened.
bool Presses(const MapPart& part, const std::string& area, const std::string& control) {
    const auto starts = [&](const MapPart& p) {
        return std::any_of(p.inside.begin(), p.inside.end(), [&](const std::string& head) { return Starts(control, head); });
    };
    if (!part.inside.empty()) return starts(part);
    const auto& parts = MapParts();
    return std::none_of(parts.begin(), parts.end(), [&](const MapPart& p) { return &p != &part && Visits(p, area) && starts(p); });
}

class TourControls : public Tour, public ::testing::WithParamInterface<std::string> {};

TEST_P(TourControls, EveryTouchAreaOfTheMapScreen) {
    ASSERT_NO_FATAL_FAILURE(ToTheFilledMap());
    // The function bar unfolded: its buttons are the map screen's too.
    UnfoldTheBar();
    const Look map = Now();
    bool lost = false;
    int visited = 0;
    const MapPart& part = *std::find_if(MapParts().begin(), MapParts().end(), [&](const MapPart& p) { return p.name == GetParam(); });
    for (const TouchArea& area : map.areas) {
        if (!Visits(part, area.path)) continue;
        // The bar folds itself after a while: a person unfolds it again.
        if (area.path.find("/Bar/") != std::string::npos && !person.WidgetCentre(area.path.substr(1)) &&
            person.WidgetCentre("HudOverlayPanel(Clone)/Expand"))
            UnfoldTheBar();
        if (NameOf(area.path) == "Body" || !person.WidgetCentre(area.path.substr(1))) continue;  // gone with what an earlier press did
        const auto start = std::chrono::steady_clock::now();
        Visit(area, [&](const std::string& control) { return Presses(part, area.path, control); }, part.inside.empty());
        ++visited;
        std::cout << "visit: " << area.path << " in " << std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()
                  << " s\n";
        if (!lost && HeroCell().empty()) Finding("dead end", area.path, "the corner map's cell is gone");
        lost = lost || HeroCell().empty();
    }
    // A part whose areas the screen no longer shows under those names leaves them to no part.
    EXPECT_GT(visited, 0) << "no touch area of the map screen starts as the part " << GetParam() << " names\n" << person.WidgetDump();
}

// Every finding the list lets stay says why.
TEST(TourList, EveryListedFindingSaysWhy) {
    std::vector<std::string> refused;
    KnownFindings(&refused);
    for (const std::string& line : refused) ADD_FAILURE() << "listed without its reason: " << line;
}

INSTANTIATE_TEST_SUITE_P(Parts, TourControls, ::testing::ValuesIn([] {
                             std::vector<std::string> names;
                             for (const MapPart& part : MapParts()) names.push_back(part.name);
                             return names;
                         }()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The claimed stamp of the reward windows says what it marks: drawn as an empty red frame it stood where
// the claim button had been, a button without a caption that did nothing.
class TourArt : public engine::testing::EngineTest {};

TEST_F(TourArt, TheClaimedStampCarriesItsWord) {
    std::string error;
    auto gl = render::testing::OpenOffscreenDevice(&error);
    if (!gl) GTEST_SKIP() << error;
    render::SetCurrentDevice(gl.get());
    {
        auto font = UIFont::CreateDefault(32);
        UIImage pixels;
        auto art = ui::demo::BuildPlaceholderAtlas(font.get(), &pixels);
        ASSERT_TRUE(art);
        const UIAtlas::Sprite* stamp = art->GetSprite("claim_done");
        ASSERT_NE(stamp, nullptr);
        // Its middle, inside the frame: the word's strokes (the atlas lists sprites from the top, the
        // pixels run from the bottom row).
        int drawn = 0, all = 0;
        for (int y = stamp->height / 3; y < stamp->height * 2 / 3; ++y)
            for (int x = stamp->width / 4; x < stamp->width * 3 / 4; ++x, ++all)
                drawn += pixels.at(stamp->x + x, pixels.height - 1 - stamp->y - y).a > 128 ? 1 : 0;
        EXPECT_GT(drawn, all / 10) << "the stamp's middle is empty";
    }
    render::SetCurrentDevice(nullptr);
}

// The settings' two ways off the map, each pressed as a person does: "Log out" leads to the role window
// of the same account, "Switch account" to the login view; nothing of the map screen stays on the start
// screen it leads to, and from there a person enters the map again and finds it as it was.
TEST_F(Tour, TheSettingsWaysOffTheMap) {
    std::filesystem::create_directories(TOUR_SCREENS_DIR);
    ASSERT_NO_FATAL_FAILURE(ToTheMap());
    struct Way {
        const char* control;
        const char* leadsTo;
    };
    // The pieces of the map screen as it first came: each comes back when the map is entered again
    // (but what comes and goes by the server's clock).
    std::set<std::string> first;
    for (const std::string& path : Now(true).paths)
        if (!ComesAndGoes(path)) first.insert(PieceOf(path));
    size_t entered = 1;
    for (const Way& way : {Way{"ReturnToLogin", "Choose a role"}, Way{"SwitchAccount", "Account login"}}) {
        screen_ = "map";
        UnfoldTheBar();
        Press("Bar/MapButton");
        ASSERT_TRUE(UntilShown("Auto play")) << "the settings window\n" << person.ScreenDump();
        Settle();
        // What the map screen shows, the settings window among it: none of it belongs on a start screen.
        const Look map = Now(true);
        std::set<std::string> mapPieces;
        for (const std::string& path : map.paths) mapPieces.insert(PieceOf(path));
        for (const e2e::ScreenText& t : map.texts) mapPieces.insert(PieceOf(t.path));
        const std::string path = "/UI Root/Frame/SystemMenuWindow(Clone)/Content/Buttons/" + std::string(way.control);
        const auto at = person.WidgetCentre(path.substr(1));
        ASSERT_TRUE(at) << path << "\n" << person.ScreenDump();
        ++pressed_;
        person.Click(*at);
        screen_ = "start";
        if (!RunUntil([&] { return person.Shows(way.leadsTo) && HeroCell().empty(); })) {
            Finding("dead end", path, std::string("not \"") + way.leadsTo + "\"");
            return;
        }
        Settle();
        ASSERT_NO_FATAL_FAILURE(CloseNotices());
        Screenshot(std::string("tour/start_from_") + way.control);
        const Look start = Now(true);
        std::set<std::string> left;
        for (const std::string& p : start.paths)
            if (mapPieces.count(PieceOf(p))) left.insert(PieceOf(p));
        for (const e2e::ScreenText& t : start.texts)
            if (mapPieces.count(PieceOf(t.path))) left.insert(PieceOf(t.path));
        for (const std::string& piece : left) Finding("not as before", path, "left up: " + piece);
        // In again by pointer, as the start screens are gone through.
        if (std::string(way.control) == "SwitchAccount") {
            ASSERT_NO_FATAL_FAILURE(AwaitLoginView());
            ASSERT_NO_FATAL_FAILURE(LogIn("alice", "secret-a"));
            ASSERT_TRUE(UntilShown("Local realm")) << "the server list\n" << person.ScreenDump();
            ASSERT_NO_FATAL_FAILURE(CloseNotices());
            ASSERT_TRUE(person.ClickText("Local realm"));
        }
        ASSERT_NO_FATAL_FAILURE(EnterWithTheRole(++entered));
        Settle();
        screen_ = "map";
        Screenshot(std::string("tour/map_again_after_") + way.control);
        std::set<std::string> again;
        for (const std::string& p : Now(true).paths) again.insert(PieceOf(p));
        for (const std::string& piece : Added(again, first)) Finding("not as before", path, "entered again without " + piece);
    }
}

// The start screens: the login view, the server list, the role window, and their ways back. Every
// control is pressed from its screen; one that leads on is followed back, and from every screen a
// person gets back to the login view and in again.
TEST_F(Tour, TheStartScreens) {
    std::filesystem::create_directories(TOUR_SCREENS_DIR);
    screen_ = "start";
    AwaitLoginView();
    Screenshot("tour/start_login");
    // The login view's controls, but its button (pressed below, with the account typed).
    for (const TouchArea& area : Now().areas) {
        if (NameOf(area.path).find("Login") != std::string::npos || NameOf(area.path) == "Body" ||
            !person.WidgetCentre(area.path.substr(1)))
            continue;
        const Look before = Now();
        PressArea(area, before);
        BackTo(before);
    }
    LogIn("alice", "secret-a");
    ASSERT_TRUE(UntilShown("Local realm")) << "the server list";
    CloseNotices();
    Screenshot("tour/start_servers");
    // The server list's controls but the server itself; Back leads to the login view.
    const Look servers = Now();
    for (const TouchArea& area : servers.areas) {
        if (NameOf(area.path) == "Body" || !person.WidgetCentre(area.path.substr(1))) continue;
        const auto shown = person.FindText("Local realm");
        if (shown && std::abs(shown->centre.y - area.centre.y) < 20) continue;
        const Look before = Now();
        PressArea(area, before);
        if (person.Shows("Account login")) {
            // Back at the login view: in again.
            LogIn("alice", "secret-a");
            if (!UntilShown("Local realm")) Finding("dead end", area.path, "no way back to the server list");
            CloseNotices();
            continue;
        }
        if (!person.Shows("Local realm")) {
            Finding("dead end", area.path, "neither the server list nor the login view");
            return;
        }
        BackTo(before);
    }
    ASSERT_TRUE(person.ClickText("Local realm"));
    ASSERT_TRUE(UntilShown("Choose a role")) << "the role window";
    Wait(60);
    CloseNotices();
    Screenshot("tour/start_roles");
    // The role window's Back: a person gets back to the login view (or the server list) and in again.
    ASSERT_TRUE(person.ClickText("Back"));
    Settle();
    CloseNotices();
    Screenshot("tour/start_back_from_roles");
    if (!person.Shows("Account login") && !person.Shows("Local realm")) {
        Finding("dead end", "role window/Back", "neither the server list nor the login view");
        return;
    }
}

}  // namespace
