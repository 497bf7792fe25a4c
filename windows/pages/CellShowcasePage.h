#pragma once
// A page of three rows of six item cells made from one template, each row with a title; a close
// button, three buttons that only click, and the item information on a cell tap.
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UILabel;
class UISprite;
namespace engine {
class Transform;
}

class CellShowcasePage : public engine::MonoBehaviour {
public:
    static constexpr std::string_view RowTitle = "Featured";
    static constexpr float CellSpacing = 105;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    std::vector<engine::Ref<UILabel>> RowLabels;
    std::vector<engine::Ref<engine::GameObject>> RowObjects;
    std::vector<engine::Ref<UISprite>> RowSprites;
    std::vector<engine::Ref<engine::Transform>> RowParents;
    engine::Ref<engine::GameObject> CellPrefab;

    void BuildCells();
    void Close();
    void OnButton1() { PlayClick(); }
    void OnButton2() { PlayClick(); }
    void OnButton3() { PlayClick(); }
    void ShowItemInfo(int32_t goodsId);
    void PlayClick();

protected:
    void Start() override { BuildCells(); }
};
