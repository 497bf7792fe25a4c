// The rank detail view: the current and next rank of the position -16 item with their values and
// pictures, the differences to the next step and rank, the progress bar, the server's detail texts
// (feature 20), the zooming notice and the placement of the three picture holders.
#include <algorithm>
#include <mutex>
#include <string>

#include "core/GameGlobals.h"
#include "core/loading/DisplayOffsets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UITexture.h"
#include "protocol/GameSession.h"
#include "tween/TweenArgs.h"
#include "tween/TweenEngine.h"
#include "ui/WindowCommand.h"
#include "windows/widgets/CharacterTexts.h"
#include "windows/widgets/CharacterValues.h"
#include "windows/character/CharacterWidgets.h"
#include "windows/character/CharacterWindow.h"
#include "windows/widgets/ServerText.h"
#include "windows/widgets/PopupCommon.h"
#include "windows/widgets/QualityColours.h"
#include "core/loading/CachedIcon.h"

namespace ct = character_texts;
namespace cv = character_values;
namespace st = server_text;

namespace {

// Every non-empty part of the text split at the separator.
std::vector<std::string> Parts(std::string_view text, char separator) {
    std::vector<std::string> out;
    for (auto& p : st::Split(text, separator))
        if (!p.empty()) out.push_back(std::move(p));
    return out;
}

// The quality's code stands between ColourOpen and ColourClose, and ColourEnd follows the name, so
// the colouring covers the name and nothing a caller may append.
std::string ColouredName(const InterGoodsTemplate& goods) {
    return std::string(ct::ColourOpen) + std::string(quality_colours::Code(goods.Quality)) + std::string(ct::ColourClose) + goods.Name.Get() + std::string(ct::ColourEnd);
}

// A null table gives null, so callers can pass the session's table unchecked, but they must test
// the result. The lock covers the lookup alone. The returned pointer keeps the template alive
// after the lock is released.
std::shared_ptr<InterGoodsTemplate> Template(const std::shared_ptr<GoodsTemplateTable>& table, int32_t id) {
    if (!table) return nullptr;
    std::lock_guard lock(table->Monitor());
    return table->Get(id);
}

}  // namespace

// The number keeps its own minus sign and gets no plus sign: 15 and -5 appear as "15" and "-5"
// between prefix and suffix.
std::string CharacterWindow::DeltaText(int32_t delta) const {
    return std::string(ct::DeltaPrefix) + std::to_string(delta) + std::string(ct::DeltaSuffix);
}

// Works out from the item's goods id which goods come next. `next` is the following rank and
// `step` the following step within the rank. `final` marks a last step, after which only the next
// rank is left. Which formula applies depends on marks in the goods' name, so a changed name
// changes the chain.
CharacterWindow::RankChain CharacterWindow::ChainOf(int32_t goodsId, const InterGoodsTemplate& goods) {
    RankChain chain;
    const std::string name = goods.Name.Get();
    // Tested before the name marks, and on the link id instead of the goods id. The top rank gets
    // neither a next rank nor a step.
    if (cv::LinkId(goods) == TopRankGoods) {
        chain.top = true;
    } else if (name.find(ct::StepMark) == std::string::npos) {
        chain.next = goodsId + 1;
        // Each rank owns four consecutive step ids from 80013 on. Rank 80001 leads to rank 80002
        // and first step 80013, rank 80002 to rank 80003 and first step 80017.
        chain.step = (goodsId - 80001) * 4 + 80013;
    } else {
        // The way back from a step to its rank's successor, where integer division folds four step
        // ids into one: 80013 to 80016 all give 80002, and 80017 gives 80003.
        chain.next = (goodsId - 80013) / 4 + 80002;
        if (name.find(ct::FinalMark) == std::string::npos)
            chain.step = cv::LinkId(goods) + 1;
        else
            chain.final = true;
    }
    return chain;
}

void CharacterWindow::SetRankPicture(const engine::Ref<UITexture>& widget, int32_t iconId) {
    if (!widget) return;
    // The rank's goods not known yet (their templates still on the way): no picture to ask for.
    if (iconId <= 0) {
        widget->SetMaterial(nullptr);
        return;
    }
    const std::string key = std::string(ct::IconPrefix) + std::to_string(iconId) + std::string(ct::RankPictureSuffix);
    bool drawn = false;
    auto material = cached_icon::Material(IconShader, key, RankRequester, &drawn);
    // A picture that could not be drawn yet leaves the widget as it is. OnIconReadyB repeats the
    // request with a key and sets the material then.
    if (drawn) widget->SetMaterial(material);
}

// The next rank's picture is taken to be the following icon id. An unknown icon (0) or the top
// rank passes 0 for it, which makes SetRankPicture clear the widget instead of asking for a
// picture.
void CharacterWindow::SetRankPictures(int32_t iconId) {
    SetRankPicture(RankImage, iconId);
    SetRankPicture(NextRankImage, iconId <= 0 || iconId == TopRankGoods ? 0 : iconId + 1);
}

// Sets the bar's target from the BonusTable entry of the given rank id. Without an entry,
// MaxValue, RevealTarget and the panel all keep their previous state, so ApplyDetail has to fill
// the table before it refreshes the view.
void CharacterWindow::ProgressUpdate(int32_t next) {
    auto entry = BonusTable.find(next);
    if (entry == BonusTable.end()) return;
    auto required = entry->second.find(std::string(ct::RequiredKey));
    MaxValue = required == entry->second.end() ? 0 : required->second;
    auto player = GameGlobals::Session.Get() ? GameGlobals::Session.Get()->GetPlayer() : nullptr;
    const int32_t power = player ? cv::PowerValue(*player) : 0;
    if (MaxValue == 0) {
        RevealTarget = 1;
    } else {
        // Meeting the requirement exactly gives 650. With 1000 required and bonus plus power at
        // 500, the target is 325. The fraction is cut off, and results of 0 or less become 1. A
        // requirement of 0 is handled above to avoid dividing by it.
        RevealTarget = static_cast<int32_t>(650.0 * static_cast<double>(ComputeBonus() + power) / static_cast<double>(MaxValue));
        if (RevealTarget <= 0) RevealTarget = 1;
    }
    if (RevealPanel) {
        auto clip = RevealPanel->clipRange();
        // The clip's z is its width. It is only ever reduced here: when the bar already reaches
        // past the new target it drops back to 1, otherwise it stays where it is.
        if (static_cast<float>(RevealTarget) < clip.z) {
            clip.z = 1;
            RevealPanel->SetClipRange(clip);
        }
    }
}

// Rebuilds the whole view from the item at position -16, starting from empty names, pictures and
// zeroed values. The branches below fill currentValues_ and nextValues_, and the difference labels
// are written from them at the end. If the item's own template is unknown, both stay zero and the
// rank differences show 0.
void CharacterWindow::RefreshDetailView() {
    SetText(RankNameLabel, "");
    SetText(NextRankNameLabel, "");
    if (RankImage) RankImage->SetMaterial(nullptr);
    if (NextRankImage) NextRankImage->SetMaterial(nullptr);
    currentValues_ = {};
    nextValues_ = {};
    // Reads both members when it is called, not here, so a branch must set nextValues_ before
    // passing this to setAll.
    auto difference = [this](size_t i) { return DeltaText(nextValues_[i] - currentValues_[i]); };
    auto setAll = [](std::vector<engine::Ref<UILabel>>& labels, auto&& text) {
        for (size_t i = 0; i < labels.size() && i < 4; ++i) SetText(labels[i], text(i));
    };

    auto session = GameGlobals::Session.Get();
    auto player = session ? session->GetPlayer() : nullptr;
    auto templates = session ? session->GetGoodsTemplates() : nullptr;
    std::shared_ptr<InterStatRecord> rank;
    // The record's fields are atomic; only the table read needs the lock, and it is released before any
    // template is read (the pop-ups take the template lock first and then this one).
    if (player) {
        std::lock_guard itemLock(player->Monitor());
        rank = player->BagItems.Get(-16);
    }
    // Without the item, rank 80001 is presented as the next one. currentValues_ stays zero, so
    // every difference equals that rank's full value.
    if (!rank) {
        if (auto first = Template(templates, 80001)) {
            SetText(NextRankNameLabel, ColouredName(*first));
            nextValues_ = cv::RankValues(*first);
            setAll(RankStatLabels, [this](size_t i) { return std::to_string(nextValues_[i]); });
            ProgressUpdate(80001);
            setAll(StepDeltaLabels, difference);
        }
        // Replaces the title that ApplyDetail wrote just before calling this method.
        SetText(DetailTitleLabel, std::string(ct::Pad));
        auto first = Template(templates, 80001);
        SetRankPicture(NextRankImage, first ? first->IconId.Get() : 0);
    } else if (auto cur = Template(templates, rank->GoodsId)) {
        SetText(RankNameLabel, ColouredName(*cur));
        currentValues_ = cv::RankValues(*cur);
        const RankChain chain = ChainOf(rank->GoodsId, *cur);
        if (chain.top) {
            for (auto& label : RankStatLabels) SetText(label, std::string(ct::TopRankText));
            // Equal values make every rank difference 0 at the top. ProgressUpdate is not called
            // in this branch, so the bar is put back to its smallest width by hand.
            nextValues_ = currentValues_;
            MaxValue = 0;
            RevealTarget = 1;
            if (RevealPanel) {
                auto clip = RevealPanel->clipRange();
                clip.z = 1;
                RevealPanel->SetClipRange(clip);
            }
        } else if (auto next = Template(templates, chain.next)) {
            SetText(NextRankNameLabel, ColouredName(*next));
            const auto pairs = cv::PairsOf(*next);
            // The first three labels show pair entries 2, 3 and 4, and the fourth shows the single
            // value f. The size checks allow for a window with fewer labels.
            for (size_t i = 0; i < 3 && i < RankStatLabels.size(); ++i)
                SetText(RankStatLabels[i], std::to_string(pairs.first[i + 2]) + std::string(ct::ItemStatSeparator) +
                                               std::to_string(pairs.second[i + 2]));
            if (RankStatLabels.size() > 3) SetText(RankStatLabels[3], std::to_string(pairs.f));
            nextValues_ = cv::RankValues(*next);
            ProgressUpdate(chain.next);
        }
        if (chain.step != 0) {
            if (auto step = Template(templates, chain.step)) {
                // Kept in a local so that nextValues_ still holds the next rank. The step labels
                // measure to the next step, while the rank labels below measure to the next rank.
                const auto values = cv::RankValues(*step);
                setAll(StepDeltaLabels, [&](size_t i) { return DeltaText(values[i] - currentValues_[i]); });
            }
        } else if (chain.final && Template(templates, chain.next)) {
            // After the last step, the next step is the next rank itself, so both rows of labels
            // show the same differences.
            setAll(StepDeltaLabels, difference);
        }
        auto again = Template(templates, rank->GoodsId);
        SetRankPictures(again ? again->IconId.Get() : 0);
    }
    setAll(RankDeltaLabels, difference);
    if (TotalLabel) TotalLabel->transform()->SetLocalScale({20, 20, 1});
    PulseFlags[1] = false;
    PulseFlags[0] = true;
}

// The command is held by value, so its text stays valid while ApplyDetail works on a reference to
// it.
void CharacterWindow::ApplyDetailText(std::shared_ptr<const WindowCommand> command) {
    if (!command) return;
    ApplyDetail(command->subCode, command->text);
}

// Only the first non-empty part before a '?' is used; text without one is ignored. Parts drops
// empty pieces at each level, so field positions count non-empty fields only.
void CharacterWindow::ApplyDetail(int32_t subCommand, const std::string& text) {
    const auto outer = Parts(text, '?');
    if (outer.empty()) return;
    const std::string& payload = outer[0];
    switch (subCommand) {
        case 0: {
            // Example: "100#5;200#8_Title:3:7" stores 100 and 5 for rank 80001, 200 and 8 for rank
            // 80002, sets the title to "Title", puts 3 into labels A and C and 7 into label B.
            const auto q = Parts(payload, '_');
            if (q.size() < 2) return;
            const auto tiers = Parts(q[0], ';');
            const auto r = Parts(q[1], ':');
            if (r.empty()) return;
            SetText(DetailTitleLabel, r[0]);
            if (r.size() < 2) return;
            SetText(DetailLabelA, std::string(ct::DetailPrefix) + r[1] + std::string(ct::DetailSuffixLong));
            SetText(DetailLabelC, std::string(ct::DetailPrefix) + r[1] + std::string(ct::DetailSuffixShort));
            // With fewer than three detail fields, BonusTable is not changed and the view is not
            // refreshed.
            if (r.size() < 3) return;
            SetText(DetailLabelB, std::string(ct::DetailPrefix) + r[2] + std::string(ct::DetailSuffixLong));
            for (size_t i = 0; i < tiers.size(); ++i) {
                const auto values = Parts(tiers[i], '#');
                std::map<std::string, int32_t> entry;
                entry[std::string(ct::RequiredKey)] = values.empty() ? 0 : st::ToInt(values[0]);
                entry[std::string(ct::SecondKey)] = values.size() < 2 ? 0 : st::ToInt(values[1]);
                // A second table replaces the first one's entry for the same rank.
                BonusTable[80001 + static_cast<int32_t>(i)] = std::move(entry);
            }
            // Comes after the loop because ProgressUpdate reads the requirements just stored.
            RefreshDetailView();
            return;
        }
        case 1: {
            // Cleared first because SetRankPicture leaves a widget alone while its picture is not
            // drawn, and the old rank's picture would otherwise stay. Without a player or the
            // item, both remain empty.
            if (RankImage) RankImage->SetMaterial(nullptr);
            if (NextRankImage) NextRankImage->SetMaterial(nullptr);
            const auto s = Parts(payload, '_');
            if (s.size() > 2) {
                SetText(DetailTitleLabel, s[0]);
                // The flag is only raised here. Any other text leaves it and the group's scale as
                // they were.
                if (s[1] == ct::PulseFlag) {
                    for (auto& o : PulseGroupB)
                        if (o) o->transform()->SetLocalScale({31, 29, 0});
                    PulseFlags[2] = true;
                }
                if (s[2] == ct::PulseFlag) {
                    for (auto& o : PulseGroupC)
                        if (o) o->transform()->SetLocalScale({18, 21, 0});
                    PulseFlags[4] = true;
                }
            }
            auto session = GameGlobals::Session.Get();
            auto player = session ? session->GetPlayer() : nullptr;
            if (!player) return;
            std::shared_ptr<InterStatRecord> rank;
            {
                std::lock_guard lock(player->Monitor());
                rank = player->BagItems.Get(-16);
            }
            if (rank) {
                auto goods = Template(session->GetGoodsTemplates(), rank->GoodsId);
                SetRankPictures(goods ? goods->IconId.Get() : 0);
            }
            return;
        }
        case 3:
            SetText(NoticeLabel, payload);
            if (NoticePopup) {
                // The running tween is stopped before the scale is set, or it would go on changing
                // it. The popup waits hidden at five times its size, ready for ShowNoticePopup to
                // shrink it.
                TweenEngine::Stop(NoticePopup);
                NoticePopup->SetActive(false);
                NoticePopup->transform()->SetLocalScale({5, 5, 1});
            }
            // Drops a showing still pending from an earlier notice, so two notices within 0.3
            // seconds open the popup once, with the later text.
            CancelInvoke("ShowNoticePopup");
            Invoke("ShowNoticePopup", 0.3f);
            return;
        default: return;
    }
}

// Shrinks the popup from the scale of 5 set by ApplyDetail to normal size within 0.3 seconds, then
// leaves it up until the delayed hide.
void CharacterWindow::ShowNoticePopup() {
    if (!NoticePopup) return;
    NoticePopup->SetActive(true);
    TweenEngine::ScaleTo(NoticePopup, TweenEngine::BuildArgs({std::string(TweenKeys::ScaleKey), engine::Vector3{1, 1, 1},
                                                              std::string(TweenKeys::InLocalSpaceKey), true,
                                                              std::string(TweenKeys::DurationKey), 0.3f,
                                                              std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21)}));
    // A hide left over from an earlier notice would cut this one short. Cancelling it gives each
    // notice its full three seconds.
    CancelInvoke("HideNoticePopup");
    Invoke("HideNoticePopup", 3);
}

void CharacterWindow::HideNoticePopup() {
    if (!NoticePopup) return;
    NoticePopup->transform()->SetLocalScale({1, 1, 1});
    NoticePopup->SetActive(false);
}

// Takes a picture that has become available. The item is looked up afresh, because the rank may
// have changed since the picture was requested.
void CharacterWindow::OnIconReadyB(std::string key) {
    auto session = GameGlobals::Session.Get();
    auto player = session ? session->GetPlayer() : nullptr;
    if (!player) return;
    std::shared_ptr<InterStatRecord> rank;
    {
        std::lock_guard lock(player->Monitor());
        rank = player->BagItems.Get(-16);
    }
    if (!rank) return;
    auto goods = Template(session->GetGoodsTemplates(), rank->GoodsId);
    const int32_t iconId = goods ? goods->IconId.Get() : 0;
    bool drawn = false;
    auto material = cached_icon::Material(IconShader, key, RankRequester, &drawn);
    if (!drawn) return;
    // SetRankPicture builds its keys around the icon id, so a key holding the current rank's id
    // belongs to the current picture and any other key goes to the next rank's widget.
    if (key.find(std::to_string(iconId)) != std::string::npos) {
        if (RankImage) RankImage->SetMaterial(material);
        if (iconId == TopRankGoods && NextRankImage) NextRankImage->SetMaterial(nullptr);
    } else if (NextRankImage) {
        NextRankImage->SetMaterial(material);
    }
}

// The arrays for positions, ids and depths share their index with PictureCells: cell 0 belongs to
// position -6, cell 1 to -4 and cell 2 to -8. Reordering one means reordering all.
void CharacterWindow::PlacePictureHolders() {
    auto session = GameGlobals::Session.Get();
    auto player = session ? session->GetPlayer() : nullptr;
    if (!player) return;
    int32_t ids[3] = {0, 0, 0};
    {
        std::shared_ptr<InterStatRecord> records[3];
        {
            std::lock_guard lock(player->Monitor());
            const int32_t positions[3] = {-6, -4, -8};
            // Only the record pointers are copied under the player's lock. The templates are
            // looked up after it is released, which keeps the two locks from being nested.
            for (int i = 0; i < 3; ++i) records[i] = player->BagItems.Get(positions[i]);
        }
        auto templates = session->GetGoodsTemplates();
        for (int i = 0; i < 3; ++i)
            if (records[i])
                if (auto goods = Template(templates, records[i]->GoodsId)) ids[i] = goods->IconId;
    }
    const float depth[3] = {-2, -4, -3};
    for (size_t i = 0; i < 3 && i < PictureCells.size(); ++i) {
        // An icon without an entry leaves its cell where it was. An empty position is looked up as
        // id 0.
        auto offset = DisplayOffsets::Offsets.find(ids[i]);
        if (offset == DisplayOffsets::Offsets.end()) continue;
        if (i == 2 && !character_widgets::CellActive(PictureCells[i])) continue;
        // The table's y counts downwards and is therefore subtracted: an offset of 10, 5 places
        // the cell at -176, -44.
        character_widgets::PlaceCell(PictureCells[i], {-186 + offset->second.x, -39 - offset->second.y, depth[i]});
    }
}
