#pragma once
// The chat window, its quick-phrase panel and the small panels and widgets that sit beside it: their
// behaviour classes and the prefabs they instantiate. Call once at start, with the other registrations.
void RegisterChatPanels();

class MainUiManager;
// Gives the manager its task list window (a permanent, hidden part of the display), from the package's
// window bundle; call after the manager's roots are set.
void AttachChatPanels(MainUiManager& manager);

// LoadPanelPrefab, which the chat's panels load with, is shared with other windows.
#include "windows/widgets/PackagedPrefabs.h"
