#pragma once
// The four item category pages (windows 22, 23, 21, 24): a row of item cells whose goods the server
// names (queue kind 0x1003), the item information on a tap, a confirm button that sends the page's
// mode (0x3F98) and the notice of the server's answer (0x1005). The pages differ only in their title,
// their cells' caption and, for the first, a header chosen by the mode.
#include <memory>
#include <string>
#include <vector>

#include "windows/widgets/SpinnerCellHost.h"

class KeyedTable;
class UILabel;
class UISprite;
namespace engine {
class Transform;
}

class CategoryPageBase : public SpinnerCellHost {
public:
    static constexpr int32_t Code = 4150;
    static constexpr std::string_view CellCaption = "Reward";
    static constexpr float FirstCellX = 265;
    static constexpr float CellSpacing = 140;

    struct NameRetry {
        std::string Name;
        engine::Ref<SpinnerIconCell> Cell;
    };

    static void DescribeMessages(engine::MessageTable& table);
    // The names of a list: trailing commas dropped, empty pieces kept (an empty text is one empty name).
    static std::vector<std::string> SplitNames(std::string names);

    engine::Ref<engine::GameObject> CellPrefab;
    engine::Ref<engine::Transform> CellParent;
    engine::Ref<UILabel> TitleLabel;
    std::vector<std::string> ItemNames;
    int32_t Mode = 0;

    int32_t NoticeCode() const override { return Code; }
    void ShowItems(std::shared_ptr<KeyedTable> table);
    void ApplyResult(std::shared_ptr<KeyedTable> table);
    void Confirm();
    void PlayClick();
    void RetryNamedCell(std::shared_ptr<NameRetry> retry);
    engine::Coroutine WaitForDefinition(std::shared_ptr<NameRetry> retry);

protected:
    virtual void ApplyHeader() = 0;
    // Empty: the page's cells carry no words; otherwise each cell shows the name of its goods.
    virtual std::string_view Caption() const { return CellCaption; }
    // Fills the cell from every definition carrying the name (the last one decides the goods id); asks
    // for the name again and waits another half second when none does.
    void FillNamedCell(const engine::Ref<SpinnerIconCell>& cell, const std::string& name);
};

class CategoryPageOne : public CategoryPageBase {
public:
    static constexpr std::string_view Mode4Title = "Jade rewards";
    static constexpr std::string_view Mode6Title = "Gold rewards";
    // The header pictures the page's currency: a gem, a rosette, a gem in jade; coins round a gold rosette.
    static constexpr std::array<std::string_view, 3> Mode4Sprites{"gem3", "rosette_jade", "gem3"};
    static constexpr std::array<std::string_view, 3> Mode6Sprites{"draw_coin", "rosette_gold", "draw_coin"};
    static void RegisterLayout();
    engine::Ref<UISprite> HeaderSpriteA;
    engine::Ref<UISprite> HeaderSpriteB;
    engine::Ref<UISprite> HeaderSpriteC;
    engine::Ref<UISprite> HeaderAtlasSource;  // the sprite whose atlas the header takes

protected:
    void ApplyHeader() override;
};

class CategoryPageTwo : public CategoryPageBase {
public:
    static constexpr std::string_view Title = "Daily picks";
    static void RegisterLayout();

protected:
    void ApplyHeader() override;
    std::string_view Caption() const override { return ""; }
};

class CategoryPageThree : public CategoryPageBase {
public:
    static constexpr std::string_view Title = "Weekly picks";
    static void RegisterLayout();

protected:
    void ApplyHeader() override;
};

class CategoryPageFour : public CategoryPageBase {
public:
    static constexpr std::string_view Title = "Season picks";
    static void RegisterLayout();

protected:
    void ApplyHeader() override;
};
