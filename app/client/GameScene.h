#pragma once
// The game's first scene: the platform bridge, the endpoint list, the start-up flow, the interface root
// with its manager and window roots, the network intake, and the map scene the flow enters.
#include "app/client/ClientSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

class MainUiManager;
class StartupFlowController;
class SceneController;
class NetMessageReceiver;
class Recieve;
class HeroMapController;
class TaskManager;

namespace client {

struct GameScene {
    engine::Ref<engine::GameObject> uiRoot;
    engine::Ref<MainUiManager> manager;
    engine::Ref<StartupFlowController> flow;
    engine::Ref<Recieve> bridge;
    engine::Ref<SceneController> controller;
    engine::Ref<NetMessageReceiver> intake;
    engine::Ref<HeroMapController> walk;  // taps on the map walk the hero
    engine::Ref<TaskManager> tasks;       // the task side panel: tasks, links, talks and touches on the map
};

// The asset kinds the client loads (textures, audio clips, sprite collections in bundles) and the tween
// seams; once per engine, before the scene is built.
void RegisterClientAssets();

// Builds the scene's objects; they start with the next frame. The settings give the game server, the
// web services and the content server.
GameScene BuildGameScene(const ClientSettings& settings, int referenceHeight);

// Undoes what the scene put in the shared holders: the intake's subscription and the session are
// ended, the game's state holders go back to their values at load.
void TearDownGameScene(GameScene& scene);

}  // namespace client
