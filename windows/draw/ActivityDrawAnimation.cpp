// The draw board's animation: the highlight's run to a single draw's slot, the ten draw's flashing, the
// won slots' blinking and the prize panel with its countdown. Every step runs in the window's frame on
// the unscaled frame time, so a slowed or stopped game clock does not slow the draw.
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "tween/TweenEngine.h"
#include "windows/draw/ActivityDetailWindow.h"
#include "windows/draw/DrawTexts.h"
#include "windows/widgets/Templates.h"

namespace T = draw_texts;

namespace {

// Returns void so that a handler can log and leave in one statement, as ApplyData does with
// "return DrawFail(...)". It logs a warning and has no other effect.
void DrawFail(std::string_view what) { engine::Debug::LogWarning("activity detail window: " + std::string(what)); }

}  // namespace

// Turns the server's result table into the start state of an animation and builds the prize cells;
// Update does the rest over the following frames. Kind 1 starts the highlight's run, while other
// kinds collect their slots in Winners and start the flashing.
void ActivityDetailWindow::ApplyData(std::shared_ptr<KeyedTable> table) {
    if (!table) return DrawFail("a draw result without its table");
    const Value status = table->Get(PayloadKey::Feature3FE2A);
    if (!status.IsInt32()) return DrawFail("a draw result without its status");
    // Status 4 leaves before anything is touched, so the cells, the winners and a running
    // animation stay as they are.
    if (status.AsInt32() == 4) return;
    if (ResultRoot) templates::DestroyChildren(ResultRoot->transform());
    BoardMode = 2;
    Winners.clear();
    int32_t nextResult = 1;
    for (const auto& [key, value] : table->Entries()) {
        const std::string& name = key.AsText();
        // These three keys describe the whole result. Every other key has to hold a table for one
        // won item, so a new plain field from the server must be added here or it is rejected as a
        // malformed entry.
        if (name == PayloadKey::Feature3FE2A || name == PayloadKey::Name || name == PayloadKey::Feature3FE2B) continue;
        auto entry = value.AsTable();
        const Value kind = table->Get(PayloadKey::Feature3FE2B);
        if (!entry || !kind.IsInt32()) return DrawFail("a draw result entry or kind of the wrong type");
        const Value slot = entry->Get(PayloadKey::FamilyA), goods = entry->Get(PayloadKey::FamilyB), count = entry->Get(PayloadKey::Count);
        if (!slot.IsInt32() || !goods.IsInt32() || !count.IsInt32()) return DrawFail("a won item without its slot, goods or count");
        // A slot off the ring could never be reached by the highlight.
        if (slot.AsInt32() < 0 || slot.AsInt32() >= RingSlots) return DrawFail("a won slot off the ring");
        if (kind.AsInt32() == 1) {
            ResultSlot = slot.AsInt32();
            // Forward distance on the ring from the highlight to the won slot, always 0 to 15.
            // From slot 14 to slot 3 it is 3 - 14 + 16 = 5; with the two full rounds the run takes
            // 37 steps, and 14 + 37 = 51 lands on 51 mod 16 = 3.
            StepsOffset = ResultSlot >= CurrentSlot ? ResultSlot - CurrentSlot : ResultSlot - CurrentSlot + RingSlots;
            Rounds = 2;
            // A result that overtakes a running one starts its run afresh, so that it ends on its slot.
            StepCount = 0;
            StepTimer = 0;
            Spinning = true;
            ShowHighlight();
            BuildCell(0, goods.AsInt32(), count.AsInt32());
        } else {
            Winners.push_back(slot.AsInt32());
            // Only the first entry of a ten draw resets the counters; the others find Flashing set
            // and join the same run. A result that arrives during the flashing keeps the running
            // count, and the last flash then shows the new Winners.
            if (!Flashing) {
                FlashCount = 0;
                FlashTimer = 0;
            }
            Flashing = true;
            // Cells count up from 1 here, because cell 0 is the one the single draw uses.
            BuildCell(nextResult++, goods.AsInt32(), count.AsInt32());
        }
    }
}

// Advances the draw as a chain of flags: Spinning leads to Blinking, Flashing to MultiBlinking,
// and both blinks open the prize panel. Closing is set later, by the tween that PrizeEntrance
// starts. The blocks stand in chain order, so a phase that ends hands over to the next within the
// same frame.
void ActivityDetailWindow::Update() {
    const float dt = engine::Time::unscaledDeltaTime();

    if (Spinning) {
        StepTimer += dt;
        const int32_t steps = Rounds * RingSlots + StepsOffset;
        // The wait before each step depends on its place in the run: 0.8 s before the first, then
        // 0.4, 0.3, 0.2 and 0.1 s down to 0.05 s, and the same waits rising again at the end up to
        // 0.5 s. Rounds is 2, so there are at least 32 steps and the speeding up and slowing down
        // never overlap. A run of 37 steps takes at least 4.65 s.
        if (StepCount == 0) {
            if (StepTimer >= 0.8f) StepHighlight();
        } else if (StepCount == steps - 1) {
            if (StepTimer >= 0.5f) {
                StepHighlight();
                Spinning = false;
                CurrentSlot = ResultSlot;
                // Stored only when the run has ended, so a slot passed on the way is never saved.
                // Save writes it out at once instead of leaving it to a normal exit of the game.
                engine::PlayerPrefs::SetInt(T::SavedSlotKey, CurrentSlot);
                engine::PlayerPrefs::Save();
                StepCount = 0;
                Blinking = true;
            }
        } else if (StepCount == steps - 2 || StepCount == 1) {
            if (StepTimer >= 0.4f) StepHighlight();
        } else if (StepCount == steps - 3 || StepCount == 2) {
            if (StepTimer >= 0.3f) StepHighlight();
        } else if (StepCount == steps - 4 || StepCount == 3) {
            if (StepTimer >= 0.2f) StepHighlight();
        } else if (StepCount == steps - 5 || StepCount == 4) {
            if (StepTimer >= 0.1f) StepHighlight();
        } else if (StepTimer >= 0.05f) {
            StepHighlight();
        }
    }

    if (Blinking) {
        BlinkTimer += dt;
        // The slot is lit when the run ends, and the toggle count is even, so after six toggles,
        // about 1.5 s, it is lit again when the panel opens.
        if (BlinkCount < BlinkToggles) {
            if (BlinkTimer >= BlinkInterval) {
                BlinkTimer = 0;
                ++BlinkCount;
                ToggleHighlight(ResultSlot);
            }
        } else {
            if (Backdrop) Backdrop->SetActive(true);
            // Remembered for OnPrizeClosed, which takes the won cell off the ring only after a
            // single draw.
            SinglePrize = true;
            PrizeEntrance();
            BlinkCount = 0;
            Blinking = false;
            if (TierSprite) PlayAudio(engine::Ref<engine::GameObject>(TierSprite->gameObject()));
        }
    }

    if (Flashing) {
        FlashTimer += dt;
        if (FlashCount < Flashes) {
            if (FlashCount == 0) PlayAudio(RecordRoot);
            if (FlashTimer >= FlashInterval) {
                FlashTimer = 0;
                // Counted before RandomFlash is called, because that method compares FlashCount
                // with Flashes to recognise the last flash.
                ++FlashCount;
                RandomFlash();
            }
        } else {
            FlashCount = 0;
            Flashing = false;
            MultiBlinking = true;
        }
    }

    if (MultiBlinking) {
        MultiBlinkTimer += dt;
        if (MultiBlinkCount < BlinkToggles) {
            if (MultiBlinkTimer >= BlinkInterval) {
                MultiBlinkTimer = 0;
                ++MultiBlinkCount;
                for (int32_t slot : Winners) ToggleHighlight(slot);
            }
        } else {
            if (Backdrop) Backdrop->SetActive(true);
            SinglePrize = false;
            PrizeEntrance();
            MultiBlinkCount = 0;
            MultiBlinking = false;
            if (TierSprite) PlayAudio(engine::Ref<engine::GameObject>(TierSprite->gameObject()));
        }
    }

    if (Closing) {
        CloseTimer += dt;
        // Sixteen ticks of one second. The first writes 14, the fifteenth writes 0 and the
        // sixteenth clears the label; the next frame then closes the panel. A change of
        // CountdownTicks needs the 14 in the label text changed with it.
        if (CloseCount < CountdownTicks) {
            if (CloseTimer >= 1.0f) {
                CloseTimer = 0;
                if (CloseCountdownLabel)
                    CloseCountdownLabel->SetText(CloseCount < CountdownTicks - 1 ? std::string(T::CountdownPrefix) + std::to_string(14 - CloseCount) +
                                                                                      std::string(T::CountdownSuffix)
                                                                                : std::string());
                ++CloseCount;
            }
        } else {
            PrizeExit();
            if (Backdrop) Backdrop->SetActive(false);
            Closing = false;
            // The new draw count is held in PendingCountText and shown as the panel closes, here
            // and in OnPrizeCloseButton alike.
            if (DrawCountLabel) DrawCountLabel->SetText(PendingCountText);
            CloseCount = 0;
        }
    }
}

// A slot outside Highlights or without a sprite is ignored, so callers need not check. The sprite
// is resized after the swap because a new sprite name alone would keep the old size.
void ActivityDetailWindow::SetHighlight(int slot, bool selected) {
    if (slot < 0 || static_cast<size_t>(slot) >= Highlights.size() || !Highlights[static_cast<size_t>(slot)]) return;
    auto& sprite = Highlights[static_cast<size_t>(slot)];
    sprite->SetSpriteName(std::string(selected ? T::HighlightSelected : T::HighlightNormal));
    sprite->MakePixelPerfect();
}

// Clears the whole ring before lighting CurrentSlot, which also removes what an earlier flash or
// blink left lit.
void ActivityDetailWindow::ShowHighlight() {
    for (int slot = 0; slot < static_cast<int>(Highlights.size()); ++slot) SetHighlight(slot, false);
    SetHighlight(CurrentSlot, true);
}

// The sprite's name is the only record of whether a slot is lit. A sprite showing neither of the
// two highlight names is left alone.
void ActivityDetailWindow::ToggleHighlight(int slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= Highlights.size() || !Highlights[static_cast<size_t>(slot)]) return;
    const std::string& name = Highlights[static_cast<size_t>(slot)]->spriteName();
    if (name == T::HighlightSelected)
        SetHighlight(slot, false);
    else if (name == T::HighlightNormal)
        SetHighlight(slot, true);
}

void ActivityDetailWindow::StepHighlight() {
    // Time beyond the threshold is dropped, so one frame makes at most one step: a slow frame rate
    // lengthens the run but skips no slot.
    StepTimer = 0;
    ++StepCount;
    if (CurrentSlot >= 0 && static_cast<size_t>(CurrentSlot) < Highlights.size() && Highlights[static_cast<size_t>(CurrentSlot)])
        PlayAudio(engine::Ref<engine::GameObject>(Highlights[static_cast<size_t>(CurrentSlot)]->gameObject()));
    // Slot 15 is followed by slot 0. The sound above is played on the slot being left, before this
    // moves on.
    CurrentSlot = CurrentSlot >= RingSlots - 1 ? 0 : CurrentSlot + 1;
    ShowHighlight();
}

// Lights ten different slots at random. Each pick is erased from the pool, which shrinks from 16
// entries to 6, so no slot is chosen twice.
void ActivityDetailWindow::RandomFlash() {
    std::vector<int> pool;
    for (int slot = 0; slot < RingSlots; ++slot) {
        pool.push_back(slot);
        SetHighlight(slot, false);
    }
    for (int i = 0; i < FlashedSlots && !pool.empty(); ++i) {
        const int at = engine::Random::Range(0, static_cast<int>(pool.size()));
        SetHighlight(pool[static_cast<size_t>(at)], true);
        pool.erase(pool.begin() + at);
    }
    // The last flash replaces the random picks with the won slots, which gives the blinking that
    // follows its lit starting state.
    if (FlashCount == Flashes) {
        for (int slot = 0; slot < RingSlots; ++slot) SetHighlight(slot, false);
        for (int32_t slot : Winners) SetHighlight(slot, true);
    }
}

// The prize panel's tweens keep real time too.
void ActivityDetailWindow::PrizeEntrance() {
    if (!PrizePanel) return;
    auto scale = TweenEngine::BuildArgs({std::string(TweenKeys::ScaleKey), engine::Vector3{1, 1, 1}, std::string(TweenKeys::DurationKey),
                                         TweenSeconds, std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21),
                                         std::string(TweenKeys::InLocalSpaceKey), true, std::string(TweenKeys::UnscaledTimeKey), true,
                                         std::string(TweenKeys::OnFinishKey), std::string("StartCloseCountdown"),
                                         std::string(TweenKeys::OnFinishKey) + "subject", Self()});
    auto move = TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), engine::Vector3{0, -50, -6}, std::string(TweenKeys::DurationKey),
                                        TweenSeconds, std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21),
                                        std::string(TweenKeys::InLocalSpaceKey), true, std::string(TweenKeys::UnscaledTimeKey), true});
    if (scale) TweenEngine::ScaleTo(PrizePanel, std::move(*scale));
    if (move) TweenEngine::MoveTo(PrizePanel, std::move(*move));
}

// The reverse of PrizeEntrance. Here the move tween carries the callback, so OnPrizeClosed runs
// after the panel has left. Without a PrizePanel neither tween starts and that callback does not
// come.
void ActivityDetailWindow::PrizeExit() {
    if (!PrizePanel) return;
    auto scale = TweenEngine::BuildArgs({std::string(TweenKeys::ScaleKey), engine::Vector3{0.01f, 0.01f, 1}, std::string(TweenKeys::DurationKey),
                                         TweenSeconds, std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21),
                                         std::string(TweenKeys::InLocalSpaceKey), true, std::string(TweenKeys::UnscaledTimeKey), true});
    auto move = TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), engine::Vector3{125, -306, -6}, std::string(TweenKeys::DurationKey),
                                        TweenSeconds, std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21),
                                        std::string(TweenKeys::InLocalSpaceKey), true, std::string(TweenKeys::UnscaledTimeKey), true,
                                        std::string(TweenKeys::OnFinishKey), std::string("OnPrizeClosed"),
                                        std::string(TweenKeys::OnFinishKey) + "subject", Self()});
    if (scale) TweenEngine::ScaleTo(PrizePanel, std::move(*scale));
    if (move) TweenEngine::MoveTo(PrizePanel, std::move(*move));
}

// Called by the entrance tween through its name as a string, so renaming the method means changing
// the text in PrizeEntrance too.
void ActivityDetailWindow::StartCloseCountdown() { Closing = true; }

// Closes the panel ahead of the countdown with the same steps as the end of Update's countdown.
// Clearing Closing keeps the countdown from closing it a second time, and CloseCount goes back to
// 0 for the next prize.
void ActivityDetailWindow::OnPrizeCloseButton() {
    PlayClick();
    PrizeExit();
    if (Backdrop) Backdrop->SetActive(false);
    Closing = false;
    if (DrawCountLabel) DrawCountLabel->SetText(PendingCountText);
    CloseCount = 0;
}

void ActivityDetailWindow::OnPrizeClosed() {
    if (CloseCountdownLabel) CloseCountdownLabel->SetText(std::string(T::CountdownIdle));
    if (SinglePrize) {
        const std::string won = std::string(T::RingCellPrefix) + std::to_string(ResultSlot);
        // The index moves on only when nothing was erased, since erasing shifts the next cell into
        // the current place.
        for (size_t i = 0; i < RingCellObjects.size();) {
            if (RingCellObjects[i] && RingCellObjects[i]->name() == won) {
                engine::Object::Destroy(RingCellObjects[i]);
                RingCellObjects.erase(RingCellObjects.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }
    if (PendingListFlag == 1) {
        // Cleared before the call, so the list is applied once and a flag set again during
        // ApplyListData is not lost.
        PendingListFlag = 0;
        ApplyListData(PendingList);
    }
}
