#pragma once
// Numbered rows of item slot cells, each with a status button; also opens the item command grid window.
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UILabel;
namespace engine {
class Transform;
}

class ItemCommandButton : public engine::MonoBehaviour {
public:
    static constexpr int WindowId = 80;
    static constexpr std::string_view OpeningArgument = "win";
    static constexpr std::string_view Separator = "$$";
    static constexpr int32_t GridWindowKind = 0x1702;
    static std::string_view CommandText();

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<UILabel> TitleLabel;
    engine::Ref<engine::Transform> RowsParent;
    engine::Ref<engine::GameObject> RowPrefab;

    void ApplyText(std::string text);
    void SelectCellByKey(std::string text);
    void OnOpenGridWindow();

protected:
    void Start() override;
};
