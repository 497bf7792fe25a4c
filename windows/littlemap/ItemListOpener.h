#pragma once
// Seven stacked rows, one per step of a server-side sequence: earlier steps show their done mark, the
// current one a claim button (enabled when the step may be claimed), later ones a disabled button.
#include <string>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "windows/widgets/SpinnerCellHost.h"

class SpinnerCellListPanel;

class ItemListOpener : public engine::MonoBehaviour {
public:
    static constexpr int WindowId = 61;
    static constexpr int RowCount = 7;
    static constexpr std::string_view ClaimArgument = "claim";
    static constexpr int32_t FeatureKind = 0x3503;
    // The command of the window's requests (the opening one is the interface manager's).
    static std::string_view CommandText();

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<engine::GameObject> RowParent;
    std::string Text;
    std::vector<engine::Ref<engine::GameObject>> RowButtons;
    std::vector<engine::Ref<engine::GameObject>> RowDoneMarks;
    std::vector<engine::Ref<SpinnerCellListPanel>> Rows;
    engine::Ref<engine::GameObject> RowPrefab;
    int32_t CurrentStep = -1;
    int32_t StepState = -1;
    // The icon materials every row shares.
    std::shared_ptr<SpinnerCellHost::MaterialMap> RowMaterials = std::make_shared<SpinnerCellHost::MaterialMap>();

    // The interface manager hands over the step text; the rows are built from it.
    void ApplyText(std::string text);
    void MarkStep(std::string text);
    void OnFeatureClick();
    void OnButtonSound();
    // Icon-ready notices of the rows' code reach every row.
    void OnRowIconReady(std::string fileName);

private:
    void BuildRows();
};
