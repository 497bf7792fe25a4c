#pragma once
// Lays the shared window frame's kit sprites out for a centre, a width and a height: an outer nine-part
// frame with its top ornament and close part, an inner nine-part frame without centre and the inner
// panel. Edges and centres stretch through their local scale, so one set of atlas sprites frames
// windows of any size. A part is found by its atlas sprite's name without its two-character prefix.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UISprite;

class SpriteFrameBuilder : public engine::MonoBehaviour {
public:
    // Part keys (atlas names carry a two-character prefix before them, "f_top_left").
    static constexpr std::string_view CentreKey = "fill";
    static constexpr std::string_view TopLeftKey = "top_left";
    static constexpr std::string_view TopRightKey = "top_right";
    static constexpr std::string_view BottomLeftKey = "bottom_left";
    static constexpr std::string_view BottomRightKey = "bottom_right";
    static constexpr std::string_view TopKey = "top";
    static constexpr std::string_view LeftKey = "left";
    static constexpr std::string_view RightKey = "right";
    static constexpr std::string_view BottomKey = "bottom";
    static constexpr std::string_view OrnamentKey = "ornament";
    static constexpr std::string_view CloseKey = "close";

    static void DescribeMessages(engine::MessageTable& table);

    std::vector<engine::Ref<UISprite>> OuterParts;  // the outer frame, the top ornament and the close part
    std::vector<engine::Ref<UISprite>> InnerParts;  // the inner frame and the inner panel
    std::map<std::string, engine::Ref<UISprite>> OuterTable;
    std::map<std::string, engine::Ref<UISprite>> InnerTable;
    engine::Ref<UISprite> HeaderSprite;
    engine::Ref<UISprite> TitleSprite;

    void IndexParts();
    void Build(float centreX, float centreY, int width, int height, int innerTopOffset, bool hideInner,
               bool hideOrnament, bool hideClose);
    bool CheckFits(int width, int height);
    bool CheckPair(int axis, const engine::Ref<UISprite>& a, const engine::Ref<UISprite>& b, int limit);
    void LayoutNine(bool noCentre, std::map<std::string, engine::Ref<UISprite>>& table, float left, float top, int width,
                    int height, int centreInset);
    void Layout(float left, float top, int width, int height, int innerTopOffset, bool hideInner, bool hideOrnament,
                bool hideClose);
    void PlaceInnerCentre(float left, float top, int width, int height);

    // The atlas size of a part: its atlas sprite's width and height, truncated; 0 x 0 without one.
    static int AtlasWidth(const engine::Ref<UISprite>& part);
    static int AtlasHeight(const engine::Ref<UISprite>& part);
};
