#pragma once
// A row of the timed event list: the event's title (scrolling while the row is selected and the title
// is too long), a mark when it has a reward to claim, and the new or seen look of its background.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UILabel;
class UISprite;

class TimedEventListItem : public engine::MonoBehaviour {
public:
    static constexpr std::string_view NewSpriteA = "row_selected";
    static constexpr std::string_view NewSpriteB = "row_selected";
    static constexpr std::string_view SeenSpriteA = "row";
    static constexpr std::string_view SeenSpriteB = "row";
    static constexpr std::string_view FontPath = "Fonts/interface_regular_font";

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void Set(int32_t sortKey, const std::string& title, int32_t eventId, int32_t mark, int32_t state, bool selected);
    void ScrollTitle();
    void OnTitleScrolled();

    engine::Ref<UILabel> TitleLabel;
    engine::Ref<engine::GameObject> MarkObject;
    std::vector<engine::Ref<UISprite>> Backgrounds;
    std::string Title;
    bool Selected = false;
    int32_t SortKey = 0;
    int32_t EventId = 0;
    int32_t State = 0;
    int32_t Mark = 0;
    int TitleWidth = 484;
};
