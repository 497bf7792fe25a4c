#pragma once
// The claim page of the item command grid window: two item lists with their amounts, a note, the main
// cell's copy and the claim button with its done mark.
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UILabel;
class UISprite;
namespace engine {
class Transform;
}

class ClaimDetailPanel : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<UILabel> ListACaption;
    engine::Ref<UILabel> AmountALabel;
    engine::Ref<UILabel> ListBCaption;
    engine::Ref<UILabel> AmountBLabel;
    engine::Ref<UILabel> NoteLabel1;
    engine::Ref<UILabel> NoteLabel2;
    engine::Ref<engine::GameObject> ListAGroup;
    engine::Ref<engine::Transform> ListACells;
    engine::Ref<engine::Transform> ListBCells;
    engine::Ref<engine::Transform> MainCellSlot;
    std::string ClaimArgument;
    engine::Ref<engine::GameObject> ClaimButton;
    engine::Ref<UISprite> ClaimButtonSprite;
    engine::Ref<engine::GameObject> DoneMark;

    void OnClick();
};
