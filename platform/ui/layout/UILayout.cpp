/*
 * Builds trees of engine objects from JSON layout documents and clones live object trees. Text is
 * parsed and expanded once into a shared document; a build walks it depth first, making a node,
 * its components, then its children, while references between nodes wait until the tree stands.
 * Components come from one process-wide registry under a mutex and read their JSON through a
 * reader that remembers the keys asked for, so leftover keys become errors. Failures travel as
 * exceptions to the build or clone function, which returns an error text and an empty reference.
 * Kinds, behaviours and resolvers must be registered before a build needs them.
 */
#include "platform/ui/layout/UILayout.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <typeindex>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/Resources.h"
#include "platform/media/engine/AssetBundle.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIFont.h"

using nlohmann::json;

// Carries a JSON value through the property reader's interface. It holds a reference, not a copy,
// so the JSON must outlive this wrapper and any reader made from it.
class UILayoutValue {
public:
    explicit UILayoutValue(const json& value) : value(value) {}
    const json& value;
};

// The parsed and expanded JSON of one layout. It is shared as const between the asset and its
// factory function, so builds read it and leave it unchanged.
struct UILayout::Document {
    json root;
};


namespace uilayout_detail {
void RegisterKitWidgets();  // UILayoutKit.cpp
}

namespace {

// Deep trees and long lists are a hostile layout, not a window.
constexpr int kMaxDepth = 64;
constexpr size_t kMaxNodes = 20000;

// How to clone one component type: the adder creates the new component on the copy, and the
// copier, which may be empty, then fills it from the original.
struct CopierEntry {
    UILayoutBehaviourClass::Adder adder;
    UILayoutCopier copier;
};

// The process-wide tables. The mutex guards the maps, the behaviour list and the three resolvers;
// kitOnce stands outside it, because registering the kit takes the mutex itself.
struct Registry {
    std::mutex mutex;
    std::map<std::type_index, CopierEntry> copiers;
    // The transparent comparison lets a string_view be looked up without building a string first.
    std::map<std::string, UILayoutRegistry::WidgetBuilder, std::less<>> widgets;
    // Held by pointer, so that a reference handed out by AddBehaviourClass or FindBehaviour
    // survives growth of the list. It ends when that class is registered again or removed.
    std::vector<std::unique_ptr<UILayoutBehaviourClass>> behaviours;
    UILayoutRegistry::AtlasResolver atlas;
    UILayoutRegistry::FontResolver font;
    uilayout::LayoutSource layouts;
    std::once_flag kitOnce;
};

// A function-local static is constructed on first use, so registrations made from static
// initialisers in other files work whatever order those run in. It does not register the kit.
Registry& Instance() {
    static Registry registry;
    return registry;
}

// The registry with the kit's kinds in it. Call it before taking the mutex: the first call runs
// the registration, which locks the mutex for each kind.
Registry& Kit() {
    Registry& r = Instance();
    std::call_once(r.kitOnce, [] { uilayout_detail::RegisterKitWidgets(); });
    return r;
}

}  // namespace

namespace uilayout_detail {
void RegisterKitWidgets();  // UILayoutKit.cpp

// The kit's kinds come first, so that a game's own kind of the same name replaces them.
void AddKitWidget(std::string kind, UILayoutRegistry::WidgetBuilder builder) {
    // Instance and not Kit: this runs inside Kit's call_once, and entering the same call_once
    // again from there would deadlock. try_emplace keeps an entry that is already present.
    Registry& r = Instance();
    std::lock_guard lock(r.mutex);
    r.widgets.try_emplace(std::move(kind), std::move(builder));
}

// Gives a readable type name for messages. The demangler returns a malloc'd buffer, which is
// copied into the string before it is freed; if demangling fails, the raw name is used, and free
// accepts the null.
std::string DescribeType(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string text = status == 0 && name ? name : type.name();
    std::free(name);
    return text;
}
}  // namespace uilayout_detail

namespace {

// Names the JSON type for error messages. Signed, unsigned and floating numbers all fall to the
// default.
const char* TypeName(const json& v) {
    switch (v.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a bool";
        case json::value_t::string: return "a text";
        case json::value_t::array: return "a list";
        case json::value_t::object: return "an object";
        case json::value_t::binary: return "binary";
        default: return "a number";
    }
}

}  // namespace

// One build of one layout: the tree so far, the references to resolve once it stands.
class UILayoutBuild {
public:
    // A reference read from the JSON but not yet looked up. The target may be a later sibling or a
    // child that does not exist when the reference is read, so the path and the setter are kept
    // until the tree is complete.
    struct Deferred {
        engine::GameObject* node;
        std::string where;
        std::string path;
        std::function<void(engine::GameObject&)> apply;
    };
    // A behaviour whose required child objects are to be looked up at the end, since components
    // are built before the children of their node.
    struct Check {
        engine::GameObject* node;
        std::string where;
        const UILayoutBehaviourClass* info;
    };

    std::string file;
    // The first node created. Paths without a leading dot start here, and a failed build destroys
    // the tree from here.
    engine::GameObject* root = nullptr;
    // The node whose components are being read. Property readers take it as their node and as the
    // starting point of relative references.
    engine::GameObject* current = nullptr;
    std::vector<Deferred> deferred;
    std::vector<Check> checks;
    // Counts nodes over the whole tree, not per level.
    size_t nodes = 0;
};

namespace {

// Throws the one error type of a layout build. The place comes first, for example
// "Window/Panel.components[2] (label).size: expected a list of 2 numbers".
[[noreturn]] void Fail(const std::string& where, std::string_view message) {
    throw UILayoutError(where + ": " + std::string(message));
}

float Number(const json& v, const std::string& where) {
    if (!v.is_number()) Fail(where, std::string("expected a number, got ") + TypeName(v));
    double d = v.get<double>();
    // Exactly 1e9 still passes. The limit also keeps the narrowing to float finite.
    if (!std::isfinite(d) || std::fabs(d) > 1e9) Fail(where, "number out of range");
    return static_cast<float>(d);
}

int Integer(const json& v, const std::string& where) {
    if (!v.is_number()) Fail(where, std::string("expected a number, got ") + TypeName(v));
    double d = v.get<double>();
    // Goes through double, so 3.0 is accepted as 3 while 2.5 is refused. The range test must come
    // before the cast, because converting an out-of-range double to int is undefined.
    if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max())
        Fail(where, "expected a whole number");
    return static_cast<int>(d);
}

std::vector<float> Numbers(const json& v, size_t minCount, size_t maxCount, const std::string& where) {
    // Both bounds are inclusive. With 2 and 3 the message reads "2 to 3 numbers"; with equal
    // bounds it names just the one count.
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount)
        Fail(where, "expected a list of " + std::to_string(minCount) +
                        (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers");
    std::vector<float> out;
    for (const json& e : v) out.push_back(Number(e, where));
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "", "." this node, ".." its parent, "./a/b" and "../a" from there; anything else from the root.
engine::GameObject* FindFrom(engine::GameObject& root, engine::GameObject& node, std::string_view path) {
    // A path without a leading dot keeps this start, so it means the same object whichever node it
    // is written on.
    engine::GameObject* at = &root;
    if (path == "." || path.starts_with("./")) {
        at = &node;
        // A lone "." loses one character and "./" loses two, so that either leaves an empty rest,
        // which means the node itself.
        path.remove_prefix(path.size() == 1 ? 1 : 2);
    } else if (path == ".." || path.starts_with("../")) {
        at = &node;
        // Climbs one parent per leading "..". From a/b/c, "../../x" climbs to b, then to a, and
        // looks for x below a.
        while (path == ".." || path.starts_with("../")) {
            engine::Ref<engine::Transform> parent = at->transform()->parent();
            // Climbing past the top finds nothing, and the caller reports the path as missing.
            if (!parent) return nullptr;
            at = parent->gameObject();
            path.remove_prefix(path.size() == 2 ? 2 : 3);
        }
    }
    if (path.empty()) return at;
    return UILayoutFind(*at, path);
}

// Sets just the transform parts that the node names; absent ones keep what the new object has.
// Position and scale may leave out z, and rotation needs all three angles.
void ApplyTransform(engine::GameObject& object, const json& node, const std::string& where) {
    if (auto it = node.find("position"); it != node.end()) {
        auto p = Numbers(*it, 2, 3, where + ".position");
        object.transform()->SetLocalPosition({p[0], p[1], p.size() > 2 ? p[2] : 0.0f});
    }
    if (auto it = node.find("scale"); it != node.end()) {
        // A single number scales all three axes, so 2 gives (2, 2, 2). A list of two leaves z at
        // 1, so [2, 3] gives (2, 3, 1).
        if (it->is_number()) {
            float s = Number(*it, where + ".scale");
            object.transform()->SetLocalScale({s, s, s});
        } else {
            auto s = Numbers(*it, 2, 3, where + ".scale");
            object.transform()->SetLocalScale({s[0], s[1], s.size() > 2 ? s[2] : 1.0f});
        }
    }
    if (auto it = node.find("rotation"); it != node.end()) {
        auto r = Numbers(*it, 3, 3, where + ".rotation");
        object.transform()->SetLocalEulerAngles({r[0], r[1], r[2]});
    }
}

// Adds the components in list order. An entry is either a widget kind, whose builder reads the
// properties itself, or a behaviour, whose registered field readers are run from the "fields"
// object.
void BuildComponents(UILayoutBuild& build, engine::GameObject& object, const json& list, const std::string& where) {
    if (!list.is_array()) Fail(where + ".components", "expected a list");
    Registry& registry = Kit();
    for (size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        std::string at = where + ".components[" + std::to_string(i) + "]";
        if (!entry.is_object()) Fail(at, "expected an object");
        auto kind = entry.find("kind");
        auto behaviour = entry.find("behaviour");
        // The two tests are equal when both keys are missing or both are present, so this refuses
        // either case.
        if ((kind == entry.end()) == (behaviour == entry.end())) Fail(at, "needs exactly one of \"kind\" and \"behaviour\"");
        if (kind != entry.end()) {
            if (!kind->is_string()) Fail(at + ".kind", "expected a text");
            std::string name = kind->get<std::string>();
            UILayoutRegistry::WidgetBuilder builder;
            {
                // The builder is copied under the lock and called after it is released. The mutex
                // is not recursive, so a builder that used the registry while it was held would
                // lock it twice.
                std::lock_guard lock(registry.mutex);
                auto found = registry.widgets.find(name);
                if (found == registry.widgets.end()) Fail(at, "unknown kind \"" + name + "\"");
                builder = found->second;
            }
            // Works on a copy without "kind", because the builder never asks for that key and it
            // would be reported as unread. The copy must live until the reader is done, as the
            // reader refers to it.
            json props = entry;
            props.erase("kind");
            UILayoutValue value(props);
            UILayoutProps reader(build, value, at + " (" + name + ")");
            builder(object, reader);
            // Can be checked only after the builder has run, since what it asked for defines the
            // known properties. The component already exists by then; the exception makes the
            // caller destroy the tree.
            if (auto unread = reader.Unread(); !unread.empty()) Fail(at + " (" + name + ")", "unknown property \"" + unread[0] + "\"");
            continue;
        }
        if (!behaviour->is_string()) Fail(at + ".behaviour", "expected a text");
        std::string name = behaviour->get<std::string>();
        const UILayoutBehaviourClass* info = UILayoutRegistry::FindBehaviour(name);
        if (!info) Fail(at, "unknown behaviour \"" + name + "\"");
        // Fields belong inside "fields", so a field written beside "behaviour" is an error and not
        // silently ignored.
        for (auto& [key, value] : entry.items())
            if (key != "behaviour" && key != "fields") Fail(at, "unknown property \"" + key + "\"");
        engine::Component* component = info->Add(object);
        if (!component) Fail(at, "behaviour \"" + name + "\" could not be added");
        if (auto fields = entry.find("fields"); fields != entry.end()) {
            if (!fields->is_object()) Fail(at + ".fields", "expected an object");
            UILayoutValue value(*fields);
            UILayoutProps reader(build, value, at + " (" + name + ")");
            // Goes by the registered fields, not by the JSON, so the order of keys in the layout
            // has no effect and an absent field keeps the component's own value.
            for (const auto& [field, read] : info->fields())
                if (reader.Has(field)) read(*component, reader, field);
            if (auto unread = reader.Unread(); !unread.empty()) Fail(at + " (" + name + ")", "unknown field \"" + unread[0] + "\"");
        }
        // The children are not built yet, so the required paths are noted here and looked up by
        // BuildTree.
        if (!info->requiredPaths().empty()) build.checks.push_back({&object, at + " (" + name + ")", info});
    }
}

// Builds one node and everything below it. The order matters: the JSON keys are checked before the
// object is created, the object is attached before anything else can fail, and components come
// before children.
engine::GameObject* BuildNode(UILayoutBuild& build, const json& node, engine::Transform* parent, const std::string& parentPath,
                              int depth) {
    // The root has depth 0, so a chain may have 65 levels.
    if (depth > kMaxDepth) Fail(parentPath, "the tree is too deep");
    // Counts before the object is made: the 20000th node still passes and the next one fails.
    if (++build.nodes > kMaxNodes) Fail(parentPath, "too many objects");
    if (!node.is_object()) Fail(parentPath.empty() ? "(root)" : parentPath, "a node is an object");
    std::string name = "Node";
    if (auto it = node.find("name"); it != node.end()) {
        if (!it->is_string() || it->get<std::string>().empty()) Fail(parentPath + "/?", "a name is a non-empty text");
        name = it->get<std::string>();
        // Paths use '/' between names, so an object with one in its name could not be reached by a
        // reference.
        if (name.find('/') != std::string::npos) Fail(parentPath + "/" + name, "a name holds no '/'");
    }
    std::string where = parentPath.empty() ? name : parentPath + "/" + name;
    for (auto& [key, value] : node.items()) {
        static constexpr std::string_view kKeys[] = {"name", "active", "position", "scale", "rotation",
                                                     "layer", "tag", "components", "children"};
        if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys))
            Fail(where, "unknown property \"" + key + "\"");
    }
    engine::Ref<engine::GameObject> object = engine::GameObject::Create(name);
    engine::GameObject& g = *object;
    // Set as soon as the first object exists, so that an error in any later step finds a tree to
    // destroy. Children are parented right after creation and go with it.
    if (!build.root) build.root = &g;
    // Building a child moves this on and it is not set back, so this node's components must be
    // built before its children. Otherwise their references would start from the wrong node.
    build.current = &g;
    if (parent) g.transform()->SetParent(parent, false);
    ApplyTransform(g, node, where);
    if (auto it = node.find("layer"); it != node.end()) g.SetLayer(Integer(*it, where + ".layer"));
    if (auto it = node.find("tag"); it != node.end()) {
        if (!it->is_string()) Fail(where + ".tag", "expected a text");
        g.SetTag(it->get<std::string>());
    }
    if (auto it = node.find("components"); it != node.end()) BuildComponents(build, g, *it, where);
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) Fail(where + ".children", "expected a list");
        for (const json& child : *it) BuildNode(build, child, g.transform(), where, depth + 1);
    }
    // Inactive last, so that the children are built (and later woken) under the same rules.
    if (auto it = node.find("active"); it != node.end()) {
        if (!it->is_boolean()) Fail(where + ".active", "expected a bool");
        if (!it->get<bool>()) g.SetActive(false);
    }
    return &g;
}

// The path from the root down to the node, without the root's own name: for a List in a Panel
// below the root it gives "Panel/List", and for the root itself an empty text.
std::string PathOf(engine::GameObject& root, engine::GameObject& node) {
    std::string path;
    for (engine::GameObject* at = &node; at && at != &root;) {
        path = path.empty() ? at->name() : at->name() + "/" + path;
        engine::Ref<engine::Transform> parent = at->transform()->parent();
        at = parent ? parent->gameObject() : nullptr;
    }
    return path;
}

}  // namespace

// ---- UILayoutProps ----

UILayoutProps::UILayoutProps(UILayoutBuild& build, const UILayoutValue& object, std::string where)
    : build_(build), object_(object), where_(std::move(where)) {}

// Only looks, without marking the key as read, so a key tested here but never fetched still counts
// as unread.
bool UILayoutProps::Has(std::string_view key) const { return object_.value.contains(key); }

// Looks a key up and marks it as read, once even if asked for again. The result is null only for
// an absent key: a JSON null gives a pointer to it, so the typed readers refuse it instead of
// using their fallback. It points into the JSON and lives as long as that does.
const void* UILayoutProps::Get(std::string_view key) {
    auto it = object_.value.find(key);
    if (it == object_.value.end()) return nullptr;
    if (std::find(read_.begin(), read_.end(), key) == read_.end()) read_.emplace_back(key);
    return &*it;
}

// Keys present in the JSON that no reader asked for. Callers use it after all reading is done, to
// turn misspelt names into errors.
std::vector<std::string> UILayoutProps::Unread() const {
    std::vector<std::string> out;
    for (auto& [key, value] : object_.value.items())
        if (std::find(read_.begin(), read_.end(), key) == read_.end()) out.push_back(key);
    return out;
}

// Valid while the components of one node are being built, as the build moves its current node on.
engine::GameObject& UILayoutProps::node() const { return *build_.current; }

// The member hides the free function of the same name, hence the leading "::" here and in the
// readers that pass a more exact place.
void UILayoutProps::Fail(std::string_view message) const { ::Fail(where_, message); }

bool UILayoutProps::Bool(std::string_view key, bool fallback) {
    const json* v = static_cast<const json*>(Get(key));
    if (!v) return fallback;
    if (!(*v).is_boolean()) Fail(std::string(key) + ": expected a bool, got " + TypeName((*v)));
    return (*v).get<bool>();
}

int UILayoutProps::Int(std::string_view key, int fallback) {
    const json* v = static_cast<const json*>(Get(key));
    return v ? Integer((*v), where_ + "." + std::string(key)) : fallback;
}

unsigned UILayoutProps::Unsigned(std::string_view key, unsigned fallback) {
    const json* v = static_cast<const json*>(Get(key));
    if (!v) return fallback;
    std::string at = where_ + "." + std::string(key);
    if (!(*v).is_number()) ::Fail(at, "expected a number");
    double d = (*v).get<double>();
    // The upper limit is the largest 32-bit unsigned value, which a double holds exactly. Values
    // above the int range, which Int refuses, can be read here.
    if (!std::isfinite(d) || d < 0 || d > 4294967295.0 || d != std::floor(d)) ::Fail(at, "expected a whole number from 0");
    return static_cast<unsigned>(d);
}

float UILayoutProps::Float(std::string_view key, float fallback) {
    const json* v = static_cast<const json*>(Get(key));
    return v ? Number((*v), where_ + "." + std::string(key)) : fallback;
}

std::string UILayoutProps::Text(std::string_view key, std::string fallback) {
    const json* v = static_cast<const json*>(Get(key));
    if (!v) return fallback;
    if (!(*v).is_string()) Fail(std::string(key) + ": expected a text, got " + TypeName((*v)));
    return (*v).get<std::string>();
}

engine::Vector2 UILayoutProps::Vec2(std::string_view key, engine::Vector2 fallback) {
    const json* v = static_cast<const json*>(Get(key));
    if (!v) return fallback;
    auto n = Numbers((*v), 2, 2, where_ + "." + std::string(key));
    return {n[0], n[1]};
}

engine::Vector3 UILayoutProps::Vec3(std::string_view key, engine::Vector3 fallback) {
    const json* v = static_cast<const json*>(Get(key));
    if (!v) return fallback;
    auto n = Numbers((*v), 2, 3, where_ + "." + std::string(key));
    return {n[0], n[1], n.size() > 2 ? n[2] : 0.0f};
}

engine::Vector4 UILayoutProps::Vec4(std::string_view key, engine::Vector4 fallback) {
    const json* v = static_cast<const json*>(Get(key));
    if (!v) return fallback;
    auto n = Numbers((*v), 4, 4, where_ + "." + std::string(key));
    return {n[0], n[1], n[2], n[3]};
}

// Takes a text or a list. A list holds 3 or 4 channel values that are used as they stand, neither
// divided by 255 nor clamped; without a fourth, alpha is 1.
engine::Color UILayoutProps::Colour(std::string_view key, engine::Color fallback) {
    const json* v = static_cast<const json*>(Get(key));
    if (!v) return fallback;
    std::string at = where_ + "." + std::string(key);
    if ((*v).is_string()) {
        std::string s = (*v).get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') ::Fail(at, "a colour text is #rrggbb or #rrggbbaa");
        float c[4] = {1, 1, 1, 1};
        // Reads two digits at a time from after the '#'. "#ff8000" gives 255/255 = 1, 128/255 =
        // about 0.502 and 0; the six-digit form never reaches c[3], so alpha stays 1.
        for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
            int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
            if (hi < 0 || lo < 0) ::Fail(at, "a colour text is #rrggbb or #rrggbbaa");
            c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return {c[0], c[1], c[2], c[3]};
    }
    auto n = Numbers((*v), 3, 4, at);
    return {n[0], n[1], n[2], n.size() > 3 ? n[3] : 1.0f};
}

std::vector<std::string> UILayoutProps::Texts(std::string_view key) {
    const json* v = static_cast<const json*>(Get(key));
    std::vector<std::string> out;
    if (!v) return out;
    if (!(*v).is_array()) Fail(std::string(key) + ": expected a list of texts");
    for (const json& e : (*v)) {
        if (!e.is_string()) Fail(std::string(key) + ": expected a list of texts");
        out.push_back(e.get<std::string>());
    }
    return out;
}

std::vector<int> UILayoutProps::Ints(std::string_view key) {
    const json* v = static_cast<const json*>(Get(key));
    std::vector<int> out;
    if (!v) return out;
    if (!(*v).is_array()) Fail(std::string(key) + ": expected a list of numbers");
    for (const json& e : (*v)) out.push_back(Integer(e, where_ + "." + std::string(key)));
    return out;
}

std::vector<float> UILayoutProps::Floats(std::string_view key) {
    const json* v = static_cast<const json*>(Get(key));
    if (!v) return {};
    if (!(*v).is_array()) Fail(std::string(key) + ": expected a list of numbers");
    // The list's own size is the upper bound, so any length passes, an empty list included, and
    // only an element can fail.
    return Numbers((*v), 0, (*v).size(), where_ + "." + std::string(key));
}

// Gives the position of the name in the list, so the order of names must match the values the
// caller maps it to. With "left" and "right", both "right" and 1 give 1, and 2 is out of range.
// The fallback is returned unchecked.
int UILayoutProps::Choice(std::string_view key, std::initializer_list<std::string_view> names, int fallback) {
    const json* v = static_cast<const json*>(Get(key));
    if (!v) return fallback;
    std::string at = where_ + "." + std::string(key);
    if ((*v).is_number()) {
        int n = Integer((*v), at);
        if (n < 0 || n >= static_cast<int>(names.size())) ::Fail(at, "out of range");
        return n;
    }
    if (!(*v).is_string()) ::Fail(at, "expected a name or a number");
    std::string s = (*v).get<std::string>();
    int i = 0;
    for (std::string_view name : names) {
        if (name == s) return i;
        ++i;
    }
    std::string known;
    for (std::string_view name : names) known += (known.empty() ? "" : ", ") + std::string(name);
    ::Fail(at, "unknown value \"" + s + "\" (one of: " + known + ")");
}

// Does not resolve anything yet: it stores the path with the current node, and BuildTree calls
// apply later. Whatever the callback captures must therefore live until the end of the build. An
// absent key means apply is never called.
void UILayoutProps::Reference(std::string_view key, std::function<void(engine::GameObject&)> apply) {
    const json* v = static_cast<const json*>(Get(key));
    if (!v) return;
    if (!(*v).is_string()) Fail(std::string(key) + ": a reference is a path text");
    build_.deferred.push_back({build_.current, where_ + "." + std::string(key), (*v).get<std::string>(), std::move(apply)});
}

void UILayoutProps::References(std::string_view key, std::function<void(size_t, engine::GameObject&)> apply) {
    const json* v = static_cast<const json*>(Get(key));
    if (!v) return;
    if (!(*v).is_array()) Fail(std::string(key) + ": expected a list of paths");
    // The entries share one callback, so any state it keeps is common to the whole list. Each
    // entry passes its own index; an empty list never calls it.
    auto shared = std::make_shared<std::function<void(size_t, engine::GameObject&)>>(std::move(apply));
    for (size_t i = 0; i < (*v).size(); ++i) {
        const json& e = (*v)[i];
        if (!e.is_string()) Fail(std::string(key) + ": expected a list of paths");
        build_.deferred.push_back({build_.current, where_ + "." + std::string(key) + "[" + std::to_string(i) + "]",
                                   e.get<std::string>(), [shared, i](engine::GameObject& g) { (*shared)(i, g); }});
    }
}

// ---- Registry ----

void UILayoutRegistry::AddWidgetKind(std::string kind, WidgetBuilder builder) {
    // Kit and not Instance, so that the kit's kinds are in place before this assignment replaces
    // one of them.
    Registry& r = Kit();
    std::lock_guard lock(r.mutex);
    r.widgets[std::move(kind)] = std::move(builder);
}

bool UILayoutRegistry::HasWidgetKind(std::string_view kind) {
    Registry& r = Kit();
    std::lock_guard lock(r.mutex);
    return r.widgets.find(kind) != r.widgets.end();
}

// Returns the stored class so that the caller can go on to describe it.
UILayoutBehaviourClass& UILayoutRegistry::AddBehaviourClass(std::string name, std::type_index type,
                                                            UILayoutBehaviourClass::Adder adder) {
    Registry& r = Instance();
    std::lock_guard lock(r.mutex);
    for (auto& b : r.behaviours) {
        if (b->name() == name) {
            // Registering again replaces the fields: tests and reloads register a class more than once.
            b = std::make_unique<UILayoutBehaviourClass>(std::move(name), type, std::move(adder));
            return *b;
        }
    }
    r.behaviours.push_back(std::make_unique<UILayoutBehaviourClass>(std::move(name), type, std::move(adder)));
    return *r.behaviours.back();
}

void UILayoutRegistry::RemoveBehaviour(std::string_view name) {
    Registry& r = Instance();
    std::lock_guard lock(r.mutex);
    std::erase_if(r.behaviours, [name](const auto& b) { return b->name() == name; });
}

const UILayoutBehaviourClass* UILayoutRegistry::FindBehaviour(std::string_view name) {
    Registry& r = Instance();
    std::lock_guard lock(r.mutex);
    for (auto& b : r.behaviours)
        if (b->name() == name) return b.get();
    return nullptr;
}

// Finds the first class registered for exactly this type; a derived type does not match its base.
// Cloning uses it to get from a live component to its fields.
const UILayoutBehaviourClass* UILayoutRegistry::FindBehaviour(std::type_index type) {
    Registry& r = Instance();
    std::lock_guard lock(r.mutex);
    for (auto& b : r.behaviours)
        if (b->type() == type) return b.get();
    return nullptr;
}

std::vector<std::string> UILayoutRegistry::BehaviourNames() {
    Registry& r = Instance();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> names;
    for (auto& b : r.behaviours) names.push_back(b->name());
    return names;
}

void UILayoutRegistry::SetLayoutSource(uilayout::LayoutSource source) {
    Registry& r = Instance();
    std::lock_guard lock(r.mutex);
    r.layouts = std::move(source);
}

// Returns a copy, so the caller uses it without holding the lock and a later change of the source
// does not affect it.
uilayout::LayoutSource UILayoutRegistry::LayoutSource() {
    Registry& r = Instance();
    std::lock_guard lock(r.mutex);
    return r.layouts;
}

void UILayoutRegistry::SetAtlasResolver(AtlasResolver resolver) {
    Registry& r = Instance();
    std::lock_guard lock(r.mutex);
    r.atlas = std::move(resolver);
}

void UILayoutRegistry::SetFontResolver(FontResolver resolver) {
    Registry& r = Instance();
    std::lock_guard lock(r.mutex);
    r.font = std::move(resolver);
}

std::shared_ptr<UIAtlas> UILayoutRegistry::ResolveAtlas(std::string_view name) {
    // The resolver is copied under the lock and called outside it, so it may use the registry
    // without locking the mutex twice. ResolveFont works the same way.
    AtlasResolver resolver;
    {
        Registry& r = Instance();
        std::lock_guard lock(r.mutex);
        resolver = r.atlas;
    }
    // A resolver that is set has the last word: if it returns null, the resource folder is not
    // tried.
    if (resolver) return resolver(name);
    return engine::Resources::Load<UIAtlas>("Atlases/" + std::string(name));
}

std::shared_ptr<UIFont> UILayoutRegistry::ResolveFont(std::string_view name) {
    FontResolver resolver;
    {
        Registry& r = Instance();
        std::lock_guard lock(r.mutex);
        resolver = r.font;
    }
    if (resolver) return resolver(name);
    return engine::Resources::Load<UIFont>("Fonts/" + std::string(name));
}

// ---- UILayout ----

namespace {
engine::Ref<engine::GameObject> BuildTree(const json& doc, const std::string& file, std::string* error);
}

// The factory captures its own shared pointers, so it can run as long as it exists. The base is
// initialised before the members, so the captures are copied before doc and file are moved from.
UILayout::UILayout(std::string name, std::shared_ptr<const Document> doc, std::shared_ptr<const std::string> file)
    : engine::Prefab(std::move(name),
                     [doc, file]() -> engine::Ref<engine::GameObject> {
                         // The factory form: Instantiate logs a bad layout and gets null.
                         std::string error;
                         engine::Ref<engine::GameObject> root = BuildTree(doc->root, *file, &error);
                         if (!root) engine::Debug::LogError("layout " + error);
                         return root;
                     }),
      doc_(std::move(doc)),
      file_(std::move(file)) {}

std::shared_ptr<UILayout> UILayout::Parse(std::string_view text, std::string file, std::string* error) {
    // With exceptions turned off, bad syntax gives a discarded value, which is tested next
    // together with the demand for an object at the top.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        if (error) *error = file + ": not a JSON object";
        return nullptr;
    }
    // Expands the document before it is stored, with the layout source set at this moment. A
    // source set later has no effect on layouts that are already parsed.
    if (uilayout::MayInstance(text)) {
        try {
            uilayout_detail::ExpandDocument(doc, UILayoutRegistry::LayoutSource());
        } catch (const std::exception& e) {
            if (error) *error = file + ": " + e.what();
            return nullptr;
        }
    }
    auto document = std::make_shared<Document>();
    document->root = std::move(doc);
    // A copy, because file itself is moved into the shared text in the call below.
    auto name = file;
    return std::shared_ptr<UILayout>(
        new UILayout(std::move(name), std::move(document), std::make_shared<const std::string>(std::move(file))));
}

// Makes a layout loadable under a resource path. If parsing fails, nothing is registered and the
// error text is filled. Node contents are not checked here, so an unknown kind shows up only when
// the layout is built.
bool UILayout::Register(std::string resourcePath, std::string_view text, std::string file, std::string* error) {
    std::shared_ptr<UILayout> layout = Parse(text, std::move(file), error);
    if (!layout) return false;
    engine::Resources::Register(std::move(resourcePath), layout);
    return true;
}

// Registers each .json file below the folder and returns how many succeeded; a folder that does
// not exist gives 0. A bad file is logged and the rest go on.
int UILayout::RegisterFolder(const std::string& folder, const std::string& prefix) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return 0;
    int count = 0;
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    // Directory order is up to the file system; sorting makes the order of registration and of
    // logged errors repeatable.
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // The key is the path below the folder without its extension, with forward slashes: prefix
        // "Layouts/" and shop/main.json give "Layouts/shop/main".
        fs::path relative = fs::relative(path, folder, ec);
        relative.replace_extension();
        std::string error;
        if (Register(prefix + relative.generic_string(), text.str(), path.filename().string(), &error))
            ++count;
        else
            engine::Debug::LogError("layout " + error);
    }
    return count;
}

// Teaches asset bundles to make layouts: the entry's bytes are taken as the JSON text and its name
// serves as the file name in errors.
void UILayout::RegisterBundleKind() {
    engine::AssetBundle::RegisterMaker(media::BundleEntryKind::Layout,
                                       [](const media::BundleEntry& entry, engine::AssetBundle&, std::string* error) -> std::shared_ptr<engine::Asset> {
                                           std::string text(entry.data.begin(), entry.data.end());
                                           return Parse(text, entry.name, error);
                                       });
}

// For callers that want the reason of a failure themselves: it fills the error text and logs
// nothing, unlike the factory form.
engine::Ref<engine::GameObject> UILayout::Build(std::string* error) const { return BuildTree(doc_->root, *file_, error); }

namespace {
// Runs a build in three passes: create the tree, resolve the references in the order they were
// read, then check the required objects. Any failure gives an empty reference, never half a tree.
engine::Ref<engine::GameObject> BuildTree(const json& doc, const std::string& file, std::string* error) {
    UILayoutBuild build;
    build.file = file;
    engine::Ref<engine::GameObject> root;
    try {
        // Stays open over all three passes. The inner handler also destroys a failed tree inside
        // it, before the outer one turns the exception into text.
        engine::ConstructionScope scope;
        try {
            root = engine::Ref<engine::GameObject>(BuildNode(build, doc, nullptr, "", 0));
            for (auto& d : build.deferred) {
                engine::GameObject* target = FindFrom(*build.root, *d.node, d.path);
                if (!target) Fail(d.where, "no object at \"" + d.path + "\"");
                try {
                    d.apply(*target);
                } catch (const UILayoutError& e) {
                    // Throws the setter's own error again with the place of the reference in
                    // front, since the setter does not know which key it came from.
                    Fail(d.where, e.what());
                }
            }
            for (auto& c : build.checks)
                for (const std::string& path : c.info->requiredPaths())
                    if (!UILayoutFind(*c.node, path))
                        Fail(c.where, "needs the object \"" + path + "\" below '" + PathOf(*build.root, *c.node) + "'");
        } catch (...) {
            if (build.root) engine::Object::DestroyImmediate(build.root);
            throw;
        }
    } catch (const UILayoutError& e) {
        if (error) *error = build.file + ": " + e.what();
        return {};
    } catch (const std::exception& e) {
        if (error) *error = build.file + ": " + e.what();
        return {};
    }
    return root;
}
}  // namespace

// An empty path or "." means the object itself; anything else goes to the transform's search.
// Returns null if nothing is found.
engine::GameObject* UILayoutFind(engine::GameObject& root, std::string_view path) {
    if (path.empty() || path == ".") return &root;
    engine::Ref<engine::Transform> found = root.transform()->Find(path);
    return found ? found->gameObject() : nullptr;
}

// ---- Cloning a live object

void UILayoutRegistry::AddCopierOf(std::type_index type, UILayoutBehaviourClass::Adder adder, UILayoutCopier copier) {
    Registry& r = Instance();
    std::lock_guard lock(r.mutex);
    r.copiers[type] = {std::move(adder), std::move(copier)};
}

namespace {

// Translates references while fields are copied. What lies inside the cloned tree maps to its
// copy; anything outside, null included, comes back unchanged, so the clone shares outside objects
// with the original.
class CloneMap : public UILayoutCopy {
public:
    std::map<engine::GameObject*, engine::GameObject*> objects;
    std::map<engine::Component*, engine::Component*> components;
    engine::GameObject* MapObject(engine::GameObject* original) const override {
        auto it = objects.find(original);
        return it == objects.end() ? original : it->second;
    }
    engine::Component* MapComponent(engine::Component* original) const override {
        auto it = components.find(original);
        return it == components.end() ? original : it->second;
    }
};

// A component that is created but not yet filled. Filling waits until the maps are complete.
struct PendingCopy {
    engine::Component* copy;
    const engine::Component* original;
    std::vector<UILayoutCopier> copiers;
};

// Creates the objects and empty components of the clone, parents before children, and records the
// pairs in the map. It copies no component fields and switches nothing off; both are left to
// UILayoutClone. Only the top object gets "(Clone)" added to its name.
engine::GameObject* CloneNode(const engine::GameObject& original, engine::Transform* parent, CloneMap& map,
                              std::vector<PendingCopy>& pending, std::vector<engine::GameObject*>& inactive, bool root) {
    engine::Ref<engine::GameObject> made = engine::GameObject::Create(root ? original.name() + "(Clone)" : original.name());
    engine::GameObject& copy = *made;
    map.objects[const_cast<engine::GameObject*>(&original)] = &copy;
    copy.SetLayer(original.layer());
    copy.SetTag(original.tag());
    if (parent) copy.transform()->SetParent(parent, false);
    copy.transform()->SetLocalPosition(original.transform()->localPosition());
    copy.transform()->SetLocalRotation(original.transform()->localRotation());
    copy.transform()->SetLocalScale(original.transform()->localScale());
    Registry& registry = Kit();
    for (engine::Component* c : original.components()) {
        // The new object already has a transform, whose values were copied above.
        if (!c || c == original.transform()) continue;
        // The dynamic type, since the list holds base pointers and the copiers are keyed by the
        // real class.
        const std::type_index type(typeid(*c));
        UILayoutBehaviourClass::Adder adder;
        std::vector<UILayoutCopier> copiers;
        bool known = false;
        {
            std::lock_guard lock(registry.mutex);
            if (auto it = registry.copiers.find(type); it != registry.copiers.end()) {
                known = true;
                adder = it->second.adder;
                if (it->second.copier) copiers.push_back(it->second.copier);
            }
        }
        if (!known) {
            if (const UILayoutBehaviourClass* info = UILayoutRegistry::FindBehaviour(type)) {
                known = true;
                adder = [info](engine::GameObject& g) { return info->Add(g); };
                copiers = info->fieldCopiers();
            }
        }
        if (!known) {
            engine::Debug::LogWarning("clone of '" + original.name() + "': no copy for " + uilayout_detail::DescribeType(typeid(*c)) +
                                      "; left out");
            continue;
        }
        // A type can be registered without an adder; such a component is left out with no warning.
        if (!adder) continue;
        engine::Component* added = adder(copy);
        if (!added) continue;
        map.components[c] = added;
        pending.push_back({added, c, std::move(copiers)});
    }
    for (engine::Transform* child : original.transform()->children())
        if (child) CloneNode(*child->gameObject(), copy.transform(), map, pending, inactive, false);
    // Added after the children, so deeper objects come before their parents in this list.
    if (!original.activeSelf()) inactive.push_back(&copy);
    return &copy;
}

}  // namespace

// Clones in three steps: create the whole tree, fill the components, switch off what was inactive.
// The parent may be null, which leaves the clone without one. On an exception it returns an empty
// reference and fills the error text.
engine::Ref<engine::GameObject> UILayoutClone(const engine::GameObject& original, engine::Transform* parent, std::string* error) {
    CloneMap map;
    std::vector<PendingCopy> pending;
    std::vector<engine::GameObject*> inactive;
    engine::GameObject* root = nullptr;
    try {
        engine::ConstructionScope scope;
        try {
            root = CloneNode(original, parent, map, pending, inactive, true);
            // Needs the complete map. If a component in the first child refers to a label in the
            // second, the label's copy must already be known, or the clone would point at the
            // original label.
            for (auto& p : pending)
                for (auto& copier : p.copiers) copier(*p.copy, *p.original, map);
            // Comes after the copiers, so fields are filled while all the copied objects are still
            // active.
            for (engine::GameObject* g : inactive) g->SetActive(false);
        } catch (...) {
            if (root) engine::Object::DestroyImmediate(root);
            throw;
        }
    } catch (const std::exception& e) {
        if (error) *error = "clone of '" + original.name() + "': " + e.what();
        return {};
    }
    return engine::Ref<engine::GameObject>(root);
}
