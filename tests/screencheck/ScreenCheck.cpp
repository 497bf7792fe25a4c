#include "tests/screencheck/ScreenCheck.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <cmath>
#include <cstdio>
#include <regex>

#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIOverlay.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UIWidget.h"

namespace screencheck {
namespace {

using engine::GameObject;

// Pixels a button's caption keeps from the face's left and right edges.
constexpr float kButtonMargin = 4;
using engine::Transform;

Box Intersection(const Box& a, const Box& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}
bool Contains(const Box& outer, const Box& inner, float tolerance) {
    return inner.left >= outer.left - tolerance && inner.right <= outer.right + tolerance &&
           inner.top >= outer.top - tolerance && inner.bottom <= outer.bottom + tolerance;
}
bool Overlap(const Box& a, const Box& b, float tolerance) {
    const Box i = Intersection(a, b);
    return i.width() > tolerance && i.height() > tolerance;
}


// Corners of a rectangle in a transform's space, on the screen.
Box OnScreen(const engine::Camera& camera, const Transform& t, engine::Vector2 min, engine::Vector2 max, float screenHeight) {
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (engine::Vector2 corner : {min, max, engine::Vector2{min.x, max.y}, engine::Vector2{max.x, min.y}}) {
        const engine::Vector3 s = camera.WorldToScreenPoint(t.TransformPoint({corner.x, corner.y, 0}));
        box.left = std::min(box.left, s.x);
        box.right = std::max(box.right, s.x);
        box.top = std::min(box.top, screenHeight - s.y);
        box.bottom = std::max(box.bottom, screenHeight - s.y);
    }
    return box;
}

std::string PathFrom(const GameObject& root, const GameObject& object) {
    std::string path;
    for (const Transform* t = object.transform(); t && t->gameObject() != &root; t = t->parent().get())
        path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
    return path.empty() ? "." : path;
}

bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

// One drawn widget as the check sees it.
struct Drawn {
    UIWidget* widget = nullptr;
    Box box;      // where it draws (before its panel's clip)
    Box clip;     // its panel's clip range, when the panel clips (else empty)
    bool text = false;
    bool picture = false;  // an icon or image: a texture, or an atlas sprite other than a frame
    bool frame = false;    // a sliced or tiled sprite: a backdrop or a button face
};

bool IsDrawn(UIWidget& w) {
    if (!w.enabled() || !w.gameObject()->activeInHierarchy()) return false;
    UIPanel* panel = UIPanel::Find(w.transform());
    if (!panel || !panel->enabled() || panel->alpha() * w.alpha() < 0.02f) return false;
    if (auto* label = dynamic_cast<UILabel*>(&w)) {
        if (Blank(label->text()) || !label->font()) return false;
    } else if (!w.mainTexture()) {
        return false;
    }
    return panel->IsVisible(w);
}

std::optional<Drawn> Measure(const engine::Camera* camera, UIWidget& w, float screenHeight) {
    if (!IsDrawn(w) || !camera || !(camera->cullingMask() & (1 << w.gameObject()->layer()))) return std::nullopt;
    Drawn d;
    d.widget = &w;
    engine::Vector2 min, max;
    w.LocalCorners(min, max);
    d.box = OnScreen(*camera, *w.transform(), min, max, screenHeight);
    UIPanel* panel = UIPanel::Find(w.transform());
    if (panel->clips()) {
        const engine::Vector4 r = panel->clipRange();
        d.clip = OnScreen(*camera, *panel->transform(), {r.x - r.z / 2, r.y - r.w / 2}, {r.x + r.z / 2, r.y + r.w / 2}, screenHeight);
    }
    if (dynamic_cast<UILabel*>(&w)) {
        d.text = true;
    } else if (auto* sprite = dynamic_cast<UISprite*>(&w)) {
        d.frame = sprite->type() == UISprite::Type::Sliced || sprite->type() == UISprite::Type::Tiled;
        d.picture = !d.frame;
    } else {
        d.picture = true;
    }
    return d;
}

// What is drawn on screen: the box cut to the clip.
Box Shown(const Drawn& d) { return d.clip.empty() ? d.box : Intersection(d.box, d.clip); }

struct Walker {
    const engine::Camera& camera;
    const GameObject& root;
    const std::string& name;
    const std::vector<const GameObject*>& skip;
    const Options& options;
    std::vector<Finding> findings;
    bool drewSomething = false;

    // One drawn widget of a piece.
    struct Leaf {
        GameObject* object = nullptr;
        Box box;
        bool text = false;
    };
    struct Piece {
        GameObject* object = nullptr;
        std::vector<Leaf> leaves;
        bool text = false;         // it shows some text
        bool interactive = false;  // something in it takes a touch
    };

    void Add(const GameObject& at, std::string what, std::vector<Box> boxes) {
        findings.push_back({name, PathFrom(root, at), std::move(what), std::move(boxes)});
    }

    bool Skipped(const GameObject& g) const { return std::find(skip.begin(), skip.end(), &g) != skip.end(); }

    std::vector<Drawn> Widgets(GameObject& g) {
        std::vector<Drawn> out;
        for (auto& w : g.GetComponents<UIWidget>())
            if (auto d = Measure(&camera, *w, options.screenHeight)) out.push_back(*d);
        return out;
    }

    bool OnScreen(const Box& b) const {
        return b.right > 0 && b.bottom > 0 && b.left < options.screenWidth && b.top < options.screenHeight;
    }

    // The piece (this object and everything below it) after checking it.
    Piece Walk(GameObject& g) {
        Piece piece;
        piece.object = &g;
        if (!g.activeInHierarchy() || Skipped(g)) return piece;
        // A sprite whose name the atlas lacks draws nothing where its picture should be.
        for (auto& sprite : g.GetComponents<UISprite>())
            if (sprite->enabled() && sprite->atlas() && !sprite->spriteName().empty() && !sprite->GetAtlasSprite())
                Add(g, "sprite \"" + sprite->spriteName() + "\" is not in the atlas", {});
        for (const Drawn& d : Widgets(g)) {
            const Box shown = Shown(d);
            // Parked wholly off the screen is hidden; partly off is cut.
            if (shown.empty() || !OnScreen(shown)) continue;
            drewSomething = drewSomething || d.text || d.picture;
            piece.leaves.push_back({&g, shown, d.text});
            piece.text = piece.text || d.text;
            const float t = options.tolerance;
            if (shown.left < -t || shown.top < -t || shown.right > options.screenWidth + t || shown.bottom > options.screenHeight + t)
                Add(g, "outside the screen", {shown});
            if (auto* label = dynamic_cast<UILabel*>(d.widget)) CheckLabel(g, *label, d);
        }
        if (auto collider = g.GetComponent<engine::Collider>(); collider && collider->enabled()) piece.interactive = true;
        std::vector<Piece> children;
        for (Transform* child : g.transform()->children()) {
            Piece c = Walk(*child->gameObject());
            if (c.leaves.empty()) continue;
            piece.leaves.insert(piece.leaves.end(), c.leaves.begin(), c.leaves.end());
            piece.text = piece.text || c.text;
            piece.interactive = piece.interactive || c.interactive;
            children.push_back(std::move(c));
        }
        for (size_t i = 0; i < children.size(); ++i)
            for (size_t j = i + 1; j < children.size(); ++j) CheckPair(children[i], children[j]);
        CheckRow(children);
        return piece;
    }

    // Texts side by side on one row, each on an object of its own (the runs of a formatted line, a
    // caption and its value): one that reaches into the next by more than a pixel leaves the space
    // between them narrower than a space, or none, and the two read as one word. The overlap check
    // sees them only once they lie over each other by more than its tolerance.
    void CheckRow(const std::vector<Piece>& children) {
        std::vector<const Leaf*> texts;
        for (const Piece& c : children)
            for (const Leaf& leaf : c.leaves)
                if (leaf.text && leaf.object == c.object) texts.push_back(&leaf);
        const float t = options.tolerance + 1;
        for (const Leaf* a : texts)
            for (const Leaf* b : texts) {
                if (a == b || a->box.left > b->box.left) continue;
                if (std::abs(a->box.top - b->box.top) > 1 || std::abs(a->box.bottom - b->box.bottom) > 1) continue;
                const float into = std::min(a->box.right, b->box.right) - b->box.left;
                if (into > 1 && into <= t)
                    findings.push_back({name, PathFrom(root, *a->object) + " and " + PathFrom(root, *b->object), "run together",
                                        {a->box, b->box}});
            }
    }

    // A face without text that holds the other wholly is its backdrop (a frame, a button face, an icon's
    // ring).
    static bool Backdrop(const Leaf& under, const Leaf& over, float t) { return !under.text && Contains(under.box, over.box, t); }

    void CheckPair(const Piece& a, const Piece& b) {
        const float t = options.tolerance + 1;
        auto marks = [](const Piece& p, const Piece& other) {
            auto overlay = p.object->GetComponent<UIOverlay>();
            return overlay && overlay->Covers(other.object->name());
        };
        if (marks(a, b) || marks(b, a)) return;
        // Ornaments among themselves (the parts of a frame, highlight rings) cover nothing a person reads
        // or presses.
        if (!a.text && !a.interactive && !b.text && !b.interactive) return;
        for (const Leaf& x : a.leaves)
            for (const Leaf& y : b.leaves) {
                if (!Overlap(x.box, y.box, t) || Backdrop(x, y, t) || Backdrop(y, x, t)) continue;
                findings.push_back({name, PathFrom(root, *x.object) + " and " + PathFrom(root, *y.object), "overlap",
                                    {x.box, y.box, Intersection(x.box, y.box)}});
                return;
            }
    }

    void CheckLabel(GameObject& g, UILabel& label, const Drawn& d) {
        const float t = options.tolerance;
        if (std::string fault = TextFault(label.text()); !fault.empty()) Add(g, fault + " \"" + label.text() + "\"", {d.box});
        const int lineWidth = label.lineWidth();
        if (lineWidth > 0 && label.printedSize().x > lineWidth + t)
            Add(g, "text wider than its line width " + std::to_string(lineWidth), {d.box});
        if (!d.clip.empty() && (d.box.width() > d.clip.width() + t || d.box.height() > d.clip.height() + t))
            Add(g, "text larger than its clip", {d.box, d.clip});
        // Its frame: the smallest face (a sprite or texture of its own object, its parent or a sibling)
        // that holds the point the text is placed at.
        const engine::Vector3 at = camera.WorldToScreenPoint(g.transform()->position());
        const float ax = at.x, ay = options.screenHeight - at.y;
        const Drawn* frame = nullptr;
        std::vector<Drawn> faces;
        auto collect = [&](GameObject& owner) {
            for (const Drawn& f : Widgets(owner))
                if (!f.text) faces.push_back(f);
        };
        collect(g);
        if (auto parent = g.transform()->parent()) {
            collect(*parent->gameObject());
            for (Transform* sibling : parent->children())
                if (sibling->gameObject() != &g) collect(*sibling->gameObject());
        }
        for (const Drawn& f : faces) {
            const Box& box = f.box;
            if (ax < box.left || ax > box.right || ay < box.top || ay > box.bottom) continue;
            if (box.width() < 8 || box.height() < 8) continue;
            if (!frame || box.width() * box.height() < frame->box.width() * frame->box.height()) frame = &f;
        }
        if (!frame) return;
        if (!Contains(frame->box, d.box, t)) {
            Add(g, "text runs past its frame " + PathFrom(root, *frame->widget->gameObject()), {d.box, frame->box});
            return;
        }
        // On a button, a caption centred on it keeps clear of the face's edges (counts and tags in a
        // corner of a cell are placed there on purpose).
        GameObject* face = frame->widget->gameObject();
        const bool button = face->GetComponent<engine::Collider>() ||
                            (face->transform()->parent() && face->transform()->parent()->gameObject()->GetComponent<engine::Collider>());
        const Box inner{frame->box.left + kButtonMargin, frame->box.top, frame->box.right - kButtonMargin, frame->box.bottom};
        const float offCentre = std::abs((d.box.left + d.box.right) / 2 - (frame->box.left + frame->box.right) / 2);
        if (button && offCentre <= t + 1 && !Contains(inner, d.box, 0))
            Add(g, "text touches the edges of its button " + PathFrom(root, *face), {d.box, frame->box});
    }
};

}  // namespace

std::string Box::Text() const {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "[%.0f,%.0f %.0fx%.0f]", left, top, width(), height());
    return buffer;
}

std::string Finding::Key() const { return window + " | " + path + " | " + what; }

std::string Finding::Text() const {
    std::string text = Key() + " |";
    for (const Box& b : boxes) text += " " + b.Text();
    return text;
}

std::string TextFault(const std::string& text) {
    for (const char* markup : {"[#", "<font", "</font", "<a ", "</a>", "&amp;", "&lt;", "&gt;", "&quot;", "<br"})
        if (text.find(markup) != std::string::npos) return "raw markup";
    static const std::regex placeholder(R"((^|[^0-9])0-0([^0-9]|$))");
    if (std::regex_search(text, placeholder)) return "placeholder";
    static const std::regex templ(R"(\{[A-Za-z0-9_]*\}|%[0-9]*[sdif]|\$\{|\{\{)");
    if (std::regex_search(text, templ)) return "unfilled template";
    return {};
}

std::optional<Box> DrawnBox(const engine::Camera& camera, UIWidget& widget, const Options& options) {
    auto d = Measure(&camera, widget, options.screenHeight);
    if (!d) return std::nullopt;
    return Shown(*d);
}

std::vector<Finding> CheckPiece(const engine::Camera& camera, const std::string& name, GameObject& root, bool mustDraw,
                                const std::vector<const GameObject*>& skip, const Options& options) {
    Walker walker{camera, root, name, skip, options, {}, false};
    walker.Walk(root);
    if (mustDraw && !walker.drewSomething) walker.findings.push_back({name, ".", "draws no text and no picture", {}});
    return walker.findings;
}

std::vector<Finding> CheckWorldLabels(const engine::Camera& camera, const std::string& name, GameObject& root, GameObject* hud,
                                      const engine::Camera* hudCamera, const Options& options) {
    struct Plate {
        GameObject* object;
        Box box;
    };
    std::vector<Plate> plates;
    for (auto& label : root.GetComponentsInChildren<UILabel>()) {
        auto d = Measure(&camera, *label, options.screenHeight);
        if (!d) continue;
        const Box shown = Shown(*d);
        if (shown.empty() || shown.right < 0 || shown.left > options.screenWidth || shown.bottom < 0 || shown.top > options.screenHeight)
            continue;
        plates.push_back({label->gameObject(), shown});
    }
    std::vector<Finding> findings;
    // The heads-up display's faces that hide a label of the map.
    if (hud && hudCamera)
        for (auto& w : hud->GetComponentsInChildren<UIWidget>()) {
            auto d = Measure(hudCamera, *w, options.screenHeight);
            if (!d || d->text) continue;
            // A rim drawn without its middle hides nothing inside it.
            if (auto* sprite = dynamic_cast<UISprite*>(w.get()); sprite && d->frame && !sprite->fillCenter()) continue;
            const Box face = Shown(*d);
            for (const Plate& plate : plates) {
                const Box hidden = Intersection(face, plate.box);
                if (hidden.empty() || hidden.width() * hidden.height() < plate.box.width() * plate.box.height() / 2) continue;
                findings.push_back({name, PathFrom(root, *plate.object), "hidden under " + PathFrom(*hud, *w->gameObject()),
                                    {plate.box, face}});
                break;
            }
        }
    for (size_t i = 0; i < plates.size(); ++i)
        for (size_t j = i + 1; j < plates.size(); ++j)
            if (Overlap(plates[i].box, plates[j].box, options.tolerance))
                findings.push_back({name, PathFrom(root, *plates[i].object) + " and " + PathFrom(root, *plates[j].object),
                                    "labels print over each other", {plates[i].box, plates[j].box}});
    return findings;
}

std::vector<DrawnText> DrawnLabels(const engine::Camera& camera, engine::GameObject& root) {
    std::vector<DrawnText> drawn;
    for (auto& label : root.GetComponentsInChildren<UILabel>())
        if (auto at = DrawnBox(camera, *label); at && !label->text().empty()) drawn.push_back({label->text(), *at});
    return drawn;
}

}  // namespace screencheck
