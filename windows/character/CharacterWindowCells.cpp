// Placeholder until the shared widgets land.
#include "windows/character/CharacterWidgets.h"
#include "windows/character/CharacterWindow.h"
#include "windows/pops/HudPopupController.h"
#include "protocol/records/InterStatRecord.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "core/GameGlobals.h"
#include "protocol/GameSession.h"
#include "windows/character/CharacterValues.h"
#include "windows/pops/PopupCommon.h"

namespace character_widgets {
void BindPreview(CharacterWindow&) {}
void PrepareEffectCollider(CharacterWindow&) {}
bool PreviewShown(const CharacterWindow&) { return false; }
void HidePreview(CharacterWindow&) {}
void PlaceBadge(const engine::Ref<BadgeButton>&, engine::Vector3) {}
bool CellActive(const engine::Ref<IconCell>&) { return false; }
void PlaceCell(const engine::Ref<IconCell>&, engine::Vector3) {}
}  // namespace character_widgets

void CharacterWindow::CollectIconCells() {}
void CharacterWindow::BuildEquipIcons() {}
void CharacterWindow::BuildItemIcons(int32_t) {}
void CharacterWindow::OnIconReady(std::string) {}
void CharacterWindow::ShowSlotLevels() {}
void CharacterWindow::StepEffectFrames() {}
void CharacterWindow::AddBadge(const std::string&, int32_t) {}
void CharacterWindow::OnBadgeClicked(int32_t) {}
void CharacterWindow::OnEquipCellClicked(int32_t) {}
void CharacterWindow::OnPreviewCommand() {}
void CharacterWindow::KeepPreviewOnce() { PreviewKeepOnce = true; }
void CharacterWindow::PostWindowEvent() {}
std::string CharacterWindow::FilterText(const std::string& text) { return HudPopupController::FilterText(text); }
bool CharacterWindow::UsesFrameA(int32_t, int32_t) { return false; }
int32_t CharacterWindow::LastDigit(int32_t value) { return (value < 0 ? -value : value) % 10; }
int32_t CharacterWindow::GemGrade(const InterStatRecord& record, bool& graded) {
    graded = false;
    const auto s = character_values::Sockets(record);
    for (int32_t v : s) if (v < 130000) return 0;
    for (int32_t v : s) if (LastDigit(v) < 4) return 0;
    graded = true;
    int32_t result = 5;
    bool five = true, six = true;
    for (int32_t v : s) { five = five && LastDigit(v) >= 5; six = six && LastDigit(v) >= 6; }
    if (five) result = 6;
    if (five && six) result = 7;
    return result;
}
