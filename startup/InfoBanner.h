#pragma once
// The start screen's banner (window 37): one of eleven banner sprites over one of two background
// pictures from the resources. It waits for its pictures (0.5 s at a time, five times at most) before it
// first shows itself; the interface manager's Refresh shows it at any time.
#include <array>
#include <memory>
#include <string_view>

#include "platform/base/Hook.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class MainUiManager;
class UISprite;
class UITexture;
namespace engine {
class Texture;
}

class InfoBanner : public engine::MonoBehaviour {
public:
    static constexpr const char* HookOwner = "InfoBanner";
    static constexpr std::string_view PictureAPath = "Textures/banner_back_a";
    static constexpr std::string_view PictureBPath = "Textures/banner_back_b";
    static constexpr std::array<std::string_view, 11> BannerSprites{"banner_1", "banner_2", "banner_3", "banner_4",
                                                                    "banner_5", "banner_6", "banner_7", "banner_8",
                                                                    "banner_9", "banner_10", "banner_11"};
    static constexpr int MaxTries = 5;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void CheckReady();
    void Refresh();
    void Release();

    engine::Ref<UITexture> Picture;
    engine::Ref<UISprite> Sprite;
    std::shared_ptr<engine::Texture> PictureA;
    std::shared_ptr<engine::Texture> PictureB;
    CELLREALM_HOOK(Ui, engine::Ref<MainUiManager>);
    int Variant = 0;
    int BannerKind = 11;
    int Tries = 0;

protected:
    void Start() override;
};
