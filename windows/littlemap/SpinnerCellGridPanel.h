#pragma once
// Three groups of item cells, each with its claim button and done mark, filled from one server text.
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "windows/widgets/SpinnerCellHost.h"

class UISprite;
namespace engine {
class Transform;
}

class SpinnerCellGridPanel : public SpinnerCellHost {
public:
    static constexpr int WindowId = 51;
    static constexpr int32_t Code = 1058;
    // The three group statuses: claimable, not claimable, done.
    static constexpr std::array<std::string_view, 3> StatusTexts{"0", "1", "2"};
    static std::string_view CommandText();

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    std::vector<std::string> CommandArgs;
    engine::Ref<engine::GameObject> CellPrefab;
    std::vector<engine::Ref<engine::Transform>> GroupCellParents;
    std::vector<engine::Ref<engine::GameObject>> GroupButtons;
    std::vector<engine::Ref<UISprite>> GroupButtonSprites;
    std::vector<engine::Ref<engine::GameObject>> GroupDoneMarks;
    bool StatusShown = true;

    int32_t NoticeCode() const override { return Code; }
    void BuildGrid(std::string text);
    void MarkStep(std::string text);
    // The layout's buttons send it with their number (from 0).
    void SendGroup(int32_t group);

private:
    void SetButton(size_t group, bool claimable);
};
