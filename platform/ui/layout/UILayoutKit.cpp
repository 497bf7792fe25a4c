// The interface kit's widgets as layout kinds.
#include "platform/engine/Debug.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Resources.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIButtonColor.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/engine/Input.h"
#include "platform/ui/UIKeyBinding.h"
#include "platform/ui/UICheckbox.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UIImageButton.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UIOverlay.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISpringPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UIWidget.h"
#include "platform/ui/layout/UILayout.h"

namespace {


// What every widget takes: depth, colour, pivot and its pixel size (the transform's scale). The node's
// position is where the pivot point sits.
void WidgetCommon(UIWidget& widget, UILayoutProps& p) {
    // The widget's present depth and colour are the defaults, so a layout that leaves them out
    // keeps what the component started with.
    widget.SetDepth(p.Int("depth", widget.depth()));
    widget.SetColor(p.Colour("color", widget.color()));
    if (p.Has("alpha")) widget.SetAlpha(p.Float("alpha", 1));
    // Choice gives the position of the word in the list, and PlacePivot takes that number: "top
    // left" is 0, "center" is 4, "bottom right" is 8. The words have to stay in the order
    // PlacePivot counts in.
    if (p.Has("pivot")) widget.PlacePivot(p.Choice(
        "pivot", {"top left", "top", "top right", "left", "center", "right", "bottom left", "bottom", "bottom right"}, 4));
    if (p.Has("size")) {
        engine::Vector2 size = p.Vec2("size", {1, 1});
        // The scale is the pixel size, so a size of 120 by 40 becomes a scale of {120, 40, 1}.
        // Without "size" the node's scale is left as it is.
        widget.transform()->SetLocalScale({size.x, size.y, 1});
    }
}

// Depth, alpha and clipping fall back to fixed values (0, 1 and "none"), the clip range and
// softness to those the new panel already has.
void Panel(engine::GameObject& g, UILayoutProps& p) {
    auto panel = g.AddComponent<UIPanel>();
    panel->SetDepth(p.Int("depth", 0));
    panel->SetAlpha(p.Float("alpha", 1));
    // The position of the word is cast straight to the enum, so the list has to follow the order
    // of UIPanel::Clipping. The same holds for the other casts of a Choice in these builders.
    panel->SetClipping(static_cast<UIPanel::Clipping>(p.Choice("clipping", {"none", "hard", "alpha", "soft"}, 0)));
    panel->SetClipRange(p.Vec4("clip", panel->clipRange()));
    panel->SetClipSoftness(p.Vec2("softness", panel->clipSoftness()));
}

void Sprite(engine::GameObject& g, UILayoutProps& p) {
    auto sprite = g.AddComponent<UISprite>();
    if (p.Has("atlas")) {
        std::string name = p.Text("atlas");
        auto atlas = UILayoutRegistry::ResolveAtlas(name);
        // Art may come later than the layout: the window still builds, it just draws nothing there.
        if (!atlas) engine::Debug::LogWarning("layout: no atlas \"" + name + "\" for '" + g.name() + "'");
        // Also reached with an empty atlas after the warning; the rest of the sprite is set up all
        // the same.
        sprite->SetAtlas(atlas);
    }
    sprite->SetSpriteName(p.Text("sprite"));
    sprite->SetType(static_cast<UISprite::Type>(p.Choice("type", {"simple", "sliced", "tiled", "filled"}, 0)));
    sprite->SetFillCenter(p.Bool("fillCenter", true));
    sprite->SetFillAmount(p.Float("fill", 1));
    // Read here but acted on after WidgetCommon, so that a "size" in the layout cannot overwrite
    // what MakePixelPerfect does.
    bool pixelPerfect = p.Bool("pixelPerfect", false);
    WidgetCommon(*sprite, p);
    if (pixelPerfect) sprite->MakePixelPerfect();
}

void Label(engine::GameObject& g, UILayoutProps& p) {
    auto label = g.AddComponent<UILabel>();
    if (p.Has("font")) {
        std::string name = p.Text("font");
        auto font = UILayoutRegistry::ResolveFont(name);
        if (!font) engine::Debug::LogWarning("layout: no font \"" + name + "\" for '" + g.name() + "'");
        // A font that is not found is warned about, not thrown, and the label is built without it.
        label->SetFont(font);
    }
    label->SetText(p.Text("text"));
    label->SetLineWidth(p.Int("lineWidth", 0));
    label->SetSupportEncoding(p.Bool("encoding", true));
    label->SetMultiLine(p.Bool("multiLine", true));
    label->SetPassword(p.Bool("password", false));
    label->SetEffectStyle(static_cast<UILabel::Effect>(p.Choice("effect", {"none", "shadow", "outline"}, 0)));
    label->SetEffectColor(p.Colour("effectColor", label->effectColor()));
    label->SetEffectDistance(p.Vec2("effectDistance", label->effectDistance()));
    if (p.Has("fontSize")) {
        float size = p.Float("fontSize", 20);
        // A font size is a uniform scale: 24 gives {24, 24, 1}. WidgetCommon runs later and writes
        // the same scale, so with both keys present "size" wins.
        g.transform()->SetLocalScale({size, size, 1});
    }
    WidgetCommon(*label, p);
}

void Texture(engine::GameObject& g, UILayoutProps& p) {
    auto texture = g.AddComponent<UITexture>();
    if (p.Has("texture")) {
        std::string path = p.Text("texture");
        auto image = engine::Resources::Load<engine::Texture2D>(path);
        if (!image) engine::Debug::LogWarning("layout: no texture \"" + path + "\" for '" + g.name() + "'");
        // As with a missing atlas, an image that cannot be loaded leaves a widget without a
        // texture and a warning that names the path and the object.
        texture->SetMainTexture(image);
    }
    engine::Vector4 uv = p.Vec4("uv", {0, 0, 1, 1});
    // The four numbers are handed on in the order they are written; without "uv" they are 0, 0, 1,
    // 1.
    texture->SetUvRect({uv.x, uv.y, uv.z, uv.w});
    WidgetCommon(*texture, p);
}

void Grid(engine::GameObject& g, UILayoutProps& p) {
    auto grid = g.AddComponent<UIGrid>();
    // Falls back to "horizontal" whatever the component starts with, while the other grid settings
    // fall back to the component's own values.
    grid->arrangement = static_cast<UIGrid::Arrangement>(p.Choice("arrangement", {"horizontal", "vertical"}, 0));
    grid->maxPerLine = p.Int("maxPerLine", grid->maxPerLine);
    grid->cellWidth = p.Float("cellWidth", grid->cellWidth);
    grid->cellHeight = p.Float("cellHeight", grid->cellHeight);
    grid->sorted = p.Bool("sorted", grid->sorted);
    grid->hideInactive = p.Bool("hideInactive", grid->hideInactive);
}

void Collider(engine::GameObject& g, UILayoutProps& p) {
    auto box = g.AddComponent<engine::BoxCollider>();
    // This "size" is the box's own, with three numbers, and does not touch the node's scale as a
    // widget's "size" does. Without it the box is 1 by 1 by 1 around the node's origin.
    box->SetSize(p.Vec3("size", {1, 1, 1}));
    box->SetCenter(p.Vec3("center", {0, 0, 0}));
    box->SetIsTrigger(p.Bool("trigger", false));
    box->SetEnabled(p.Bool("enabled", true));
}

void ButtonMessage(engine::GameObject& g, UILayoutProps& p) {
    auto button = g.AddComponent<UIButtonMessage>();
    button->functionName = p.Text("function");
    button->trigger = static_cast<UIButtonMessage::Trigger>(p.Choice("trigger", {"click", "over", "out", "press", "release"}, 0));
    button->includeChildren = p.Bool("includeChildren", false);
    // Set just when the layout gives it, so that a button without the key keeps the component's
    // own initial argument instead of a 0.
    if (p.Has("argument")) button->argument = p.Int("argument", 0);
    // The callback holds its own Ref, not the local variable, and tests it before writing, so it
    // does not depend on this builder still running. The other builders that take references
    // follow the same pattern.
    engine::Ref<UIButtonMessage> ref = button;
    p.Reference("target", [ref](engine::GameObject& target) {
        if (ref) ref->target = engine::Ref<engine::GameObject>(&target);
    });
}

// The key that presses the button: "escape" (puts the window away) or "return" (its main action).
void KeyBinding(engine::GameObject& g, UILayoutProps& p) {
    using Key = engine::KeyCode;
    // The default of -1 is no position in the list, so a missing key can be told from "escape",
    // which is 0, and is reported instead of quietly binding a key.
    const int key = p.Choice("key", {"escape", "return"}, -1);
    if (key < 0) p.Fail("a key binding names its key (\"escape\" or \"return\")");
    g.AddComponent<UIKeyBinding>()->keyCode = static_cast<int>(key == 0 ? Key::Escape : Key::Return);
}

void Anchor(engine::GameObject& g, UILayoutProps& p) {
    auto anchor = g.AddComponent<UIAnchor>();
    // The default 8 is the ninth word, "center". SetSide gets the bare position, so the words must
    // keep the order of its side numbers, which runs round the edge from the bottom left and
    // differs from the pivot's row by row order.
    anchor->SetSide(p.Choice("side", {"bottom left", "left", "top left", "top", "top right", "right", "bottom right",
                                      "bottom", "center"},
                             8));
    anchor->relativeOffset = p.Vec2("offset", {0, 0});
    anchor->runOnlyOnce = p.Bool("runOnlyOnce", false);
}

void Overlay(engine::GameObject& g, UILayoutProps& p) {
    auto overlay = g.AddComponent<UIOverlay>();
    // Holds names, not references: the siblings are not looked up here, and an empty list is an
    // error because the overlay would have nothing to lie over.
    overlay->over = p.Texts("over");
    if (overlay->over.empty()) p.Fail("an overlay names the siblings it lies over (\"over\")");
}

void ButtonColor(engine::GameObject& g, UILayoutProps& p) {
    auto button = g.AddComponent<UIButtonColor>();
    // Without the key the component's own duration stays.
    button->duration = p.Float("duration", button->duration);
    engine::Ref<UIButtonColor> ref = button;
    p.Reference("target", [ref](engine::GameObject& target) {
        if (ref) ref->tweenTarget = engine::Ref<engine::GameObject>(&target);
    });
}

void ImageButton(engine::GameObject& g, UILayoutProps& p) {
    auto button = g.AddComponent<UIImageButton>();
    button->normalSprite = p.Text("normal");
    button->hoverSprite = p.Text("hover");
    button->pressedSprite = p.Text("pressed");
    engine::Ref<UIImageButton> ref = button;
    p.Reference("target", [ref](engine::GameObject& target) {
        auto sprite = target.GetComponent<UISprite>();
        // Thrown from inside the callback, so the error is raised when the reference is handed its
        // object. The check comes before the test of ref, so a target without a sprite is an error
        // either way.
        if (!sprite) throw UILayoutError("no UISprite on '" + target.name() + "'");
        if (ref) ref->target = sprite;
    });
}

void Input(engine::GameObject& g, UILayoutProps& p) {
    auto input = g.AddComponent<UIInput>();
    input->maxChars = p.Int("maxChars", 0);
    input->defaultText = p.Text("defaultText");
    // The component's own function name is the default, so a layout names one just to change it.
    // The checkbox and the slider do the same.
    input->functionName = p.Text("function", input->functionName);
    engine::Ref<UIInput> ref = input;
    p.Reference("label", [ref](engine::GameObject& target) {
        // The reference names the object, and the input wants the label on it; an object without a
        // UILabel is refused here rather than leaving the input with no label.
        auto label = target.GetComponent<UILabel>();
        if (!label) throw UILayoutError("no UILabel on '" + target.name() + "'");
        if (ref) ref->label = label;
    });
    p.Reference("receiver", [ref](engine::GameObject& target) {
        if (ref) ref->eventReceiver = engine::Ref<engine::GameObject>(&target);
    });
}

void Checkbox(engine::GameObject& g, UILayoutProps& p) {
    auto box = g.AddComponent<UICheckbox>();
    // A box is checked unless the layout says otherwise, also when it belongs to a radio group.
    box->startsChecked = p.Bool("checked", true);
    box->radioGroup = p.Int("radioGroup", 0);
    box->optionCanBeNone = p.Bool("optionCanBeNone", false);
    box->functionName = p.Text("function", box->functionName);
    engine::Ref<UICheckbox> ref = box;
    p.Reference("mark", [ref](engine::GameObject& target) {
        // Asks for the base class, so a sprite, a label or a texture can serve as the mark.
        auto widget = target.GetComponent<UIWidget>();
        if (!widget) throw UILayoutError("no widget on '" + target.name() + "'");
        if (ref) ref->checkSprite = widget;
    });
    p.Reference("receiver", [ref](engine::GameObject& target) {
        if (ref) ref->eventReceiver = engine::Ref<engine::GameObject>(&target);
    });
}

void Slider(engine::GameObject& g, UILayoutProps& p) {
    auto slider = g.AddComponent<UISlider>();
    slider->direction = static_cast<UISlider::Direction>(p.Choice("direction", {"horizontal", "vertical"}, 0));
    slider->numberOfSteps = p.Int("steps", 0);
    slider->functionName = p.Text("function", slider->functionName);
    // Comes after the direction and the steps, so the value is set on a slider that already has
    // them; without the key the component's starting value stays.
    if (p.Has("value")) slider->SetValue(p.Float("value", 1));
    engine::Ref<UISlider> ref = slider;
    p.Reference("foreground", [ref](engine::GameObject& target) {
        // Stores the transform of the named object, not a widget on it, so unlike the scroll bar's
        // parts the object needs no widget.
        if (ref) ref->foreground = engine::Ref<engine::Transform>(target.transform());
    });
    p.Reference("thumb", [ref](engine::GameObject& target) {
        if (ref) ref->thumb = engine::Ref<engine::Transform>(target.transform());
    });
    p.Reference("receiver", [ref](engine::GameObject& target) {
        if (ref) ref->eventReceiver = engine::Ref<engine::GameObject>(&target);
    });
}

// Shared by the two parts of a scroll bar. It throws instead of returning an empty Ref, so a
// caller can assign the result without testing it.
engine::Ref<UIWidget> WidgetOn(engine::GameObject& target) {
    auto widget = target.GetComponent<UIWidget>();
    if (!widget) throw UILayoutError("no widget on '" + target.name() + "'");
    return widget;
}

void ScrollBar(engine::GameObject& g, UILayoutProps& p) {
    auto bar = g.AddComponent<UIScrollBar>();
    bar->direction = static_cast<UIScrollBar::Direction>(p.Choice("direction", {"horizontal", "vertical"}, 0));
    bar->inverted = p.Bool("inverted", false);
    engine::Ref<UIScrollBar> ref = bar;
    p.Reference("background", [ref](engine::GameObject& t) {
        // The widget is looked up just when the bar is still there, so a wrong target goes
        // unreported once the bar is gone.
        if (ref) ref->background = WidgetOn(t);
    });
    p.Reference("foreground", [ref](engine::GameObject& t) {
        if (ref) ref->foreground = WidgetOn(t);
    });
}

void ScrollPanel(engine::GameObject& g, UILayoutProps& p) {
    auto panel = g.AddComponent<UIScrollPanel>();
    panel->restrictWithinPanel = p.Bool("restrict", panel->restrictWithinPanel);
    panel->disableDragIfFits = p.Bool("disableDragIfFits", panel->disableDragIfFits);
    panel->momentumAmount = p.Float("momentum", panel->momentumAmount);
    engine::Ref<UIScrollPanel> ref = panel;
    // Captures nothing, so both callbacks below can keep a copy of it after this builder returns.
    auto bar = [](engine::GameObject& t) {
        auto found = t.GetComponent<UIScrollBar>();
        if (!found) throw UILayoutError("no UIScrollBar on '" + t.name() + "'");
        return found;
    };
    p.Reference("horizontalBar", [ref, bar](engine::GameObject& t) {
        if (ref) ref->horizontalScrollBar = bar(t);
    });
    p.Reference("verticalBar", [ref, bar](engine::GameObject& t) {
        if (ref) ref->verticalScrollBar = bar(t);
    });
}

// A piece inside a scroll panel that hands its presses and drags to the panel above it.
void ScrollRelay(engine::GameObject& g, UILayoutProps&) { g.AddComponent<UIScrollPanelDragRelay>(); }

// ---- Copies of the kit's components for cloning a live object

using Map = UILayoutCopy;

// Expects the derived copier to have set its own fields first, as the sprite, label and texture
// copiers do. The size needs no copying because it lives in the transform's scale.
void CopyWidget(UIWidget& c, const UIWidget& o) {
    c.SetColor(o.color());
    c.SetDepth(o.depth());
    c.PlacePivot(o.pivot());  // the clone's transform is the original's already
    // The qualified call reads the material UIWidget itself holds, even where a derived class has
    // its own material(); a plain call could bring in one worked out by the derived class.
    c.SetMaterial(o.UIWidget::material());
}

// In these copiers c is the clone's component and o the original's. References to objects or
// components of the layout go through m.Map, which stands between original and clone; plain values
// and shared art such as atlases, fonts and textures are assigned directly. A copier that assigned
// such a reference directly would leave the clone pointing at the original's parts.
void RegisterKitCopiers() {
    UILayoutRegistry::AddCopier<UIPanel>([](UIPanel& c, const UIPanel& o, const Map&) {
        c.SetAlpha(o.alpha());
        c.SetDepth(o.depth());
        c.SetClipping(o.clipping());
        c.SetClipRange(o.clipRange());
        c.SetClipSoftness(o.clipSoftness());
    });
    // Carries nothing over; the empty copier just gives the type an entry.
    UILayoutRegistry::AddCopier<UIPanelRenderer>([](UIPanelRenderer&, const UIPanelRenderer&, const Map&) {});
    UILayoutRegistry::AddCopierOf(typeid(UISpringPanel), nullptr, nullptr);  // a running spring is not state
    UILayoutRegistry::AddCopier<UISprite>([](UISprite& c, const UISprite& o, const Map&) {
        c.SetAtlas(o.atlas());
        c.SetSpriteName(o.spriteName());
        c.SetType(o.type());
        c.SetFillCenter(o.fillCenter());
        c.SetFillAmount(o.fillAmount());
        CopyWidget(c, o);
    });
    UILayoutRegistry::AddCopier<UILabel>([](UILabel& c, const UILabel& o, const Map&) {
        c.SetFont(o.font());
        c.SetLineWidth(o.lineWidth());
        c.SetSupportEncoding(o.supportEncoding());
        c.SetMultiLine(o.multiLine());
        c.SetPassword(o.password());
        c.SetEffectStyle(o.effectStyle());
        c.SetEffectColor(o.effectColor());
        c.SetEffectDistance(o.effectDistance());
        c.SetText(o.text());
        CopyWidget(c, o);
    });
    UILayoutRegistry::AddCopier<UITexture>([](UITexture& c, const UITexture& o, const Map&) {
        c.SetMainTexture(o.mainTexture());
        c.SetUvRect(o.uvRect());
        CopyWidget(c, o);
    });
    UILayoutRegistry::AddCopier<UIGrid>([](UIGrid& c, const UIGrid& o, const Map&) {
        c.arrangement = o.arrangement;
        c.maxPerLine = o.maxPerLine;
        c.cellWidth = o.cellWidth;
        c.cellHeight = o.cellHeight;
        c.sorted = o.sorted;
        c.hideInactive = o.hideInactive;
        // Carries over a pending request too, so a grid cloned before it has been laid out still
        // asks for it.
        c.repositionNow = o.repositionNow;
    });
    UILayoutRegistry::AddCopier<engine::BoxCollider>([](engine::BoxCollider& c, const engine::BoxCollider& o, const Map&) {
        c.SetSize(o.size());
        c.SetCenter(o.center());
        c.SetIsTrigger(o.isTrigger());
        c.SetEnabled(o.enabled());
    });
    UILayoutRegistry::AddCopier<UIButtonMessage>([](UIButtonMessage& c, const UIButtonMessage& o, const Map& m) {
        c.target = m.Map(o.target);
        c.functionName = o.functionName;
        c.trigger = o.trigger;
        c.includeChildren = o.includeChildren;
    });
    UILayoutRegistry::AddCopier<UIKeyBinding>([](UIKeyBinding& c, const UIKeyBinding& o, const Map&) { c.keyCode = o.keyCode; });
    UILayoutRegistry::AddCopier<UIButtonColor>([](UIButtonColor& c, const UIButtonColor& o, const Map& m) {
        c.tweenTarget = m.Map(o.tweenTarget);
        c.duration = o.duration;
    });
    UILayoutRegistry::AddCopier<UIImageButton>([](UIImageButton& c, const UIImageButton& o, const Map& m) {
        c.target = m.Map(o.target);
        c.normalSprite = o.normalSprite;
        c.hoverSprite = o.hoverSprite;
        c.pressedSprite = o.pressedSprite;
    });
    UILayoutRegistry::AddCopier<UIAnchor>([](UIAnchor& c, const UIAnchor& o, const Map&) {
        // Assigned without m.Map, so the clone is anchored by the very camera the original uses.
        c.uiCamera = o.uiCamera;
        c.side = o.side;
        c.relativeOffset = o.relativeOffset;
        c.runOnlyOnce = o.runOnlyOnce;
    });
    // The names are copied as they are and need no mapping, since they are text.
    UILayoutRegistry::AddCopier<UIOverlay>([](UIOverlay& c, const UIOverlay& o, const Map&) { c.over = o.over; });
    UILayoutRegistry::AddCopier<UIInput>([](UIInput& c, const UIInput& o, const Map& m) {
        c.label = m.Map(o.label);
        c.maxChars = o.maxChars;
        c.defaultText = o.defaultText;
        c.caratChar = o.caratChar;
        c.eventReceiver = m.Map(o.eventReceiver);
        c.functionName = o.functionName;
        // Comes last, when the label and the character limit are in place. It brings over what has
        // been typed, apart from the default text copied above.
        c.SetText(o.text());
    });
    UILayoutRegistry::AddCopier<UICheckbox>([](UICheckbox& c, const UICheckbox& o, const Map& m) {
        c.checkSprite = m.Map(o.checkSprite);
        // Takes the present state, not the original's starting one: a box that started checked and
        // was then cleared gives a clone that starts unchecked.
        c.startsChecked = o.isChecked();
        c.radioGroup = o.radioGroup;
        c.optionCanBeNone = o.optionCanBeNone;
        c.eventReceiver = m.Map(o.eventReceiver);
        c.functionName = o.functionName;
    });
    UILayoutRegistry::AddCopier<UISlider>([](UISlider& c, const UISlider& o, const Map& m) {
        c.foreground = m.Map(o.foreground);
        c.thumb = m.Map(o.thumb);
        c.direction = o.direction;
        c.numberOfSteps = o.numberOfSteps;
        c.eventReceiver = m.Map(o.eventReceiver);
        c.functionName = o.functionName;
        // Set after the foreground, the thumb, the direction and the steps, so the value meets a
        // slider that has its parts.
        c.SetValue(o.value());
    });
    UILayoutRegistry::AddCopier<UIScrollBar>([](UIScrollBar& c, const UIScrollBar& o, const Map& m) {
        c.background = m.Map(o.background);
        c.foreground = m.Map(o.foreground);
        c.direction = o.direction;
        c.inverted = o.inverted;
        // Set last for the same reason as the slider's value: the mapped widgets and the direction
        // are there by then.
        c.SetValue(o.value());
    });
    UILayoutRegistry::AddCopier<UIScrollPanel>([](UIScrollPanel& c, const UIScrollPanel& o, const Map& m) {
        c.dragEffect = o.dragEffect;
        c.restrictWithinPanel = o.restrictWithinPanel;
        c.disableDragIfFits = o.disableDragIfFits;
        c.momentumAmount = o.momentumAmount;
        c.scrollWheelFactor = o.scrollWheelFactor;
        // Maps the scroll bar components themselves, where the builder starts from the objects
        // that hold them.
        c.horizontalScrollBar = m.Map(o.horizontalScrollBar);
        c.verticalScrollBar = m.Map(o.verticalScrollBar);
    });
    UILayoutRegistry::AddCopier<UIScrollPanelDragRelay>([](UIScrollPanelDragRelay& c, const UIScrollPanelDragRelay& o, const Map& m) {
        // The builder sets nothing on a relay, so this panel was found or assigned later; mapping
        // it ties a cloned piece to the clone's panel when both were copied.
        c.draggablePanel = m.Map(o.draggablePanel);
    });
}

}  // namespace

namespace uilayout_detail {
// Declared here and defined elsewhere, so a change to either signature has to be made in both
// places or the program does not link.
void AddKitWidget(std::string kind, UILayoutRegistry::WidgetBuilder builder);

// Ties the kind names that layouts write to the builders above and registers the copiers along
// with them, so one call readies both building and cloning. The strings are part of the layout
// format: renaming one breaks layouts that use it. A new kind needs a builder, a line here and, if
// its objects are to be cloned, a copier in RegisterKitCopiers.
void RegisterKitWidgets() {
    AddKitWidget("panel", Panel);
    AddKitWidget("sprite", Sprite);
    AddKitWidget("label", Label);
    AddKitWidget("texture", Texture);
    AddKitWidget("grid", Grid);
    AddKitWidget("collider", Collider);
    AddKitWidget("button message", ButtonMessage);
    AddKitWidget("key binding", KeyBinding);
    AddKitWidget("button color", ButtonColor);
    AddKitWidget("image button", ImageButton);
    AddKitWidget("anchor", Anchor);
    AddKitWidget("overlay", Overlay);
    AddKitWidget("input", Input);
    AddKitWidget("checkbox", Checkbox);
    AddKitWidget("slider", Slider);
    AddKitWidget("scroll bar", ScrollBar);
    AddKitWidget("scroll panel", ScrollPanel);
    AddKitWidget("scroll relay", ScrollRelay);
    RegisterKitCopiers();
}
}  // namespace uilayout_detail
