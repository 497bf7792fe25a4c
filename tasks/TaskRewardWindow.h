#pragma once
// The task reward window (window 81): the current task conversation's text, either with its three
// tagged sections (reward values, reward items with icons, a note) or plain; its confirm answers the
// task's non-player character when the hero stands near it.
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/CountUnits.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class TaskManager;
class UILabel;
class UIScrollBar;
class UITexture;
namespace engine {
class Shader;
}

class TaskRewardWindow : public engine::MonoBehaviour {
public:
    static constexpr std::string_view ValuesOpenTag = "[value]";
    static constexpr std::string_view ValuesCloseTag = "[/value]";
    static constexpr std::string_view ItemsOpenTag = "[item]";
    static constexpr std::string_view ItemsCloseTag = "[/item]";
    static constexpr std::string_view NoteOpenTag = "[remarktext1]";
    static constexpr std::string_view NoteCloseTag = "[/remarktext1]";
    static constexpr std::string_view AnswerText = "accept";
    static constexpr std::string_view TooFarText = "Too far";
    // The amount's units, as the rest of the interface counts: "20k", "150M".
    static constexpr count_units::Units AmountUnits = count_units::Short;
    static constexpr std::string_view EnoughColour = "[00ff00]";
    static constexpr std::string_view LackColour = "[ff0000]";
    static constexpr std::string_view AmountPrefix = "[ffd700]";
    static constexpr std::string_view PairSeparator = "[-] / [ffffff]";
    static constexpr std::string_view MarkupEnd = "[-]";
    static constexpr int32_t IconRequester = 15872;
    static constexpr int32_t CloseEvent = 0x1701;
    static constexpr int NearCells = 5;
    // The distance between the middles of two item cells.
    static constexpr float CellStep = 100;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    // The text between the tags; none when either tag is missing.
    static std::optional<std::string> Section(const std::string& text, std::string_view open, std::string_view close);
    static std::string AmountText(int32_t amount);
    static std::string PairText(int32_t current, int32_t required);

    void Show(TaskManager* manager);
    void OnIconReady(std::string fileName);
    void RefreshLabels();
    void Close();
    void ToggleNote();
    void HideNote();
    void SetNote(std::string text);
    void Confirm();
    engine::Coroutine WaitForItemsRoutine();

    engine::Ref<UILabel> AmountLabel;
    engine::Ref<UILabel> PairBLabel;
    engine::Ref<UILabel> PairALabel;
    engine::Ref<UILabel> NoteLabel;
    engine::Ref<engine::GameObject> NoteObject;
    engine::Ref<engine::GameObject> FormattedPart;
    engine::Ref<UILabel> PlainLabel;
    engine::Ref<TaskManager> Manager;
    std::string Text;
    std::vector<std::string> Values = std::vector<std::string>(6);  // values 1 to 6
    std::string NoteText;
    std::map<int32_t, engine::Ref<UITexture>> ItemIcons;
    std::vector<int32_t> PendingItems;
    std::vector<engine::Ref<UITexture>> IconWidgets;
    std::shared_ptr<engine::Shader> IconShader;
    engine::Ref<UIScrollBar> ScrollBar;
    bool FixedSize = true;

protected:
    void Start() override;
    void Update() override;

private:
    int32_t Value(int index) const;  // value `index` (1..6) as a number; 0 when missing
    bool IconKnown(int32_t id, std::string* fileName) const;
    void PlaceCells(const std::vector<bool>& used);
    void ShowName(int32_t id, UITexture& widget);
};
