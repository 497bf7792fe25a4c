#pragma once
// Where an actor's name plate stands: above the figure's head, in the actor's local pixels. The prefab
// puts it there and the overlay layout keeps it there, so that kinds the layout leaves alone (NPCs and
// the further creatures) show their plate above the head too, not across the body.
namespace plate_layout {

constexpr float NameLabelY = 85.0f;

}  // namespace plate_layout
