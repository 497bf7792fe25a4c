#include "protocol/records/StaticTextTable.h"

#include <array>
#include <utility>

namespace {

// Every fixed text of the library, by role.
constexpr std::pair<StaticText, std::string_view> kTexts[] = {
    {StaticText::ChatLabel3102, "[World]"},
    {StaticText::ChatLabel3152, "[Map]"},
    {StaticText::ChatLabel3F50, "[Horn]"},
    {StaticText::ChatLabel3112, "[Team]"},
    {StaticText::ChatLabel3122, "[Whisper]"},
    {StaticText::ViewedCharacterName, "..."},
    {StaticText::ChatLabel3F35, "[Guild]"},
    {StaticText::ChatLabel3F34, "[System]"},
};

constexpr std::array<std::string_view, StaticTextTable::FieldCount + 1> BuildFields() {
    std::array<std::string_view, StaticTextTable::FieldCount + 1> fields{};
    for (const auto& [role, text] : kTexts) fields[static_cast<int>(role)] = text;
    return fields;
}

constexpr auto kFields = BuildFields();

}  // namespace

std::string_view StaticTextTable::Text(int field) {
    if (field < 1 || field > FieldCount) return {};
    return kFields[field];
}
