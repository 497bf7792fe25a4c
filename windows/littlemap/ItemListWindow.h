#pragma once
// Window 74: the goods the hero holds, one row each with the goods' name and how many there are, in
// two columns down the window; a press on a row shows that item's information.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UILabel;

// A row of the list: a press on it asks for its goods' information.
class ItemListRow : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<UILabel> NameLabel;
    engine::Ref<UILabel> CountLabel;
    int32_t GoodsId = 0;

    void ShowInfo();
};

class ItemListWindow : public engine::MonoBehaviour {
public:
    static constexpr int WindowId = 74;
    static constexpr int Columns = 2;
    // Rows stand this far apart (layout units) while they fit; more rows close up to fit the window.
    static constexpr float RowStep = 105;
    static constexpr float ListHeight = 420;
    static constexpr float ColumnStep = 370;
    static constexpr size_t MostRows = 16;
    // A goods id whose definition has not come names the row by the id.
    static constexpr std::string_view UnnamedPrefix = "Item ";
    static constexpr std::string_view CountPrefix = "x";
    static constexpr std::string_view EmptyText = "You carry nothing yet.";

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<engine::GameObject> RowParent;
    engine::Ref<engine::GameObject> RowTemplate;
    engine::Ref<UILabel> EmptyLabel;

    // The rows again from the hero's goods.
    void Rebuild();

protected:
    void Start() override;

private:
    struct Entry {
        int32_t goodsId = 0;
        int32_t count = 0;
        std::string name;
        int32_t quality = 0;
        bool known = false;
    };
    std::vector<Entry> Entries() const;
    std::set<int32_t> asked_;
};
