#pragma once
// Window 27: a skill picture with the skill's name, shown for 5 s of real time and then scaled away;
// its close event is 0x1301.
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/MonoBehaviour.h"
#include "ui/HudSeams.h"
#include "platform/engine/Ref.h"

class UILabel;
class UITexture;
namespace engine {
class Material;
class Shader;
class Texture;
}  // namespace engine

class PicturePopup : public engine::MonoBehaviour {
public:
    static constexpr std::string_view PicturePrefix = "Skills/pict";
    static constexpr std::string_view PictureSuffix = ".png";
    static constexpr std::string_view FirstTextureProperty = "_MainTex";
    static constexpr std::string_view SecondTextureProperty = "_Mask";
    static constexpr std::string_view SkillKey = ShortcutBarBase::RoutineValueKey;  // the manager reads 0x0D03 by these
    static constexpr std::string_view PositionKey = ShortcutBarBase::RoutinePositionKey;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void Show(int32_t skillId);
    void OnIconReady(std::string key);
    void PostDone(bool unload);
    std::string PictureKey() const;

    engine::Ref<UILabel> NameLabel;
    std::shared_ptr<engine::Material> Material;
    engine::Ref<UITexture> Picture;
    std::shared_ptr<engine::Shader> Shader;
    std::shared_ptr<engine::Texture> SecondTexture;
    int32_t SkillId = 0;
    float Timer = 0;
    bool Counting = false;

protected:
    void Update() override;

private:
    void EnsureMaterial();
    bool ApplyBytes();
};
