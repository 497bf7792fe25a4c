#pragma once
// Registers the behaviour classes of the group windows with the layout loader (once per run).
void RegisterGroupLayouts();
