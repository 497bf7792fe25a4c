#pragma once
// Registers the shared widgets (icon cells, buttons, badges, the step pointer, the scroll bar size lock,
// the item tip view and the text frame) with the layout loader. Call once at start, where the
// interface's own layouts are registered.
void RegisterWidgetLayouts();
