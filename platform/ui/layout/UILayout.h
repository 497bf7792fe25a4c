#pragma once
// Windows and panels as data. A layout is a JSON object tree: object names, transforms, active flags, the
// kit's widgets by kind and the behaviour components by their registered class name, with their fields
// (numbers, texts, colours, vectors, and references to objects of the tree by path). One loader builds
// a tree from it; it runs no code but the registered kinds and classes. A bad layout is an error that
// names the file and the node's path, and builds nothing (never a half-wired tree).
//
// A layout is a prefab (Resources::Load, Object::Instantiate) when registered under a resource path, and
// the main asset of a window bundle when carried as a layout entry. docs/layouts.md has the format.
#include <functional>
#include <stdexcept>
#include <typeinfo>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/base/Hook.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/Vector4.h"
#include "platform/ui/layout/UILayoutInstance.h"

class UILayoutBuild;
class UILayoutValue;

// The properties of one widget or one behaviour's fields while a layout is built. Every property a
// layout gives must be read by its kind; what is left unread is an unknown property (an error).
class UILayoutProps {
public:
    UILayoutProps(UILayoutBuild& build, const UILayoutValue& object, std::string where);

    bool Has(std::string_view key) const;
    bool Bool(std::string_view key, bool fallback);
    int Int(std::string_view key, int fallback);
    unsigned Unsigned(std::string_view key, unsigned fallback);
    float Float(std::string_view key, float fallback);
    std::string Text(std::string_view key, std::string fallback = {});
    engine::Vector2 Vec2(std::string_view key, engine::Vector2 fallback);
    engine::Vector3 Vec3(std::string_view key, engine::Vector3 fallback);
    engine::Vector4 Vec4(std::string_view key, engine::Vector4 fallback);
    // [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
    engine::Color Colour(std::string_view key, engine::Color fallback);
    std::vector<std::string> Texts(std::string_view key);
    std::vector<int> Ints(std::string_view key);
    std::vector<float> Floats(std::string_view key);
    // A name among choices (its index), or a number within their range.
    int Choice(std::string_view key, std::initializer_list<std::string_view> names, int fallback);
    // A path to an object of the tree ("" or "." the root, "Frame/Close", ".." the node's parent): the
    // object is handed to apply once the whole tree stands. A path that leads nowhere is an error.
    void Reference(std::string_view key, std::function<void(engine::GameObject&)> apply);
    // The same for a list of paths, one call per entry, in order.
    void References(std::string_view key, std::function<void(size_t index, engine::GameObject&)> apply);
    // Fails the build with a message that names the file and the node.
    [[noreturn]] void Fail(std::string_view message) const;

    // Keys the kind has not read (the build reports them).
    std::vector<std::string> Unread() const;
    engine::GameObject& node() const;

private:
    const void* Get(std::string_view key);  // the document's value, or null
    UILayoutBuild& build_;
    const UILayoutValue& object_;
    std::string where_;
    std::vector<std::string> read_;
};

// Thrown by kinds and deferred references; the build adds the file and the node's path.
class UILayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reading one field of a behaviour: the types a registered field may have.
namespace uilayout_detail {
std::string DescribeType(const std::type_info& type);
template <class T>
struct RefTarget {
    static constexpr bool value = false;
};
template <class T>
struct RefTarget<engine::Ref<T>> {
    static constexpr bool value = true;
    using type = T;
};
// A listed hook that holds a reference is filled as the reference is.
template <class T>
struct RefTarget<base::Hook<engine::Ref<T>>> {
    static constexpr bool value = true;
    using type = T;
};
template <class T>
struct RefList {
    static constexpr bool value = false;
};
template <class T>
struct RefList<std::vector<engine::Ref<T>>> {
    static constexpr bool value = true;
    using type = T;
};
template <class T>
engine::Ref<T> ComponentOn(engine::GameObject& object) {
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        return engine::Ref<engine::GameObject>(&object);
    } else if constexpr (std::is_same_v<T, engine::Transform>) {
        return engine::Ref<engine::Transform>(object.transform());
    } else {
        engine::Ref<T> found = object.GetComponent<T>();
        if (!found) throw UILayoutError("no " + DescribeType(typeid(T)) + " on '" + object.name() + "'");
        return found;
    }
}

template <class F>
void ReadField(UILayoutProps& props, std::string_view key, F& out) {
    if constexpr (std::is_same_v<F, bool>) {
        out = props.Bool(key, out);
    } else if constexpr (std::is_same_v<F, int> || std::is_same_v<F, long>) {
        out = props.Int(key, static_cast<int>(out));
    } else if constexpr (std::is_same_v<F, unsigned>) {
        out = props.Unsigned(key, out);
    } else if constexpr (std::is_same_v<F, float> || std::is_same_v<F, double>) {
        out = props.Float(key, static_cast<float>(out));
    } else if constexpr (std::is_same_v<F, std::string>) {
        out = props.Text(key, out);
    } else if constexpr (std::is_same_v<F, engine::Vector2>) {
        out = props.Vec2(key, out);
    } else if constexpr (std::is_same_v<F, engine::Vector3>) {
        out = props.Vec3(key, out);
    } else if constexpr (std::is_same_v<F, engine::Vector4>) {
        out = props.Vec4(key, out);
    } else if constexpr (std::is_same_v<F, engine::Color>) {
        out = props.Colour(key, out);
    } else if constexpr (std::is_same_v<F, std::vector<std::string>>) {
        out = props.Texts(key);
    } else if constexpr (std::is_same_v<F, std::vector<int>>) {
        out = props.Ints(key);
    } else if constexpr (std::is_same_v<F, std::vector<float>>) {
        out = props.Floats(key);
    } else if constexpr (RefTarget<F>::value) {
        props.Reference(key, [&out](engine::GameObject& object) {
            out = ComponentOn<typename RefTarget<F>::type>(object);
        });
    } else if constexpr (RefList<F>::value) {
        out.clear();
        props.References(key, [&out](size_t, engine::GameObject& object) {
            out.push_back(ComponentOn<typename RefList<F>::type>(object));
        });
    } else {
        static_assert(sizeof(F) == 0, "a layout field is a number, bool, text, vector, colour, list or Ref");
    }
}
}  // namespace uilayout_detail

// While a live object is cloned: re-points references into the original tree at the clone's objects.
class UILayoutCopy {
public:
    virtual ~UILayoutCopy() = default;
    virtual engine::GameObject* MapObject(engine::GameObject* original) const = 0;
    virtual engine::Component* MapComponent(engine::Component* original) const = 0;
    // A reference inside the cloned tree becomes the clone's; one outside it stays as it is.
    template <class T>
    engine::Ref<T> Map(const engine::Ref<T>& ref) const {
        T* target = ref.get();
        if (!target) return ref;
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return engine::Ref<T>(MapObject(target));
        } else if constexpr (std::is_same_v<T, engine::Transform>) {
            // A transform goes with its object.
            engine::GameObject* mapped = MapObject(target->gameObject());
            return engine::Ref<T>(mapped ? mapped->transform() : target);
        } else {
            engine::Component* mapped = MapComponent(static_cast<engine::Component*>(target));
            return engine::Ref<T>(mapped ? dynamic_cast<T*>(mapped) : target);
        }
    }
};

// Copies one component's state onto its clone (added by the registry before the copy).
using UILayoutCopier = std::function<void(engine::Component& copy, const engine::Component& original, const UILayoutCopy& map)>;

namespace uilayout_detail {
template <class F>
void CopyField(F& out, const F& in, const UILayoutCopy& map) {
    if constexpr (RefTarget<F>::value) {
        out = map.Map(in);
    } else if constexpr (RefList<F>::value) {
        out.clear();
        for (const auto& r : in) out.push_back(map.Map(r));
    } else {
        out = in;
    }
}
}  // namespace uilayout_detail

// What the loader knows of one behaviour class: how to add it, its fields by name, and the child paths
// it looks up (checked at every build, so that a layout and its code cannot drift apart unseen).
class UILayoutBehaviourClass {
public:
    using Adder = std::function<engine::Component*(engine::GameObject&)>;
    using FieldReader = std::function<void(engine::Component&, UILayoutProps&, std::string_view key)>;

    UILayoutBehaviourClass(std::string name, std::type_index type, Adder adder)
        : name_(std::move(name)), type_(type), adder_(std::move(adder)) {}

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    engine::Component* Add(engine::GameObject& object) const { return adder_(object); }
    const std::vector<std::pair<std::string, FieldReader>>& fields() const { return fields_; }
    const std::vector<std::string>& requiredPaths() const { return required_; }

    void AddField(std::string name, FieldReader reader) { fields_.emplace_back(std::move(name), std::move(reader)); }
    // Cloning copies every registered field.
    void AddFieldCopier(UILayoutCopier copier) { copiers_.push_back(std::move(copier)); }
    const std::vector<UILayoutCopier>& fieldCopiers() const { return copiers_; }
    void AddRequired(std::vector<std::string> paths) {
        for (auto& p : paths) required_.push_back(std::move(p));
    }

private:
    std::string name_;
    std::type_index type_;
    Adder adder_;
    std::vector<std::pair<std::string, FieldReader>> fields_;
    std::vector<UILayoutCopier> copiers_;
    std::vector<std::string> required_;
};

// Registers fields of a behaviour class T: layout.Field("delay", &SpinnerOverlay::Delay).
template <class T>
class UILayoutBehaviour {
public:
    explicit UILayoutBehaviour(UILayoutBehaviourClass& info) : info_(info) {}
    template <class F>
    UILayoutBehaviour& Field(std::string name, F T::*member) {
        info_.AddField(std::move(name), [member](engine::Component& c, UILayoutProps& props, std::string_view key) {
            uilayout_detail::ReadField(props, key, static_cast<T&>(c).*member);
        });
        info_.AddFieldCopier([member](engine::Component& copy, const engine::Component& original, const UILayoutCopy& map) {
            uilayout_detail::CopyField(static_cast<T&>(copy).*member, static_cast<const T&>(original).*member, map);
        });
        return *this;
    }
    // Child paths (from the behaviour's object) that the class looks up.
    UILayoutBehaviour& Requires(std::vector<std::string> paths) {
        info_.AddRequired(std::move(paths));
        return *this;
    }

private:
    UILayoutBehaviourClass& info_;
};

// The registry of widget kinds and behaviour classes. The kit's own widgets are registered at first use;
// game code registers its behaviour classes once at start (before any window loads).
class UILayoutRegistry {
public:
    using WidgetBuilder = std::function<void(engine::GameObject& object, UILayoutProps& props)>;
    // Finds the atlas and the font a widget names; by default Resources "Atlases/<name>", "Fonts/<name>".
    using AtlasResolver = std::function<std::shared_ptr<class UIAtlas>(std::string_view name)>;
    using FontResolver = std::function<std::shared_ptr<class UIFont>(std::string_view name)>;

    static void AddWidgetKind(std::string kind, WidgetBuilder builder);
    static bool HasWidgetKind(std::string_view kind);
    template <class T>
    static UILayoutBehaviour<T> AddBehaviour(std::string name) {
        UILayoutBehaviourClass& info = AddBehaviourClass(
            std::move(name), typeid(T), [](engine::GameObject& g) -> engine::Component* { return g.AddComponent<T>().get(); });
        return UILayoutBehaviour<T>(info);
    }
    // The copy of one component kind when a live object is cloned (the kit's widgets have theirs; a
    // behaviour class copies its registered fields unless it registers its own copier here).
    template <class T>
    static void AddCopier(std::function<void(T& copy, const T& original, const UILayoutCopy& map)> copier) {
        AddCopierOf(
            typeid(T), [](engine::GameObject& g) -> engine::Component* { return g.AddComponent<T>().get(); },
            [copier = std::move(copier)](engine::Component& copy, const engine::Component& original, const UILayoutCopy& map) {
                copier(static_cast<T&>(copy), static_cast<const T&>(original), map);
            });
    }
    static void AddCopierOf(std::type_index type, UILayoutBehaviourClass::Adder adder, UILayoutCopier copier);
    // Forgets a class (tests that register a stand-in put things back with it).
    static void RemoveBehaviour(std::string_view name);
    static const UILayoutBehaviourClass* FindBehaviour(std::string_view name);
    static const UILayoutBehaviourClass* FindBehaviour(std::type_index type);
    static std::vector<std::string> BehaviourNames();

    // Where a layout that instances another ({"layout": "AvatarPreview"}) finds it while it is parsed.
    // None by default: the bundle packers expand instances, so a window bundle carries its whole tree.
    static void SetLayoutSource(uilayout::LayoutSource source);
    static uilayout::LayoutSource LayoutSource();

    static void SetAtlasResolver(AtlasResolver resolver);
    static void SetFontResolver(FontResolver resolver);
    static std::shared_ptr<UIAtlas> ResolveAtlas(std::string_view name);
    static std::shared_ptr<UIFont> ResolveFont(std::string_view name);

private:
    static UILayoutBehaviourClass& AddBehaviourClass(std::string name, std::type_index type,
                                                     UILayoutBehaviourClass::Adder adder);
};

// A parsed layout: a prefab whose factory builds its tree.
class UILayout : public engine::Prefab {
public:
    // Null, with "file: reason" in *error, for text that is not a JSON object.
    static std::shared_ptr<UILayout> Parse(std::string_view text, std::string file, std::string* error = nullptr);
    // Parses and registers the layout under a resource path (a prefab); false on bad text.
    static bool Register(std::string resourcePath, std::string_view text, std::string file, std::string* error = nullptr);
    // Registers every *.json below the folder under "<prefix><relative path without .json>"; returns
    // how many; bad files are logged and skipped.
    static int RegisterFolder(const std::string& folder, const std::string& prefix);
    // Window bundles: their layout entries become UILayout assets. Call once at start.
    static void RegisterBundleKind();

    // Builds the tree (Awake waits until it is wired). Null, with the reason in *error, when the layout
    // is bad; nothing of it is left in the scene.
    engine::Ref<engine::GameObject> Build(std::string* error = nullptr) const;
    const std::string& file() const { return *file_; }

    struct Document;

private:
    UILayout(std::string name, std::shared_ptr<const Document> doc, std::shared_ptr<const std::string> file);
    std::shared_ptr<const Document> doc_;
    std::shared_ptr<const std::string> file_;
};

// Clones a live object as it is now: its children, each component's current state (by the copier of
// its kind), and references into the cloned tree re-pointed at the clone's objects. The clone is made a
// child of parent (a root when null), keeps the original's local transform, and wakes once it is whole.
// A component kind without a copier is left out of the clone with a warning (running tweens and springs
// are such transient parts); a kind registered with a null adder is left out silently.
engine::Ref<engine::GameObject> UILayoutClone(const engine::GameObject& original, engine::Transform* parent = nullptr,
                                              std::string* error = nullptr);

// The object at a path below root ("" or "." root itself), or null.
engine::GameObject* UILayoutFind(engine::GameObject& root, std::string_view path);
