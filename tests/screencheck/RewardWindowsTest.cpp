// The three reward windows as a person meets them over the map with the demo world's data: the daily
// rewards' gifts scroll inside their list when dragged while the list stays where it is, the login
// rewards' rows reach down their frame, and the seven-step rewards' rows reach across theirs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/GameGlobals.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"
#include "protocol/GameSession.h"
#include "tests/screencheck/MapScreenFixture.h"
#include "tests/screencheck/ScreenCheck.h"
#include "ui/MainUiManager.h"
#include "windows/littlemap/SpinnerCellListPanel.h"

namespace screencheck::rewards {
namespace {

constexpr float kScreenHeight = 480;

bool Overlap(const Box& a, const Box& b) {
    return std::min(a.right, b.right) - std::max(a.left, b.left) > 0.5f && std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > 0.5f;
}

class RewardWindows : public MapScreenTest {
protected:
    // A rectangle of a transform's space on the screen (pixels from the top left).
    Box OnScreen(const engine::Transform& t, engine::Vector2 min, engine::Vector2 max) {
        Box box{1e9f, 1e9f, -1e9f, -1e9f};
        for (engine::Vector2 c : {min, max, engine::Vector2{min.x, max.y}, engine::Vector2{max.x, min.y}}) {
            const engine::Vector3 s = UiCamera()->WorldToScreenPoint(t.TransformPoint({c.x, c.y, 0}));
            box = {std::min(box.left, s.x), std::min(box.top, kScreenHeight - s.y), std::max(box.right, s.x), std::max(box.bottom, kScreenHeight - s.y)};
        }
        return box;
    }
    // Where the widget at `path` under root draws, cut to its panel's clip; none when it does not.
    std::optional<Box> DrawnAt(engine::GameObject& root, const std::string& path) {
        auto found = path.empty() ? root.transform() : root.transform()->Find(path);
        if (!found || !found->gameObject()->activeInHierarchy()) return std::nullopt;
        auto widget = found->gameObject()->GetComponent<UIWidget>();
        return widget ? DrawnBox(*UiCamera(), *widget) : std::nullopt;
    }
    // Where a widget stands on the screen whether or not its panel's clip shows it.
    Box Whole(UIWidget& widget) {
        engine::Vector2 min, max;
        widget.LocalCorners(min, max);
        return OnScreen(*widget.transform(), min, max);
    }
    // The part of the screen the widget's panel shows its widgets in.
    Box ClipOf(UIWidget& widget) {
        UIPanel* panel = UIPanel::Find(widget.transform());
        if (!panel || !panel->clips()) return {0, 0, 800, kScreenHeight};
        const engine::Vector4 r = panel->clipRange();
        return OnScreen(*panel->transform(), {r.x - r.z / 2, r.y - r.w / 2}, {r.x + r.z / 2, r.y + r.w / 2});
    }
    std::string Words(engine::GameObject& root) {
        std::string all;
        for (auto& label : root.GetComponentsInChildren<UILabel>())
            if (auto at = DrawnBox(*UiCamera(), *label); at && !label->text().empty()) all += "\"" + label->text() + "\" at " + at->Text() + "\n";
        return all;
    }
    // The window's rows that draw their backdrop, top to bottom as laid out.
    std::vector<engine::Transform*> RowsOf(engine::GameObject& window) {
        std::vector<engine::Transform*> rows;
        if (auto parent = window.transform()->Find("Content/Rows"))
            for (auto& row : parent->children())
                if (DrawnAt(*row->gameObject(), "Bg")) rows.push_back(row);
        return rows;
    }
    // Where a seven-step row's done mark draws (wherever the row lays it out); none while hidden.
    std::optional<Box> DoneMarkOf(engine::Transform& row) {
        auto panel = row.gameObject()->GetComponent<SpinnerCellListPanel>();
        if (!panel || !panel->DoneMark || !panel->DoneMark->activeInHierarchy()) return std::nullopt;
        auto widget = panel->DoneMark->GetComponent<UIWidget>();
        return widget ? DrawnBox(*UiCamera(), *widget) : std::nullopt;
    }
    // The seven-step rewards as the server opens them, once their seven rows show the last step's goods.
    engine::GameObject* OpenTheSevenSteps() {
        MainUiManager& m = *scene.manager;
        m.OnMessage(0x3502, EnvelopeData(), -1);
        const bool shown = RunUntil([&] {
            auto window = m.WindowObject(61);
            if (!window || RowsOf(*window).size() != 7) return false;
            for (auto& label : window->GetComponentsInChildren<UILabel>())
                if (label->text() == "x99" && DrawnBox(*UiCamera(), *label)) return true;
            return false;
        });
        if (!shown) return nullptr;
        UntilStill([&] { return m.WindowObject(61) ? DrawnAt(*m.WindowObject(61), "Content/Body") : std::nullopt; });
        LiveFrames(4);
        return m.WindowObject(61).get();
    }
    void Shot(const std::string& name) { Shoot(fs::path(SCREENCHECK_REPORT_DIR) / (name + ".png")); }
    // Frames until the box stands still a few frames running.
    void UntilStill(const std::function<std::optional<Box>()>& box) {
        std::string was;
        int still = 0;
        RunUntil([&] {
            const auto now = box();
            const std::string is = now ? now->Text() : "";
            still = is == was && !is.empty() ? still + 1 : 0;
            was = is;
            return still >= 3;
        });
    }
};

// The daily rewards with Monday chosen ("First gift" two goods, "Second gift" one): a person presses the
// first gift's first goods, or the list beside a gift's goods, and drags up. The gifts move up with the finger inside the list, the list's
// view stays where it stood (the description over it too), and once the finger lifts they settle back
// whole. A drag on the goods moved nothing.
TEST_F(RewardWindows, TheDailyGiftsScrollInsideTheirListWhenDragged) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    GameGlobals::Session.Get()->SendTextCommand(std::string(MainUiManager::OpenCommandA), "", "win");
    const std::string first = "Content/Detail/Table/0Line/Grid/0Cell/Bg";
    ASSERT_TRUE(RunUntil([&] {
        auto window = m.WindowObject(77);
        return window && DrawnAt(*window, first) && DrawnAt(*window, "Content/Detail/Table/1Line/Grid/0Cell/Bg") &&
               DrawnAt(*window, "Content/Description/Label");
    })) << "the daily rewards with Monday's two gifts\n"
        << (m.WindowObject(77) ? Words(*m.WindowObject(77)) : "(not open)");
    UntilStill([&] { return m.WindowObject(77) ? DrawnAt(*m.WindowObject(77), first) : std::nullopt; });
    engine::GameObject& window = *m.WindowObject(77);
    UIWidget& cell = *window.transform()->Find(first)->gameObject()->GetComponent<UIWidget>();
    const Box before = Whole(cell), clip = ClipOf(cell);
    const Box description = *DrawnAt(window, "Content/Description/Label");
    ASSERT_TRUE(Inside(before, clip)) << "the first goods " << before.Text() << " whole in the list " << clip.Text();

    // The finger goes down on the first goods, then on the empty list beside the second gift's one.
    const Box second = Whole(*window.transform()->Find("Content/Detail/Table/1Line/Grid/0Cell/Bg")->gameObject()->GetComponent<UIWidget>());
    struct Start {
        const char* what;
        float x, y;  // pixels from the top left
    };
    const Start starts[] = {{"on the first goods", (before.left + before.right) / 2, (before.top + before.bottom) / 2},
                            {"beside the second gift's goods", std::min(second.right + 120, clip.right - 10), (second.top + second.bottom) / 2}};
    for (const Start& s : starts) {
        SCOPED_TRACE(s.what);
        ASSERT_TRUE(Inside(Box{s.x, s.y, s.x, s.y}, clip)) << "the finger inside the list";
        // Pixels from the bottom left, as the pointer goes.
        const engine::Vector2 at{s.x, kScreenHeight - s.y};
        press = at;
        Step();
        for (int i = 1; i <= 8; ++i) {
            move = engine::Vector2{at.x, at.y + 8.0f * static_cast<float>(i)};
            Step();
        }
        const Box dragged = Whole(cell), clipDragged = ClipOf(cell);
        const auto descriptionDragged = DrawnAt(window, "Content/Description/Label");
        Shot("rewards_daily_dragged");
        release = true;
        Step();

        EXPECT_LE(dragged.top, before.top - 12) << "the goods " << before.Text() << " follow the finger up: " << dragged.Text();
        EXPECT_NEAR(dragged.left, before.left, 0.5f) << "the list scrolls up and down only";
        for (auto [edge, was, is] : {std::tuple{"left", clip.left, clipDragged.left}, std::tuple{"top", clip.top, clipDragged.top},
                                     std::tuple{"right", clip.right, clipDragged.right}, std::tuple{"bottom", clip.bottom, clipDragged.bottom}})
            EXPECT_NEAR(is, was, 0.5f) << "the list's " << edge << " edge stays: " << clip.Text() << " while dragged " << clipDragged.Text();
        ASSERT_TRUE(descriptionDragged);
        EXPECT_NEAR(descriptionDragged->top, description.top, 0.5f) << "the description stays over the list";
        if (auto shown = DrawnAt(window, first)) {
            EXPECT_TRUE(Inside(*shown, clip)) << "the goods show only inside the list";
        }

        // Let go: the gifts, which fit the list, settle back where they stood.
        EXPECT_TRUE(RunUntil([&] {
            const Box now = Whole(cell);
            return std::abs(now.top - before.top) < 1 && std::abs(now.bottom - before.bottom) < 1;
        })) << "the goods back at " << before.Text() << ", now " << Whole(cell).Text();
        EXPECT_TRUE(Inside(Whole(cell), ClipOf(cell), 1)) << "the goods whole in the list again";
    }
}

// The login rewards with the demo world's two rows: the rows reach down the frame under its title,
// with no more than a tenth of the frame empty under the last one (the lower third stood empty), each
// row's goods and button inside it, and the rows apart.
TEST_F(RewardWindows, TheLoginRewardsRowsReachDownTheirFrame) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    m.OnMessage(0x3D00, EnvelopeData(), -1);
    ASSERT_TRUE(RunUntil([&] {
        auto window = m.WindowObject(80);
        if (!window || RowsOf(*window).size() != 2 || !DrawnAt(*window, "Content/Title")) return false;
        for (auto* row : RowsOf(*window))
            if (row->Find("Cells")->childCount() == 0) return false;
        return true;
    })) << "the login rewards' two rows with their goods";
    // For the picture: the goods' names, which come with their definitions a retry or two later.
    RunUntil([&] {
        auto window = m.WindowObject(80);
        if (!window) return true;
        for (auto* row : RowsOf(*window))
            for (auto& cell : row->Find("Cells")->children())
                if (!DrawnAt(*cell->gameObject(), "Name")) return false;
        return true;
    });
    UntilStill([&]() -> std::optional<Box> {
        auto window = m.WindowObject(80);
        const auto rows = window ? RowsOf(*window) : std::vector<engine::Transform*>{};
        return rows.empty() ? std::nullopt : DrawnAt(*rows.back()->gameObject(), "Bg");
    });
    LiveFrames(4);
    Shot("rewards_login");
    engine::GameObject& window = *m.WindowObject(80);
    const auto frame = DrawnAt(window, "Content/Body");
    const auto title = DrawnAt(window, "Content/Title");
    ASSERT_TRUE(frame && title);
    const auto rows = RowsOf(window);
    ASSERT_EQ(rows.size(), 2u);
    std::vector<Box> backs;
    for (auto* row : rows) {
        const Box back = *DrawnAt(*row->gameObject(), "Bg");
        backs.push_back(back);
        EXPECT_TRUE(Inside(back, *frame)) << "a row " << back.Text() << " inside the frame " << frame->Text();
        for (auto& widget : row->gameObject()->GetComponentsInChildren<UIWidget>()) {
            if (widget->gameObject() == row->Find("Bg")->gameObject()) continue;
            if (auto at = DrawnBox(*UiCamera(), *widget)) {
                EXPECT_TRUE(Inside(*at, back, 1)) << widget->gameObject()->name() << " at " << at->Text() << " inside its row " << back.Text();
            }
        }
    }
    std::sort(backs.begin(), backs.end(), [](const Box& a, const Box& b) { return a.top < b.top; });
    EXPECT_FALSE(Overlap(backs[0], backs[1])) << backs[0].Text() << " and " << backs[1].Text();
    EXPECT_GE(backs[0].top, title->bottom) << "the first row under the title " << title->Text();
    EXPECT_LE(backs[1].top - backs[0].bottom, 12) << "no empty band between the rows " << backs[0].Text() << " and " << backs[1].Text();
    EXPECT_LE(frame->bottom - backs[1].bottom, 0.1f * frame->height())
        << "the last row " << backs[1].Text() << " reaches down the frame " << frame->Text();
}

// The seven-step rewards: each of the seven rows reaches across the frame as the other full-size
// windows' backdrops do (nine tenths of it and more, even margins), with its number at its left, its
// goods after it and its button at its right, none over another. The rows stood in the middle third.
TEST_F(RewardWindows, TheSevenStepRowsReachAcrossTheirFrame) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    engine::GameObject* shown = OpenTheSevenSteps();
    ASSERT_TRUE(shown) << "the seven-step rewards";
    Shot("rewards_seven_steps");
    engine::GameObject& window = *shown;
    const auto frame = DrawnAt(window, "Content/Body");
    ASSERT_TRUE(frame);
    for (auto* row : RowsOf(window)) {
        SCOPED_TRACE(row->gameObject()->name());
        const Box back = *DrawnAt(*row->gameObject(), "Bg");
        EXPECT_GE(back.width(), 0.9f * frame->width()) << "the row " << back.Text() << " across the frame " << frame->Text();
        EXPECT_NEAR(back.left - frame->left, frame->right - back.right, 2) << "the row " << back.Text() << " in the frame " << frame->Text();
        EXPECT_TRUE(Inside(back, *frame));
        const auto number = DrawnAt(*row->gameObject(), "Number");
        auto claim = DrawnAt(*row->gameObject(), "Claim/Bg");
        if (!claim) claim = DoneMarkOf(*row);
        ASSERT_TRUE(number && claim) << "the row's number and its button or done mark";
        std::vector<Box> cells;
        for (auto& cell : row->Find("Cells")->children())
            if (auto at = DrawnAt(*cell->gameObject(), "Bg")) cells.push_back(*at);
        ASSERT_FALSE(cells.empty());
        EXPECT_LE(number->left - back.left, 0.1f * back.width()) << "the number " << number->Text() << " at the row's left " << back.Text();
        EXPECT_LE(back.right - claim->right, 0.1f * back.width()) << "the button " << claim->Text() << " at the row's right " << back.Text();
        for (const Box& piece : std::vector<Box>{*number, *claim})
            EXPECT_TRUE(Inside(piece, back, 1)) << piece.Text() << " inside its row " << back.Text();
        for (const Box& c : cells) {
            EXPECT_TRUE(Inside(c, back, 1)) << "goods at " << c.Text() << " inside the row " << back.Text();
            EXPECT_GT(c.left, number->right) << "goods at " << c.Text() << " after the number " << number->Text();
            EXPECT_LT(c.right, claim->left) << "goods at " << c.Text() << " before the button " << claim->Text();
        }
    }
}

// The seven-step rewards' "Claimed" stamp stands where the row's claim button stood and covers it whole:
// on the step claimed before the window opened, and on the one a person claims, once the stamp has
// dropped onto it. The stamp stood smaller than the button it replaces, which showed around it.
TEST_F(RewardWindows, TheClaimedStampCoversTheClaimButtonItReplaces) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    engine::GameObject* shown = OpenTheSevenSteps();
    ASSERT_TRUE(shown) << "the seven-step rewards";
    const auto rows = RowsOf(*shown);
    ASSERT_EQ(rows.size(), 7u);
    // The demo world's first step is claimed, the second may be.
    const auto claim = DrawnAt(*rows[1]->gameObject(), "Claim/Bg");
    const auto doneBefore = DoneMarkOf(*rows[0]);
    ASSERT_TRUE(claim && doneBefore) << "the second step's button and the first step's stamp\n" << Words(*shown);
    const Box firstRow = *DrawnAt(*rows[0]->gameObject(), "Bg"), secondRow = *DrawnAt(*rows[1]->gameObject(), "Bg");
    // The first row's button would stand where the second's does, one row up.
    const float rowStep = secondRow.top - firstRow.top;
    const Box firstClaim{claim->left, claim->top - rowStep, claim->right, claim->bottom - rowStep};
    EXPECT_TRUE(Inside(firstClaim, *doneBefore, 1)) << "the first step's stamp " << doneBefore->Text() << " over its button's place " << firstClaim.Text();

    // A person claims the second step; the stamp drops onto its button's place.
    const Box was = *claim;
    PressAt({(was.left + was.right) / 2, kScreenHeight - (was.top + was.bottom) / 2});
    ASSERT_TRUE(RunUntil([&] {
        auto window = m.WindowObject(61);
        auto now = window ? RowsOf(*window) : std::vector<engine::Transform*>{};
        return now.size() == 7 && DoneMarkOf(*now[1]);
    })) << "the second step's stamp";
    UntilStill([&]() -> std::optional<Box> {
        auto window = m.WindowObject(61);
        auto now = window ? RowsOf(*window) : std::vector<engine::Transform*>{};
        return now.size() == 7 ? DoneMarkOf(*now[1]) : std::nullopt;
    });
    LiveFrames(2);
    Shot("rewards_seven_steps_claimed");
    const auto now = RowsOf(*m.WindowObject(61));
    ASSERT_EQ(now.size(), 7u);
    EXPECT_FALSE(DrawnAt(*now[1]->gameObject(), "Claim/Bg")) << "the button goes";
    const auto done = DoneMarkOf(*now[1]);
    ASSERT_TRUE(done);
    EXPECT_TRUE(Inside(was, *done, 1)) << "the stamp " << done->Text() << " over the button it replaces " << was.Text();
    EXPECT_NEAR(done->width(), doneBefore->width(), 1) << "the stamp ends at the size the first step's shows";
}

}  // namespace
}  // namespace screencheck::rewards
