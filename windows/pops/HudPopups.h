#pragma once
// Registers the HUD pop-up family: its behaviour classes (the controller, the toast, the tip, the
// pop-up windows, the map transition overlay, the NPC dialogue and the timed event list) and the small
// HUD prefabs the controller loads by resource path. Call once at start, before the first window loads.
void RegisterHudPopups();

class MainUiManager;
// Gives the interface manager its HUD pop-ups: the controller on its pop-up object, the map change
// cover, and the NPC dialogue window (window 44, loaded once from its bundle and kept hidden).
void AttachHudPopups(MainUiManager& manager);
