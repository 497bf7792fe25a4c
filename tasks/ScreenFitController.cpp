/*
 * Turns two slider positions into camera sizes and keeps them, with the side of the controls, in
 * the player preferences. Start loads the preferences into the sliders; from then on Update reads
 * the sliders and writes cameras and preferences each frame, so the sliders are the source of
 * truth. Code that changes a stored size must therefore also move its slider, as ApplyScreenScale
 * does through LoadSliders. The side takes another path: ToggleSide flips the shared SideFlag and
 * marks it changed, and the next Update stores and shows it.
 */
#include "tasks/ScreenFitController.h"

#include <algorithm>

#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "ui/MainUiManager.h"

void ScreenFitController::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("ToggleSide", &ScreenFitController::ToggleSide);
    table.Add("ApplyScreenScale", &ScreenFitController::ApplyScreenScale);
    table.Add("PlayClick", &ScreenFitController::PlayClick);
}

void ScreenFitController::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<ScreenFitController>("ScreenFitController")
        .Field("options", &ScreenFitController::Options)
        .Field("mapSlider", &ScreenFitController::MapSlider)
        .Field("interfaceSlider", &ScreenFitController::InterfaceSlider)
        .Field("optionSprite", &ScreenFitController::OptionSprite);
    // The interface manager takes the page's pending refresh once, with whether the page is shown.
    MainUiManager::TakeScreenFitRequest = [](bool& fitEnabled) {
        // Clearing PanelRefresh makes the request one-shot: a second call returns false and leaves
        // fitEnabled untouched.
        if (!PanelRefresh) return false;
        PanelRefresh = false;
        fitEnabled = PanelShown;
        return true;
    };
}

float ScreenFitController::DefaultInterfaceSize(int width, int height) {
    if (width <= 0) return 1.0f;
    const float r = static_cast<float>(height) / static_cast<float>(width);
    // The ratio is height over width: 1024x768 gives 0.75 and so 1.2, 1920x1080 gives 0.5625 and
    // so 1.0. An upright 768x1024 gives 1.33 and also gets 1.0.
    return r > 0.73f && r < 0.78f ? 1.2f : 1.0f;
}

float ScreenFitController::DefaultMapSize(int height) {
    if (height <= 0) return 0.7f;
    // Works out as 280 / height: 560 gives 0.5, 400 gives 0.7, and 1080 gives about 0.26, which is
    // raised to 0.3. The sliders themselves can go lower, down to MapSizeMin.
    const float size = 0.5f / (static_cast<float>(height) / 7.0f / 80.0f);
    return std::clamp(size, 0.3f, MapSizeMax);
}

void ScreenFitController::Start() {
    if (!ControlLayout) ControlLayout = engine::GameObject::Find(ControlLayoutName);
    Changed = false;
    PanelShown = true;
    PanelRefresh = false;
    // Must happen before the first Update, which would otherwise overwrite the stored sizes with
    // the sliders' initial positions.
    LoadSliders();
    // Only a stored 1 selects option A; any other number counts as option B.
    SideFlag = engine::PlayerPrefs::GetInt(SidePrefKey) != 1;
    ShowSide(SideFlag);
}

void ScreenFitController::ShowSide(bool sideFlag) {
    // Option A (element 0) belongs to preference 1, that is SideFlag false.
    if (Options.size() > 0 && Options[0]) Options[0]->SetActive(!sideFlag);
    if (Options.size() > 1 && Options[1]) Options[1]->SetActive(sideFlag);
    if (OptionSprite) OptionSprite->SetSpriteName(std::string(sideFlag ? SpriteB : SpriteA));
}

void ScreenFitController::Update() {
    // Saves the side only after a toggle, unlike the sizes below. The stored number is the inverse
    // of the flag: true is written as 0.
    if (Changed) {
        engine::PlayerPrefs::SetInt(SidePrefKey, SideFlag ? 0 : 1);
        ShowSide(SideFlag);
        Changed = false;
    }
    if (InterfaceSlider) {
        // Slider 0 gives 0.8, 0.4 gives 1.0 and 1 gives 1.3.
        const float size = InterfaceSizeFor(InterfaceSlider->value());
        if (engine::Camera* camera = UICamera::MainCamera()) camera->SetOrthographicSize(size);
        engine::PlayerPrefs::SetFloat(InterfaceSizePrefKey, size);
        WorldState::CameraZoom = engine::PlayerPrefs::GetFloat(InterfaceSizePrefKey, size);
        WorldState::CameraSize = WorldState::CameraZoom;
    }
    if (MapSlider) {
        // Slider 0 gives 0.2, 0.5 gives 0.45 and 1 gives 0.7. The size is saved even when no map
        // camera is found.
        const float size = MapSizeFor(MapSlider->value());
        if (engine::Camera* camera = MapCamera()) camera->SetOrthographicSize(size);
        engine::PlayerPrefs::SetFloat(MapSizePrefKey, size);
    }
}

// Looks the camera up on each call and gives null if any link of the chain is missing. The caller
// does not own the result.
engine::Camera* ScreenFitController::MapCamera() const {
    if (!GameGlobals::UiRoot) return nullptr;
    auto manager = GameGlobals::UiRoot->GetComponent<MainUiManager>();
    if (!manager || !manager->MainCamera) return nullptr;
    auto camera = manager->MainCamera->GetComponent<engine::Camera>();
    return camera.get();
}

void ScreenFitController::ToggleSide() {
    Changed = true;
    SideFlag = !SideFlag;
    // The control layout hears of the new side at once, while the option's picture and the
    // preference wait for the next Update.
    if (ControlLayout) ControlLayout->SendMessage(ControlLayoutMessage, engine::MessageArg(SideFlag), engine::SendMessageOptions::DontRequireReceiver);
}

void ScreenFitController::ApplyScreenScale() {
    // The reset always ends on option B. Going through ToggleSide also informs the control layout
    // and gets the preference saved.
    if (!SideFlag) ToggleSide();
    const float interfaceSize = DefaultInterfaceSize(engine::Screen::width(), engine::Screen::height());
    WorldState::CameraZoom = interfaceSize;
    WorldState::CameraSize = interfaceSize;
    engine::PlayerPrefs::SetFloat(InterfaceSizePrefKey, WorldState::CameraZoom);
    WorldState::ScreenFitFactor = DefaultMapSize(engine::Screen::height());
    engine::PlayerPrefs::SetFloat(MapSizePrefKey, WorldState::ScreenFitFactor);
    // Without this the next Update would write the old slider positions over the defaults just
    // stored.
    LoadSliders();
}

void ScreenFitController::LoadSliders() {
    float map = engine::PlayerPrefs::GetFloat(MapSizePrefKey, 0.0f);
    // A missing key reads as 0, which is below MapSizeMin, so a first run takes the current fit
    // factor and stores it.
    if (map > MapSizeMax || map < MapSizeMin) {
        map = WorldState::ScreenFitFactor;
        engine::PlayerPrefs::SetFloat(MapSizePrefKey, map);
    }
    if (MapSlider) MapSlider->SetValue(MapSliderFor(map));
    float ui = engine::PlayerPrefs::GetFloat(InterfaceSizePrefKey, 0.0f);
    // The same repair for the interface size, with the interface manager's limits and the current
    // camera size as the replacement.
    if (ui > MainUiManager::ScaleMax || ui < MainUiManager::ScaleMin) {
        ui = WorldState::CameraSize;
        engine::PlayerPrefs::SetFloat(InterfaceSizePrefKey, ui);
    }
    if (InterfaceSlider) InterfaceSlider->SetValue(InterfaceSliderFor(ui));
}

void ScreenFitController::PlayClick() { GameGlobals::PlayClickSound(); }
