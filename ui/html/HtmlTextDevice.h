#pragma once
// Formatted text drawn with the interface kit: the rich-text kit lays the text out and this device
// turns every chunk into a label, every picture into a sprite or texture widget and every link into a
// trigger collider that reports its click to the text's object (whose relay tells the window). All
// objects hang under the transform the text is drawn into.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/htmltext/HtDevice.h"
#include "platform/htmltext/HtFont.h"
#include "platform/htmltext/HtImage.h"

class UIAtlas;
class UIFont;
namespace engine {
class Prefab;
class Transform;
}  // namespace engine

// The link a chunk carries; the relay reads it when the chunk is clicked.
class HtmlLinkText : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table) { MonoBehaviour::DescribeMessages(table); }
    std::string Link;
};

class HtmlTextFont : public HtFont {
public:
    HtmlTextFont(std::string face, int size, bool bold, bool italic, bool outline);

    int LineSpacing() override;
    int SpaceWidth() override { return spaceWidth_; }
    HtSize Measure(std::string_view text, int extraWidth, int reserved, int size, bool hidden) override;
    void Draw(std::string_view chunkId, int x, int y, int width, int height, engine::Color color, std::string_view text,
              bool effectPass, int effectKind, engine::Color effectColor, int effectAmount, std::string_view linkText,
              HtContext context) override;
    void Release() override { font_.reset(); }

    const std::shared_ptr<UIFont>& interfaceFont() const { return font_; }

private:
    std::shared_ptr<UIFont> font_;
    int spaceWidth_ = 0;
    int drawSize_ = 0;
    bool outline_ = false;
    bool hidden_ = false;
    int measuredWidth_ = 0;
    int measuredHeight_ = 0;
};

class HtmlTextImage : public HtImage {
public:
    enum class Kind { Clock, Sprite, Remote, Plain };
    // The kind follows from the source text; plain and remote sources ask the image cache at once.
    explicit HtmlTextImage(std::string_view source);

    int Width() override;
    int Height() override { return Width(); }
    void Draw(int x, int y, int width, int height, std::string_view linkText, HtContext context, float deltaTime) override;

    Kind kind() const { return kind_; }
    bool hasBytes() const { return !bytes_.empty(); }

private:
    Kind kind_ = Kind::Plain;
    std::shared_ptr<HtFont> clockFont_;
    std::string source_;
    std::shared_ptr<engine::Prefab> texturePrefab_;
    std::vector<uint8_t> bytes_;
    std::shared_ptr<engine::Prefab> spritePrefab_;
    std::shared_ptr<UIAtlas> atlas_;
};

class HtmlTextDevice : public HtDevice {
public:
    // Fixed texts of the device.
    // The interface font and the icon atlas, by the names the interface kit's layouts resolve.
    static constexpr std::string_view FontResourcePath = "interface_chat_font_with_cjk_fallback";
    static constexpr std::string_view DefaultChunkName = "htchunk";
    static constexpr std::string_view BoldMark = "b";
    static constexpr std::string_view ItalicMark = "i";
    static constexpr std::string_view ClockSource = "clock";
    static constexpr std::string_view ClockFontFace = "clockface";
    static constexpr std::string_view SpritePrefix = "#";
    static constexpr std::string_view RemotePrefix = "url:";
    static constexpr std::string_view RemoteKeyMarker = "img/";
    static constexpr std::string_view IconPathPrefix = "icons/";
    static constexpr std::string_view IconPathSuffix = ".png";
    static constexpr std::string_view TexturePrefabPath = "Interface/HtmlText/TextureWidget";
    static constexpr std::string_view SpritePrefabPath = "Interface/HtmlText/SpriteWidget";
    static constexpr std::string_view SpriteAtlasPath = "rich_text_icons";
    static constexpr std::string_view ContextError = "rich text: the drawing context is not a transform";
    // The image cache's requester code of formatted text.
    static constexpr int32_t ImageRequesterId = 6407;

    // A new device with the flag becomes the kit's current one (the kit releases the one before).
    static void Install(bool outline);
    // The sprite and picture widgets pictures in the text are drawn with, unless registered already.
    static void RegisterPicturePrefabs();
    // Face, size, bold and italic: the font cache's key.
    static std::string FontKey(std::string_view face, int size, bool bold, bool italic);

    explicit HtmlTextDevice(bool outline) : outline_(outline) {}

    std::shared_ptr<HtFont> LoadFont(std::string_view face, int size, bool bold, bool italic) override;
    std::shared_ptr<HtImage> LoadImage(std::string_view source, int fps) override;
    void FillRect(int x, int y, int width, int height, engine::Color color, HtContext context) override;
    void Release() override;

    bool outline() const { return outline_; }

private:
    std::map<std::string, std::shared_ptr<HtmlTextFont>, std::less<>> fonts_;
    bool outline_ = false;
};

// The transform a chunk is drawn under, or null (with the kit's error line).
engine::Transform* HtmlDrawContext(HtContext context);
