/*
 * Turns a layout document that names other layouts into one plain JSON tree. ExpandInstances
 * parses the text and hands it to Expansion, whose Node walks the tree and calls Instance at a
 * node with a "layout" key. Instance gets the named text from the LayoutSource, expands that tree
 * first, then applies the "overrides" entries and last the node's own keys, and puts the result in
 * the node's place. The chain of open layouts and the node count are shared by the whole
 * recursion. Bad input is thrown as std::runtime_error, which ExpandInstances turns into the
 * *error text.
 */
#include "platform/ui/layout/UILayoutInstance.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "platform/base/Files.h"

using nlohmann::json;

// Named, not anonymous: the unity build puts this file beside the loader's own helpers.
namespace uilayout_instance {

// A hostile chain of instances (or a small layout instanced a million times) is not a window.
constexpr size_t kMaxChain = 8;
// Compared with a running total over one expansion; the nodes of a nested layout count again in
// the tree that holds it.
constexpr size_t kMaxNodes = 20000;

[[noreturn]] void Fail(const std::string& where, const std::string& message) {
    throw std::runtime_error((where.empty() ? "(root)" : where) + ": " + message);
}

// A node without a string name goes by "Node", so an override path reaches it under that name too.
std::string NameOf(const json& node) {
    auto it = node.find("name");
    return it != node.end() && it->is_string() ? it->get<std::string>() : "Node";
}

size_t CountNodes(const json& node) {
    size_t count = 1;
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (const json& child : *it)
            if (child.is_object()) count += CountNodes(child);
    return count;
}

// The node at a path of child names below root ("" is root itself).
json* FindPath(json& root, std::string_view path) {
    json* at = &root;
    // Takes one name per turn: "Body/Icon" finds "Body" and leaves "Icon", then finds "Icon" and
    // leaves nothing, which ends the loop. Among children of the same name the first wins.
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        auto children = at->find("children");
        if (children == at->end() || !children->is_array()) return nullptr;
        auto found = std::find_if(children->begin(), children->end(),
                                  [&](const json& child) { return child.is_object() && NameOf(child) == name; });
        if (found == children->end()) return nullptr;
        at = &*found;
    }
    return at;
}

// A component override changes the first component of its kind (or behaviour) that it has not changed
// yet: its properties replace the component's, a behaviour's fields one by one. One of a kind the node
// lacks is added after its components.
void MergeComponents(json& target, const json& changes, const std::string& where) {
    if (!changes.is_array()) Fail(where + ".components", "expected a list");
    json& list = target["components"];
    if (list.is_null()) list = json::array();
    if (!list.is_array()) Fail(where + ".components", "expected a list");
    // One flag per entry, kept as long as the list. With components sprite, label, sprite and two
    // sprite overrides, the first changes entry 0 and the second skips it and changes entry 2; a
    // third is added at the end.
    std::vector<bool> changed(list.size(), false);
    for (const json& change : changes) {
        if (!change.is_object()) Fail(where + ".components", "expected an object");
        const char* key = change.contains("kind") ? "kind" : change.contains("behaviour") ? "behaviour" : nullptr;
        if (!key) Fail(where + ".components", "an override names the kind or behaviour it changes");
        size_t match = 0;
        while (match < changed.size() &&
               (changed[match] || !list[match].is_object() || !list[match].contains(key) || list[match][key] != change[key]))
            ++match;
        if (match == changed.size()) {
            list.push_back(change);
            // The added entry counts as changed, so a further override of the same kind is added
            // beside it, not merged into it.
            changed.push_back(true);
            continue;
        }
        changed[match] = true;
        for (const auto& [property, value] : change.items()) {
            json& mine = list[match][property];
            if (property == "fields" && value.is_object() && mine.is_object()) {
                for (const auto& [field, fieldValue] : value.items()) mine[field] = fieldValue;
            } else {
                mine = value;
            }
        }
    }
}

// One node's keys onto another: plain keys replace, components merge, children come after its own.
void Apply(json& target, const json& changes, const std::string& where) {
    for (const auto& [key, value] : changes.items()) {
        // These keys steer the expansion and are not content. Copied onto the tree, "layout" would
        // make a finished node look like an instance to the walk of an outer layout.
        if (key == "layout" || key == "overrides") continue;
        if (key == "components") {
            MergeComponents(target, value, where);
        } else if (key == "children") {
            if (!value.is_array()) Fail(where + ".children", "expected a list");
            json& children = target["children"];
            if (children.is_null()) children = json::array();
            if (!children.is_array()) Fail(where + ".children", "expected a list");
            for (const json& child : value) children.push_back(child);
        } else {
            target[key] = value;
        }
    }
}

struct Expansion {
    const uilayout::LayoutSource& source;
    std::vector<std::string> chain;  // the layouts being expanded, outermost first
    size_t nodes = 0;

    void Node(json& node, const std::string& where) {
        if (!node.is_object()) return;  // the build reports it
        // Comes before the children are looked up, because Instance replaces the node. The walk
        // then goes through the merged tree, so children added by the node or its overrides are
        // expanded too when they are instances.
        if (node.contains("layout")) Instance(node, where);
        auto children = node.find("children");
        if (children == node.end() || !children->is_array()) return;
        for (json& child : *children) Node(child, where + "/" + NameOf(child));
    }

    void Instance(json& node, const std::string& where) {
        const json& named = node["layout"];
        if (!named.is_string() || named.get<std::string>().empty()) Fail(where + ".layout", "expected a layout's name");
        const std::string name = named.get<std::string>();
        // Up to eight layouts may be open at once; a ninth is refused like a name already in the
        // chain. Siblings may instance the same layout, since its name is popped once it is
        // expanded.
        if (std::find(chain.begin(), chain.end(), name) != chain.end() || chain.size() >= kMaxChain)
            Fail(where, "layout \"" + name + "\" instances itself");
        if (!source) Fail(where, "no layout source to find \"" + name + "\"");
        const std::optional<std::string> text = source(name);
        if (!text) Fail(where, "no layout \"" + name + "\"");
        json tree = json::parse(*text, nullptr, false);
        if (tree.is_discarded() || !tree.is_object()) Fail(where, "layout \"" + name + "\" is not a JSON object");
        chain.push_back(name);
        // Done before the overrides, so a path can lead into nodes that came from a nested
        // instance. Errors inside the tree are reported from the layout's name down, not from the
        // node that instances it.
        Node(tree, name);
        chain.pop_back();
        nodes += CountNodes(tree);
        if (nodes > kMaxNodes) Fail(where, "too many objects");
        if (auto overrides = node.find("overrides"); overrides != node.end()) {
            if (!overrides->is_object()) Fail(where + ".overrides", "expected an object of paths");
            for (const auto& [path, changes] : overrides->items()) {
                const std::string at = where + ".overrides[\"" + path + "\"]";
                if (!changes.is_object()) Fail(at, "expected an object");
                // Looked up anew for each path, since applying an override can append children and
                // move the nodes an earlier pointer led to.
                json* target = FindPath(tree, path);
                if (!target) Fail(at, "no node at \"" + path + "\" in layout \"" + name + "\"");
                Apply(*target, changes, at);
            }
        }
        // Comes last, so the node's own plain keys win over an override of path "", and the
        // children it appends cannot be reached by its own overrides.
        Apply(tree, node, where);
        node = std::move(tree);
    }
};

}  // namespace uilayout_instance

namespace uilayout_detail {
// Works in place, so after an exception the document may be partly expanded.
void ExpandDocument(json& document, const uilayout::LayoutSource& source) {
    uilayout_instance::Expansion expansion{source, {}, 0};
    expansion.Node(document, uilayout_instance::NameOf(document));
}
}  // namespace uilayout_detail

namespace uilayout {

LayoutSource FolderSource(std::filesystem::path folder) {
    return [folder = std::move(folder)](std::string_view name) -> std::optional<std::string> {
        // A name is one file of the folder, never a path out of it.
        if (name.empty() || name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
            name.find("..") != std::string_view::npos)
            return std::nullopt;
        return base::files::ReadAll(folder / (std::string(name) + ".json"));
    };
}

// Looks for the quoted word alone, so a string value "layout" gives true as well; ExpandInstances
// then parses the text and writes it out anew.
bool MayInstance(std::string_view text) { return text.find("\"layout\"") != std::string_view::npos; }

std::optional<std::string> ExpandInstances(std::string_view text, const std::string& file, const LayoutSource& source,
                                           std::string* error) {
    // Text without the word goes back as it came, without being parsed or checked as JSON.
    if (!MayInstance(text)) return std::string(text);
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        if (error) *error = file + ": not a JSON object";
        return std::nullopt;
    }
    try {
        uilayout_detail::ExpandDocument(document, source);
    } catch (const std::exception& e) {
        if (error) *error = file + ": " + e.what();
        return std::nullopt;
    }
    return document.dump(1) + "\n";
}

}  // namespace uilayout
