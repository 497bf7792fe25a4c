// The section of the position -100 item: the server's texts (feature 48), the experience bar, the
// level digits, the countdown, the confirm panel and the command buttons.
#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "protocol/GameSession.h"
#include "tween/TweenArgs.h"
#include "tween/TweenEngine.h"
#include "windows/widgets/CharacterTexts.h"
#include "windows/widgets/CharacterValues.h"
#include "windows/character/CharacterWindow.h"
#include "windows/widgets/ServerText.h"

namespace ct = character_texts;
namespace cv = character_values;
namespace st = server_text;

namespace {

// A whole number, or nothing: fields that do not parse leave their target unchanged.
bool ReadInt(const std::string& text, int32_t& out) {
    // An empty field fails here, so a value that was left out is not stored as 0.
    if (text.empty()) return false;
    const int32_t n = st::ToInt(text);
    // A result of 0 is accepted only when the text holds nothing but spaces, zeros and signs. "00"
    // stores 0, while "abc", if it converts to 0, is refused and out keeps its old value.
    if (n == 0 && text.find_first_not_of(" 0+-") != std::string::npos) return false;
    out = n;
    return true;
}

// value ÷ maximum within 0..1; 0 when the maximum is 0 or less.
float Ratio(int32_t value, int32_t maximum) {
    if (maximum <= 0) return 0;
    // The casts keep the division fractional: 30 of 120 gives 0.25, where whole numbers would give
    // 0. A value above the maximum stops at 1 and a negative one at 0.
    return std::clamp(static_cast<float>(value) / static_cast<float>(maximum), 0.0f, 1.0f);
}

using session_view::Player;

}  // namespace

// Reads the text's head as two parts joined by '#': the first is a '_' list with the level, the
// experience and further fields, the second holds the next level's stats after a '='. The fields
// are applied from front to back and each size check returns early, so a short text updates the
// leading parts and leaves the later ones as they were.
void CharacterWindow::ApplyStatsText(std::string text) {
    const auto head = st::Split(st::Head(text, '?'), '#');
    if (head.size() < 2) return;
    const std::string& a = head[0];
    const std::string& b = head[1];
    for (size_t i = 0; i < ct::NoticeCodes.size(); ++i)
        if (text == ct::NoticeCodes[i]) {
            GameGlobals::ShowNotice(ct::NoticeTexts[i]);
            return;
        }
    if (text == ct::Pad) GameGlobals::ShowNotice(ct::PadNotice);

    const auto parts = st::Split(a, '_');
    // Both numbers stop at 100: level 42 shows 42 and 43, level 100 shows 100 twice.
    const int32_t level = std::min(st::ToInt(st::Field(parts, 0)), 100);
    ShowLevelDigits(level);
    ShowNextLevelDigits(std::min(level + 1, 100));
    if (parts.size() < 3) return;

    const int32_t current = st::ToInt(parts[1]);
    const int32_t maximum = st::ToInt(parts[2]);
    if (ExpBarFill) {
        // The first text sets the bar at once, without a tween, and stores the values later texts
        // are compared with. The floor of 0.01 keeps the scale above zero: 0 of 500 still draws a
        // hundredth of ExpBarWidth.
        if (ExpBarFirst) {
            const float ratio = std::max(Ratio(current, maximum), 0.01f);
            ExpBarFill->transform()->SetLocalScale({ExpBarWidth * ratio, ExpBarHeight, 1});
            ExpShown = current;
            ExpMaxShown = maximum;
            ExpBarFirst = false;
        } else {
            // The earlier tween is stopped first, because two tweens could otherwise drive the
            // same scale at once.
            TweenEngine::Stop(ExpBarFill);
            // With an unchanged maximum the bar moves straight to its new ratio: going from 50 to
            // 80 of 100 eases it to 0.8 of ExpBarWidth.
            if (maximum == ExpMaxShown && current != ExpShown) {
                ExpRatio = Ratio(current, maximum);
                TweenEngine::ScaleTo(ExpBarFill, TweenEngine::BuildArgs(
                                                     {std::string(TweenKeys::ScaleKey), engine::Vector3{ExpBarWidth * ExpRatio, ExpBarHeight, 1},
                                                      std::string(TweenKeys::DurationKey), 0.8f, std::string(TweenKeys::EasingKey),
                                                      static_cast<TweenEase>(21)}));
                ExpShown = current;
            } else if (maximum != ExpMaxShown) {
                // A changed maximum takes two tweens. This one fills the bar to its full width,
                // then its finish message hands the new maximum to OnExpBarFilled, which restarts
                // the bar and eases it up to ExpRatio. The two share a duration of 0.8: at a ratio
                // of 0.3 the fill takes 0.5 and the refill 0.3. From a ratio of 0.8 upwards the
                // fill's duration is held at 0.
                ExpRatio = Ratio(current, maximum);
                TweenEngine::ScaleTo(ExpBarFill,
                                     TweenEngine::BuildArgs({std::string(TweenKeys::ScaleKey), engine::Vector3{ExpBarWidth, ExpBarHeight, 1},
                                                             std::string(TweenKeys::DurationKey), std::max(0.8f - ExpRatio, 0.0f),
                                                             std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21),
                                                             std::string(TweenKeys::OnFinishKey), std::string("OnExpBarFilled"),
                                                             std::string(TweenKeys::OnFinishKey) + std::string(TweenKeys::ReceiverSuffix),
                                                             TweenObjectRef(gameObject()),
                                                             std::string(TweenKeys::OnFinishKey) + std::string(TweenKeys::PayloadSuffix),
                                                             maximum}));
            }
        }
    }
    SetText(ExpLabel, parts[1] + std::string(ct::ExpSeparator) + parts[2]);
    if (parts.size() < 4) return;

    const int64_t big = st::ToInt(parts[3]);
    // Only amounts from 10000 upwards are written; for a smaller one the label keeps its earlier
    // text.
    if (big > 9999) SetText(BigNumberLabel, std::string(ct::BigPrefix) + st::CountText(big, count_units::Short) + std::string(ct::BigSuffix));
    if (parts.size() < 5) return;
    SetText(NoteLabel, std::string(ct::BigPrefix) + parts[4] + std::string(ct::NoteSuffix));
    // Fields 5 to 8 are taken as a group: with fewer than nine fields none of them changes, and
    // neither the current nor the next stats are redrawn.
    if (parts.size() < 9) return;
    ReadInt(parts[5], RemainingSeconds);
    TextFlag = parts[6] != ct::Pad;
    ReadInt(parts[7], TextValueA);
    ReadInt(parts[8], TextValueB);
    ShowCurrentStats();
    const auto next = st::Split(b, '=');
    if (next.size() < 2) return;
    ShowNextStats(next[1]);

    auto player = Player();
    auto session = GameGlobals::Session.Get();
    if (!player || !session) return;
    std::shared_ptr<InterStatRecord> record;
    {
        // The lock covers only the lookup. The shared pointer keeps the record alive after the
        // monitor is released.
        std::lock_guard lock(player->Monitor());
        record = player->BagItems.Get(cv::SectionPosition);
    }
    if (!record) return;
    auto templates = session->GetGoodsTemplates();
    if (!templates) return;
    std::shared_ptr<InterGoodsTemplate> goods;
    {
        // The player's monitor has already been released here, so this method does not hold the
        // two locks together and sets no order between them.
        std::lock_guard templateLock(templates->Monitor());
        goods = templates->Get(record->GoodsId);
    }
    if (goods) SetText(SpecialValueLabel, std::to_string(cv::StatBase(*goods) + cv::Extra(*record)));
}

// The payload is accepted as a whole number or as a float, whose fraction is cut off. With any
// other payload ExpMaxShown is passed back in, so the bar still refills and the stored maximum
// stays the same.
void CharacterWindow::OnExpBarFilled(engine::MessageArg maximum) {
    if (const auto* i = maximum.TryGet<int32_t>()) return RefillExpBar(*i);
    if (const auto* f = maximum.TryGet<float>()) return RefillExpBar(static_cast<int32_t>(*f));
    RefillExpBar(ExpMaxShown);
}

// Second half of the change of maximum: the bar drops to almost nothing and grows to the ExpRatio
// that ApplyStatsText left behind. The ratio is also the duration, so a fuller bar takes longer.
void CharacterWindow::RefillExpBar(int32_t maximum) {
    if (ExpBarFill) {
        ExpBarFill->transform()->SetLocalScale({0.01f, ExpBarHeight, 1});
        TweenEngine::ScaleTo(ExpBarFill, TweenEngine::BuildArgs({std::string(TweenKeys::ScaleKey),
                                                                 engine::Vector3{ExpBarWidth * ExpRatio, ExpBarHeight, 1},
                                                                 std::string(TweenKeys::DurationKey), ExpRatio,
                                                                 std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21)}));
    }
    // Until this is stored, ApplyStatsText still compares with the old maximum and treats the new
    // one as a change.
    ExpMaxShown = maximum;
}

// Takes the numbers from the record at SectionPosition, not from the server's text. Without a
// player or a record the labels and captions stay as they are.
void CharacterWindow::ShowCurrentStats() {
    auto player = Player();
    if (!player) return;
    std::shared_ptr<InterStatRecord> record;
    {
        std::lock_guard lock(player->Monitor());
        record = player->BagItems.Get(cv::SectionPosition);
    }
    if (!record) return;
    const auto s = cv::Stats(*record);
    auto set = [this](size_t i, std::string text) {
        // An index past the end is skipped, so a layout may carry fewer labels than there are
        // rows.
        if (i < CurrentStatLabels.size()) SetText(CurrentStatLabels[i], std::move(text));
    };
    auto pair = [](int32_t x, int32_t y) { return std::to_string(x) + std::string(ct::StatSeparator) + std::to_string(y); };
    set(0, std::to_string(s[0]));
    set(2, pair(s[1], s[2]));
    set(3, pair(s[3], s[4]));
    const int32_t profession = cv::Profession(*player);
    // The profession picks both the row and the pair of stats, and the pairs do not follow the row
    // order: 101 fills row 5 from s[9] and s[10], 102 fills row 6 from s[7] and s[8]. Any other
    // value fills no row, and the loop below then hides all three captions.
    switch (profession) {
        case 100: set(4, pair(s[5], s[6])); break;
        case 101: set(5, pair(s[9], s[10])); break;
        case 102: set(6, pair(s[7], s[8])); break;
        default: break;
    }
    // Of the three profession rows only the player's own is written: only its name stands.
    for (size_t row = 4; row < 7 && row < StatCaptions.size(); ++row)
        if (StatCaptions[row]) StatCaptions[row]->gameObject()->SetActive(static_cast<int32_t>(row) - 4 == profession - 100);
}

// Unlike the current stats, this text holds a single profession pair, in fields 1 and 2, which
// goes to the row of the player's own profession. Field 0 goes to row 0, fields 3 and 4 to row 2,
// fields 5 and 6 to row 3.
void CharacterWindow::ShowNextStats(const std::string& text) {
    const auto q = st::Split(text, '_');
    auto set = [this](size_t i, std::string value) {
        if (i < NextStatLabels.size()) SetText(NextStatLabels[i], std::move(value));
    };
    auto pair = [&q](size_t x, size_t y) { return st::Field(q, x) + std::string(ct::StatSeparator) + st::Field(q, y); };
    set(0, st::Field(q, 0));
    set(2, pair(3, 4));
    set(3, pair(5, 6));
    auto player = Player();
    // Without a player the profession counts as 0, which fails the range check below, so no
    // profession row is written. For 101 the row is 4 + 101 - 100 = 5.
    const int32_t profession = player ? cv::Profession(*player) : 0;
    if (profession >= 100 && profession <= 102) set(static_cast<size_t>(4 + profession - 100), pair(1, 2));
}

// The part before the first '?' is the question for the confirm panel, and the second '_' field
// after it is the argument to send. The question is written even when no argument follows, but the
// panel opens only with one.
void CharacterWindow::ApplyValueText(std::string text) {
    const auto parts = st::Split(text, '?');
    SetText(ConfirmLabel, parts[0]);
    if (parts.size() < 2) return;
    const auto value = st::Split(st::Head(parts[1], '#'), '_');
    if (value.size() < 2) return;
    // Stored before the panel is shown, because OnConfirm sends whatever is held here.
    PendingArgument = value[1];
    if (ConfirmPanel) ConfirmPanel->SetActive(true);
}

// Carries the same four values as fields 5 to 8 of ApplyStatsText, but here they need not come
// together: a text with two fields sets the seconds and the flag and leaves both values alone.
void CharacterWindow::ApplyLabelText(std::string text) {
    const auto p = st::Split(st::Head(text, '?'), '_');
    ReadInt(p[0], RemainingSeconds);
    if (p.size() < 2) return;
    TextFlag = p[1] != ct::Pad;
    if (p.size() > 2) ReadInt(p[2], TextValueA);
    if (p.size() > 3) ReadInt(p[3], TextValueB);
}

void CharacterWindow::ShowSubPanel(std::string text) {
    if (!SubPanelLabel || !SubPanelLabel->transform()->parent()) return;
    engine::Ref<engine::GameObject> panel(SubPanelLabel->transform()->parent()->gameObject());
    // A tween left from an earlier text could finish during the new one and hide the panel too
    // early through HideSubPanel.
    TweenEngine::Stop(panel);
    SubPanelLabel->SetText(st::Head(text, '?'));
    // The large scale is set before the panel is activated, so it does not show at its old size
    // first. The tween then shrinks it from 5 to 1, and its finish message hides it by method
    // name.
    panel->transform()->SetLocalScale({5, 5, 1});
    panel->SetActive(true);
    TweenEngine::ScaleTo(panel, TweenEngine::BuildArgs({std::string(TweenKeys::ScaleKey), engine::Vector3{1, 1, 1},
                                                        std::string(ct::SubPanelFlagKey), true, std::string(TweenKeys::DurationKey), 0.8f,
                                                        std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21),
                                                        std::string(TweenKeys::OnFinishKey), std::string("HideSubPanel"),
                                                        std::string(TweenKeys::OnFinishKey) + std::string(TweenKeys::ReceiverSuffix),
                                                        TweenObjectRef(gameObject())}));
}

void CharacterWindow::HideSubPanel() {
    if (SubPanelLabel && SubPanelLabel->transform()->parent()) SubPanelLabel->transform()->parent()->gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- digits and countdown

CharacterWindow::DigitSprites CharacterWindow::LevelDigitSprites(int32_t n) {
    // The atlas holds decimal digits: tens digit, ten sign and units digit drawn with them read 42 as
    // "402", so the level is written as its decimal number, right-aligned (s2 the units).
    const auto digits = cv::DecimalDigits(n);
    DigitSprites d;
    // digits[0] is the units digit and a negative entry marks an unused place, so 2 - i turns the
    // order round for the sprites. For 42 the units 2 go to slot 2, the 4 to slot 1, and slot 0
    // stays hidden.
    for (size_t i = 0; i < 3; ++i) {
        const int32_t k = digits[i];
        d.shown[2 - i] = k >= 0;
        if (k >= 0) d.names[2 - i] = std::string(ct::DigitPrefix) + std::to_string(k);
    }
    return d;
}

namespace {

void ApplyDigits(const std::vector<engine::Ref<UISprite>>& sprites, const CharacterWindow::DigitSprites& d) {
    for (size_t i = 0; i < 3 && i < sprites.size(); ++i) {
        if (!sprites[i]) continue;
        // A hidden place has an empty name, so its sprite keeps the old one and is only switched
        // off. The size is fitted last because it depends on the sprite just chosen.
        if (!d.names[i].empty()) sprites[i]->SetSpriteName(d.names[i]);
        sprites[i]->gameObject()->SetActive(d.shown[i]);
        sprites[i]->MakePixelPerfect();
    }
}

}  // namespace

void CharacterWindow::ShowLevelDigits(int32_t n) { ApplyDigits(LevelDigits, LevelDigitSprites(n)); }
void CharacterWindow::ShowNextLevelDigits(int32_t n) { ApplyDigits(NextLevelDigits, LevelDigitSprites(n)); }

// 3725 seconds split into 1, 2 and 5, each with the pad in front because it is a single digit.
// Hours do not wrap at a day, so 90000 gives 25, and a negative count reads as zero.
std::array<std::string, 3> CharacterWindow::CountdownTexts(int32_t seconds) {
    const int32_t s = std::max(seconds, 0);
    const int32_t values[3] = {s / 3600, (s % 3600) / 60, s % 60};
    std::array<std::string, 3> out;
    for (size_t i = 0; i < 3; ++i) out[i] = (values[i] <= 9 ? std::string(ct::Pad) : "") + std::to_string(values[i]);
    return out;
}

void CharacterWindow::ShowCountdown() {
    const auto texts = CountdownTexts(RemainingSeconds);
    for (size_t i = 0; i < 3 && i < TimeLabels.size(); ++i) SetText(TimeLabels[i], texts[i]);
}

// ---------------------------------------------------------------- buttons

void CharacterWindow::OnCommandButtonA() { SendSectionCommand(ct::ArgumentA); }
void CharacterWindow::OnCommandButtonB() { SendSectionCommand(ct::ArgumentB); }
void CharacterWindow::OnCommandButtonC() { SendSectionCommand(ct::ArgumentC); }

// Sends the argument ApplyValueText stored when it opened the panel, then closes the panel.
void CharacterWindow::OnConfirm() {
    SendSectionCommand(PendingArgument);
    if (ConfirmPanel) ConfirmPanel->SetActive(false);
}

void CharacterWindow::OnCancelConfirm() {
    if (ConfirmPanel) ConfirmPanel->SetActive(false);
}

void CharacterWindow::OnTogglePanel() {
    if (TogglePanel) TogglePanel->SetActive(!TogglePanel->activeSelf());
}

// Sends one of two arguments, depending on whether the player holds ItemForButtonD at a bag
// position. BagItems is also read at SectionPosition, so the position is tested as well as the
// goods id.
void CharacterWindow::OnCommandButtonD() {
    bool held = false;
    if (auto player = Player()) {
        // Held for the whole walk, so the map cannot change under the loop through code that takes
        // the same monitor. It is released before any command is sent.
        std::lock_guard lock(player->Monitor());
        for (const auto& [position, record] : player->BagItems)
            if (record && InterGoodsTemplate::IsBagPosition(position) && record->GoodsId == ct::ItemForButtonD) {
                held = true;
                break;
            }
    }
    if (held) {
        SendOpenCommand(ct::ArgumentHaveItem);
        return;
    }
    // Without the item the panel opens too; OnPanelCommandButton and OnClosePanelButton close it
    // again.
    SendOpenCommand(ct::ArgumentNeedItem);
    if (CommandPanel) CommandPanel->SetActive(true);
}

void CharacterWindow::OnCommandButtonE() { SendOpenCommand(ct::ArgumentE); }

void CharacterWindow::OnPanelCommandButton() {
    SendOpenCommand(ct::ArgumentPanel);
    if (CommandPanel) CommandPanel->SetActive(false);
}

void CharacterWindow::OnClosePanelButton() {
    if (CommandPanel) CommandPanel->SetActive(false);
}

void CharacterWindow::OnCommandButtonF() { SendOpenCommand(ct::ArgumentF); }

void CharacterWindow::OnInfoButton() {
    PlayClick();
    if (InfoPanel) InfoPanel->SetActive(true);
}

void CharacterWindow::OnCloseInfoButton() {
    if (InfoPanel) InfoPanel->SetActive(false);
}

void CharacterWindow::PlayClick() { GameGlobals::PlayClickSound(); }
