#pragma once

// Registers the layouts of the interface, the start panels and every window library: the game screen
// and the interface manager's test fixture make the same set.
void RegisterWindowLayouts();
