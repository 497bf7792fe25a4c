#pragma once
// A layout node that instances another layout: {"layout": "AvatarPreview", ...}. The node stands for the
// named layout's whole tree; its own keys override that tree's root, "overrides" changes nodes below it
// by path, and its "children" come after the tree's own. Instances are expanded into a plain tree before
// a build: the loader does it with the registry's layout source, the bundle packers with the layouts'
// folder, so that a window bundle carries the whole tree. The expanded tree is read as one layout: a
// layout meant to be instanced writes its references from the node that holds them ("./Main"), since a
// path from the root ("Main", "") means the root of the layout that instances it. docs/layouts.md.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace uilayout {

// The text of the layout of a name ("AvatarPreview"), or nullopt when there is none.
using LayoutSource = std::function<std::optional<std::string>(std::string_view name)>;

// Reads <folder>/<name>.json.
LayoutSource FolderSource(std::filesystem::path folder);

// Whether the text instances another layout anywhere (a cheap look before any expansion).
bool MayInstance(std::string_view text);

// The text with every instance expanded (unchanged when it has none); nullopt with "file: reason" in
// *error for a name the source lacks, a layout that instances itself or an override path that leads
// nowhere.
std::optional<std::string> ExpandInstances(std::string_view text, const std::string& file, const LayoutSource& source,
                                           std::string* error = nullptr);

}  // namespace uilayout

namespace uilayout_detail {
// Expands the instances of a parsed document in place; throws UILayoutError naming the node.
void ExpandDocument(nlohmann::json& document, const uilayout::LayoutSource& source);
}  // namespace uilayout_detail
