#pragma once
// Registers the automatic play behaviours with the layout registry.
void RegisterAutoPlayLayouts();
