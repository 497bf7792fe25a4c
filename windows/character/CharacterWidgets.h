#pragma once
// What the character window does to the shared widgets it holds: the avatar preview and its item
// detail frame, the badge popup's frame, badges and cells.
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

class BadgeButton;
class CharacterWindow;
class IconCell;

namespace character_widgets {

// Gives the preview the window's atlas owner and binds it to the local player.
void BindPreview(CharacterWindow& window);
// The effect sprite's box collider: centre (0, 0, 0), size (2.2, 1, 0).
void PrepareEffectCollider(CharacterWindow& window);
bool PreviewShown(const CharacterWindow& window);
// Parts off, item detail and preview hidden, the detail's pending icon key and goods id reset.
void HidePreview(CharacterWindow& window);
void PlaceBadge(const engine::Ref<BadgeButton>& badge, engine::Vector3 position);
bool CellActive(const engine::Ref<IconCell>& cell);
void PlaceCell(const engine::Ref<IconCell>& cell, engine::Vector3 position);

}  // namespace character_widgets
