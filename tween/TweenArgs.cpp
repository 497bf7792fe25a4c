/*
 * Turns loosely typed name/value lists into tween argument tables, and texts into enum values such
 * tables can hold. BuildArgs fills an ArgTable from the pairs; CleanArgs makes from it a table
 * with lower-case keys and float numbers, the form that TweenKeys and GetFloat expect. Lookups
 * compare keys exactly, so a mixed-case key is missed until CleanArgs has run. Malformed pairs and
 * colliding names are logged and yield no table.
 */
#include "tween/TweenArgs.h"

#include <array>

#include "tween/TweenLog.h"
#include "tween/TweenText.h"

namespace {
// The index becomes the enum value, so each name list must follow its enum's numbering from 0
// without gaps: "Repeat" is found at 1, which is TweenLoop::Repeat.
template <typename E, size_t N>
std::optional<E> ParseMember(const std::array<std::string_view, N>& names, std::string_view text) {
    for (size_t i = 0; i < N; ++i) {
        if (TweenText::EqualsIgnoreCase(names[i], text)) return static_cast<E>(i);
    }
    return std::nullopt;
}

constexpr std::array<std::string_view, 3> LoopNames = {"Once", "Repeat", "BackAndForth"};
constexpr std::array<std::string_view, 4> NamedColourNames = {"Colour", "SpecularColour", "EmissionColour",
                                                              "ReflectColour"};
constexpr std::array<std::string_view, 2> SpaceNames = {"World", "Self"};
}  // namespace

std::optional<TweenLoop> ParseTweenLoop(std::string_view text) {
    return ParseMember<TweenLoop>(LoopNames, text);
}
std::optional<TweenNamedColour> ParseTweenNamedColour(std::string_view text) {
    return ParseMember<TweenNamedColour>(NamedColourNames, text);
}
std::optional<Space> ParseSpace(std::string_view text) {
    return ParseMember<Space>(SpaceNames, text);
}

std::string_view TweenNamedColourName(TweenNamedColour colour) {
    const auto i = static_cast<size_t>(colour);
    // A negative value wraps to a huge size_t, so one check covers both ends; anything out of
    // range gets "Colour".
    return i < NamedColourNames.size() ? NamedColourNames[i] : NamedColourNames[0];
}

// The pointer survives the adding of other keys, since unordered_map doesn't move its elements,
// but not the erasure of this one.
const TweenValue* ArgTable::Find(std::string_view key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

TweenValue* ArgTable::Find(std::string_view key) {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

bool ArgTable::Add(std::string_view key, TweenValue value) {
    return entries_.emplace(std::string(key), std::move(value)).second;
}

void ArgTable::Set(std::string_view key, TweenValue value) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

// Only a stored float counts: an int32_t 2 gives none until CleanArgs has turned it into 2.0f.
std::optional<float> ArgTable::GetFloat(std::string_view key) const {
    if (const float* f = Get<float>(key)) return *f;
    return std::nullopt;
}

std::optional<bool> ArgTable::GetBool(std::string_view key) const {
    if (const bool* b = Get<bool>(key)) return *b;
    return std::nullopt;
}

std::optional<std::string> ArgTable::GetText(std::string_view key) const {
    if (const std::string* s = Get<std::string>(key)) return *s;
    return std::nullopt;
}

namespace TweenArgs {

std::optional<ArgTable> BuildArgs(const std::vector<TweenValue>& pairs) {
    if (pairs.size() % 2 != 0) {
        TweenLog::Error("tween arguments must come in name/value pairs; the count is uneven");
        return std::nullopt;
    }
    ArgTable table;
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        const auto* name = std::get_if<std::string>(&pairs[i]);
        if (!name) {
            TweenLog::Error("tween argument names must be text");
            return std::nullopt;
        }
        // Names are compared as spelled, so "Goal" and "goal" both get in here and collide only in
        // CleanArgs.
        if (!table.Add(*name, pairs[i + 1])) {
            TweenLog::Error("tween argument '" + *name + "' is given twice");
            return std::nullopt;
        }
    }
    return table;
}

std::optional<ArgTable> BuildArgs(std::initializer_list<TweenValue> pairs) {
    return BuildArgs(std::vector<TweenValue>(pairs));
}

std::optional<ArgTable> CleanArgs(ArgTable& table) {
    // Collected apart so that the table isn't changed while it is being walked; uint32_t values
    // stay as they are.
    ArgTable converted;
    for (const auto& [key, value] : table) {
        if (const auto* i = std::get_if<int32_t>(&value)) {
            converted.Set(key, static_cast<float>(*i));
        } else if (const auto* d = std::get_if<double>(&value)) {
            converted.Set(key, static_cast<float>(*d));
        }
    }
    for (const auto& [key, value] : converted) table.Set(key, value);

    ArgTable result;
    for (const auto& [key, value] : table) {
        // By now the caller's numbers are already floats, even when a collision makes the result
        // none.
        if (!result.Add(TweenText::ToLower(key), value)) {
            TweenLog::Error("tween argument '" + key + "' collides with another spelling of the same name");
            return std::nullopt;
        }
    }
    return result;
}

// Kind "move" with variant "goal" gives "movegoal": the filters "move" and "moveg" match, "goal"
// doesn't.
bool KindMatches(std::string_view kind, std::string_view variant, std::string_view filter) {
    const std::string combined = std::string(kind) + std::string(variant);
    if (filter.size() > combined.size()) return false;
    return TweenText::EqualsIgnoreCase(std::string_view(combined).substr(0, filter.size()), filter);
}

}  // namespace TweenArgs
