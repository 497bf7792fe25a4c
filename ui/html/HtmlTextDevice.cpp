/*
 * Draws formatted text as engine objects: the text engine asks the installed device for fonts and
 * images, then has them draw under the transform passed as context. Text is drawn in two steps,
 * since Measure stores the size and visibility that the next Draw of the same font object uses.
 * Images pick their kind and load their resources when constructed, and Draw only builds the
 * widgets. Layout coordinates grow downwards, so they are negated when objects are placed. Links
 * on both text and images are added by AttachLink, whose clicks go to the context's object.
 */
#include "ui/html/HtmlTextDevice.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "core/GameGlobals.h"
#include "core/loading/ImageCache.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/htmltext/HtEngine.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIButtonColor.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "ui/html/HtmlLinkRelay.h"

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    // The casts are needed because tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// A clickable link on a drawn chunk: a trigger box, the link text, the hover and press colours, and the
// click reported to the text's object by the link message.
void AttachLink(engine::GameObject& chunk, engine::Color color, std::string_view link, engine::Transform& context,
                engine::Vector3 centre, engine::Vector3 size, bool hidden) {
    auto box = chunk.AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetCenter(centre);
    box->SetSize(size);
    // HtmlLinkRelay reads the link from this component when the click arrives as the chunk's
    // object.
    chunk.AddComponent<HtmlLinkText>()->Link = std::string(link);
    // This switches off the whole chunk, so its text or picture goes along with the link.
    if (hidden) chunk.SetActive(false);
    auto tint = chunk.AddComponent<UIButtonColor>();
    tint->hover = HtEngine::LinkHoverColor();
    const float f = HtEngine::LinkPressedFactor();
    // Only the colour channels are scaled and the opacity stays: with a factor of 0.5, a red of
    // 0.8 becomes 0.4.
    tint->pressed = engine::Color{color.r * f, color.g * f, color.b * f, color.a};
    tint->duration = 0;
    auto message = chunk.AddComponent<UIButtonMessage>();
    message->target = engine::Ref<engine::GameObject>(context.gameObject());
    message->functionName = std::string(HtmlLinkRelay::LinkMessageName);
    message->trigger = UIButtonMessage::Trigger::OnClick;
}

// A widget prefab's clone under the context at the centre of the rectangle.
engine::Ref<engine::GameObject> PlaceClone(const engine::Prefab& prefab, engine::Transform& context, int x, int y, int width,
                                           int height, float scale) {
    engine::Ref<engine::GameObject> clone = engine::Object::Instantiate(prefab);
    // Callers must test the result, since a failed clone comes back as a null reference.
    if (!clone) return clone;
    clone->SetLayer(context.gameObject()->layer());
    clone->transform()->SetParent(&context, false);
    // The clone's origin goes to the middle of the rectangle, in whole units: x 10, y 20, width 60
    // and height 30 give (40, -35). Width and height affect only this position, not the size,
    // which comes from scale.
    clone->transform()->SetLocalPosition({static_cast<float>(x + width / 2), static_cast<float>(-y - height / 2), -3});
    clone->transform()->SetLocalScale({scale, scale, 1});
    return clone;
}

std::string ClockText() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder keeps just the part within the current second, which the three-digit field
    // then pads, so 7 ms shows as ".007".
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(millis));
    return text;
}

}  // namespace

engine::Transform* HtmlDrawContext(HtContext context) {
    // The context arrives as a general type, so the cast checks that it really is a transform. A
    // null or foreign context is logged and gives null, on which the drawing code stops.
    auto* transform = dynamic_cast<engine::Transform*>(context);
    if (!transform) HtEngine::LogError(HtmlTextDevice::ContextError);
    return transform;
}

// ---- Font

HtmlTextFont::HtmlTextFont(std::string face, int size, bool bold, bool italic, bool outline)
    : HtFont(std::move(face), size, bold, italic), outline_(outline) {
    // Every face resolves to this one font resource; the face name serves the base class and the
    // cache key but does not choose the glyphs. If the resource is missing, font_ stays null,
    // Measure reports zero size and Draw does nothing.
    font_ = UILayoutRegistry::ResolveFont(HtmlTextDevice::FontResourcePath);
    if (!font_) {
        engine::Debug::LogError("rich text: the font " + std::string(HtmlTextDevice::FontResourcePath) + " is missing");
        return;
    }
    const float s = static_cast<float>(size);
    // The width of a space is taken as the difference between "a " and "a". Printed sizes are in
    // units of the font size, hence the factor, and each product is cut to a whole number before
    // subtracting: 15.6 and 10.2 give 15 - 10 = 5.
    spaceWidth_ = static_cast<int>(font_->CalculatePrintedSize("a ", false).x * s) - static_cast<int>(font_->CalculatePrintedSize("a", false).x * s);
}

int HtmlTextFont::LineSpacing() { return (font_ ? font_->lineSpacing() : 0) + 30; }

HtSize HtmlTextFont::Measure(std::string_view text, int extraWidth, int, int size, bool hidden) {
    // Kept for the next Draw, which receives neither value. The device shares one font object
    // among all runs with the same key, so measuring another run in between would replace them.
    hidden_ = hidden;
    drawSize_ = size;
    if (!font_) {
        measuredWidth_ = measuredHeight_ = 0;
        return {0, 0};
    }
    const engine::Vector2 printed = font_->CalculatePrintedSize(text, false) * static_cast<float>(size);
    measuredWidth_ = static_cast<int>(printed.x);
    measuredHeight_ = static_cast<int>(printed.y);
    // The extra width goes only into the result, not into the stored width: a text 40 wide with 5
    // extra returns 45 but stores 40. Draw's check for an empty run therefore looks at the text
    // alone.
    return {measuredWidth_ + extraWidth, measuredHeight_};
}

void HtmlTextFont::Draw(std::string_view chunkId, int x, int y, int width, int height, engine::Color color, std::string_view text,
                        bool effectPass, int effectKind, engine::Color effectColor, int effectAmount, std::string_view linkText,
                        HtContext context) {
    // Effects go on the label itself; the kit's separate effect pass draws nothing.
    if (effectPass || measuredWidth_ <= 0 || measuredHeight_ <= 0 || !font_) return;
    // A size-26 run closes up the shared font's rows, for every later use.
    if (drawSize_ == 26) font_->SetLineSpacing(0);
    engine::Transform* parent = HtmlDrawContext(context);
    if (!parent) return;
    engine::Ref<engine::GameObject> chunk =
        engine::GameObject::Create(chunkId.empty() ? std::string(HtmlTextDevice::DefaultChunkName) : std::string(chunkId));
    chunk->SetLayer(parent->gameObject()->layer());
    chunk->transform()->SetParent(parent, false);
    // A provisional place: the row's vertical middle is final here, but x can be corrected only
    // once the label knows its width.
    chunk->transform()->SetLocalPosition({static_cast<float>(x), static_cast<float>(-y - height / 2), -2});
    auto label = chunk->AddComponent<UILabel>();
    label->SetPivot(UIWidget::Pivot::Center);
    // Turned off so that the label shows the text literally and does not read colour codes in it.
    label->SetSupportEncoding(false);
    label->SetFont(font_);
    label->SetText(std::string(text));
    label->SetColor(color);
    // Kind 1 is a shadow and 2 an outline, with the amount used as distance both ways; other kinds
    // set no effect.
    if (effectKind == 1 || effectKind == 2) {
        label->SetEffectStyle(effectKind == 1 ? UILabel::Effect::Shadow : UILabel::Effect::Outline);
        label->SetEffectColor(effectColor);
        label->SetEffectDistance({static_cast<float>(effectAmount), static_cast<float>(effectAmount)});
    }
    // Comes after the run's own effect and so overrides it: a device with outlines draws black
    // ones, one unit wide, even on a run that asked for a shadow.
    if (outline_) {
        label->SetEffectStyle(UILabel::Effect::Outline);
        label->SetEffectColor(engine::Color::black());
        label->SetEffectDistance({1, 1});
    }
    label->MakePixelPerfect();
    // Set after MakePixelPerfect so that the measured size has the last word on the scale.
    chunk->transform()->SetLocalScale({static_cast<float>(drawSize_), static_cast<float>(drawSize_), 1});
    // Its left end where its room begins, so that the next run of the row begins where this one ends.
    const float w = label->relativeSize().x;
    // The label is centred on its pivot, so it moves right by half its drawn width. With x 10, a
    // relative width of 3 and size 20, the centre lands at 10 + 60 / 2 = 40 and the left end at
    // 10.
    chunk->transform()->SetLocalPosition(
        {static_cast<float>(x) + w * static_cast<float>(drawSize_) / 2, chunk->transform()->localPosition().y, -2});
    // The box is in the chunk's local units, which the chunk's scale multiplies by the font size,
    // so w by 1 covers the run's width and one line of height.
    if (!linkText.empty()) AttachLink(*chunk, color, linkText, *parent, {0, 0, -4}, {w, 1, 1}, hidden_);
}

// ---- Image

HtmlTextImage::HtmlTextImage(std::string_view source) {
    // The tests run from the special sources to the general one: a source that is neither the
    // clock nor carries a known prefix is taken as the name of an icon file.
    if (EqualsIgnoringCase(source, HtmlTextDevice::ClockSource)) {
        kind_ = Kind::Clock;
        // Without an installed device the clock font stays null and the clock draws nothing.
        if (HtDevice* device = HtEngine::device()) clockFont_ = device->LoadFont(HtmlTextDevice::ClockFontFace, 16, false, false);
        return;
    }
    if (source.starts_with(HtmlTextDevice::SpritePrefix)) {
        kind_ = Kind::Sprite;
        source_ = std::string(source);
        spritePrefab_ = engine::Resources::Load<engine::Prefab>(HtmlTextDevice::SpritePrefabPath);
        atlas_ = UILayoutRegistry::ResolveAtlas(HtmlTextDevice::SpriteAtlasPath);
        return;
    }
    if (source.starts_with(HtmlTextDevice::RemotePrefix)) {
        kind_ = Kind::Remote;
        source_ = std::string(source);
        // The key runs from the marker to the end, marker included. The returned bytes are
        // dropped, because a remote image takes no width and is never drawn.
        const auto at = source.find(HtmlTextDevice::RemoteKeyMarker);
        // Asked for so that it is cached for later; the image cache refuses names that are not plain.
        if (at != std::string_view::npos) (void)GameGlobals::Images->GetImageBytes(std::string(source.substr(at)), HtmlTextDevice::ImageRequesterId);
        return;
    }
    kind_ = Kind::Plain;
    texturePrefab_ = engine::Resources::Load<engine::Prefab>(HtmlTextDevice::TexturePrefabPath);
    const std::string name = std::string(HtmlTextDevice::IconPathPrefix) + std::string(source) + std::string(HtmlTextDevice::IconPathSuffix);
    // Bytes are asked for only here. If the cache has none at this moment, this image object stays
    // empty and its Draw returns without a picture.
    if (auto bytes = GameGlobals::Images->GetImageBytes(name, HtmlTextDevice::ImageRequesterId)) bytes_ = std::move(*bytes);
}

// Widths are fixed by kind and do not depend on the picture's real size, so layout can go on
// before anything is drawn.
int HtmlTextImage::Width() {
    switch (kind_) {
        case Kind::Sprite: return 60;
        case Kind::Remote: return 0;
        case Kind::Clock:
        case Kind::Plain: return 70;
    }
    return 0;
}

void HtmlTextImage::Draw(int x, int y, int width, int height, std::string_view linkText, HtContext context, float) {
    engine::Ref<engine::GameObject> drawn;
    switch (kind_) {
        case Kind::Remote: return;
        case Kind::Clock: {
            if (!clockFont_) return;
            // The time is read at each draw, not when the image is created, so a text drawn once
            // keeps showing the moment of that draw.
            const std::string text = ClockText();
            // Needed before Draw, which skips a run whose stored width or height is zero.
            clockFont_->Measure(text, 0, 0, 16, false);
            clockFont_->Draw("", x, y, width, height, HtEngine::DefaultColor(), text, false, 0, engine::Color::black(), 0, "", context);
            return;
        }
        case Kind::Sprite: {
            if (!spritePrefab_ || !atlas_) {
                engine::Debug::LogWarning("rich text: the icon sprite widget or its atlas is missing");
                return;
            }
            engine::Transform* parent = HtmlDrawContext(context);
            if (!parent) return;
            drawn = PlaceClone(*spritePrefab_, *parent, x, y, width, height, 50);
            auto sprite = drawn ? drawn->GetComponent<UISprite>() : engine::Ref<UISprite>();
            if (!sprite) {
                engine::Debug::LogWarning("rich text: the icon sprite widget has no sprite");
                // The clone already hangs under the context, so it is removed here; otherwise an
                // unfilled widget would remain in the text.
                if (drawn) engine::Object::Destroy(drawn);
                return;
            }
            std::string name = source_;
            // Removes every occurrence of the prefix's first character, not just the leading one,
            // so atlas sprite names must not contain it.
            std::erase(name, HtmlTextDevice::SpritePrefix.front());
            sprite->SetPivot(UIWidget::Pivot::Center);
            sprite->SetAtlas(atlas_);
            sprite->SetSpriteName(std::move(name));
            break;
        }
        case Kind::Plain: {
            if (bytes_.empty()) return;
            if (!texturePrefab_) {
                engine::Debug::LogWarning("rich text: the picture widget is missing");
                return;
            }
            engine::Transform* parent = HtmlDrawContext(context);
            if (!parent) return;
            // The texture is made anew from the stored bytes on each draw, so repeated drawing of
            // one image repeats that work.
            auto texture = GameGlobals::TextureFromBytes(bytes_);
            drawn = PlaceClone(*texturePrefab_, *parent, x, y, width, height, 56);
            auto widget = drawn ? drawn->GetComponent<UITexture>() : engine::Ref<UITexture>();
            if (!texture || !widget) {
                engine::Debug::LogWarning(std::string("rich text: ") + (texture ? "" : "the picture could not be read; ") +
                                          (widget ? "" : "the picture widget has no texture"));
                if (drawn) engine::Object::Destroy(drawn);
                return;
            }
            widget->SetMainTexture(texture);
            widget->SetPivot(UIWidget::Pivot::Center);
            break;
        }
    }
    if (drawn && !linkText.empty())
        if (engine::Transform* parent = drawn->transform()->parent().get())
            AttachLink(*drawn, engine::Color::white(), linkText, *parent, {0, 0, -0.25f}, {1, 1, 1}, false);
}

// ---- Device

void HtmlTextDevice::RegisterPicturePrefabs() {
    // One widget each: the drawing step places, sizes and fills its clones.
    if (!engine::Resources::Load<engine::Prefab>(SpritePrefabPath))
        engine::Resources::Register(std::string(SpritePrefabPath), std::make_shared<engine::Prefab>("SpriteWidget", [] {
                                        auto object = engine::GameObject::Create("SpriteWidget");
                                        object->AddComponent<UISprite>();
                                        return object;
                                    }));
    if (!engine::Resources::Load<engine::Prefab>(TexturePrefabPath))
        engine::Resources::Register(std::string(TexturePrefabPath), std::make_shared<engine::Prefab>("TextureWidget", [] {
                                        auto object = engine::GameObject::Create("TextureWidget");
                                        object->AddComponent<UITexture>();
                                        return object;
                                    }));
}

void HtmlTextDevice::Install(bool outline) {
    // Done before the device is set, because images look up these prefabs in their constructor.
    RegisterPicturePrefabs();
    HtEngine::SetDevice(std::make_shared<HtmlTextDevice>(outline));
}

std::string HtmlTextDevice::FontKey(std::string_view face, int size, bool bold, bool italic) {
    // Size 16 of a face "main" gives "main_16", followed by the marks for bold and italic. The
    // outline is not part of the key, so a cached font keeps the setting it was created with.
    return std::string(face) + "_" + std::to_string(size) + std::string(bold ? BoldMark : "") + std::string(italic ? ItalicMark : "");
}

std::shared_ptr<HtFont> HtmlTextDevice::LoadFont(std::string_view face, int size, bool bold, bool italic) {
    const std::string key = FontKey(face, size, bold, italic);
    auto found = fonts_.find(key);
    // Equal requests get the same object, including its last measured state, so each run must be
    // drawn before the next one with this key is measured.
    if (found != fonts_.end()) return found->second;
    auto font = std::make_shared<HtmlTextFont>(std::string(face), size, bold, italic, outline_);
    fonts_.emplace(key, font);
    return font;
}

// Unlike fonts, images are not cached: each call builds a new one and looks up its resources
// again.
std::shared_ptr<HtImage> HtmlTextDevice::LoadImage(std::string_view source, int) { return std::make_shared<HtmlTextImage>(source); }

// Background fills are not shown.
void HtmlTextDevice::FillRect(int, int, int, int, engine::Color, HtContext context) { (void)HtmlDrawContext(context); }

void HtmlTextDevice::Release() {
    // The fonts stay in the map after their release, so a later LoadFont returns the same objects.
    for (auto& [key, font] : fonts_) font->Release();
}
