#pragma once
// The pop family's routes of the interface queue (the chat window, the timed event list); the chat
// panels' and the HUD pop-ups' registrations declare them.
void DeclarePopRoutes();
