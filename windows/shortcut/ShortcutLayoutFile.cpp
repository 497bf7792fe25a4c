/*
 * Converts the bar's entries to XML text and back, and works out which file belongs to a
 * character. FormatDocument puts the string from FormatValues into an attribute of one child
 * element; ParseDocument walks the children of the root and hands each such attribute to
 * ParseValues. The functions keep no state between calls and the conversions work on text in
 * memory, so the caller does the reading and writing and must look at the status before using the
 * layouts.
 */
#include "windows/shortcut/ShortcutLayoutFile.h"

#include <charconv>
#include <pugixml.hpp>
#include <sstream>

#include "platform/base/Files.h"

namespace shortcut_layout {

std::filesystem::path Folder(const std::filesystem::path& cacheFolder) { return cacheFolder / FolderName; }

std::optional<std::filesystem::path> FileFor(const std::filesystem::path& cacheFolder, std::string_view characterName) {
    const std::string file = std::string(FilePrefix) + EncodeName(characterName) + std::string(FileExtension);
    return base::JoinUnder(Folder(cacheFolder), file);
}

std::string FormatValues(const Entries& entries) {
    std::string text;
    for (const ShortcutEntry& e : entries)
        for (int32_t v : {e.Id, e.Kind, e.Position, e.IconId}) {
            text += std::to_string(v);
            // The last number gets its ';' too, since ParseValues refuses a number without one.
            text += ';';
        }
    return text;
}

std::optional<Entries> ParseValues(std::string_view text) {
    std::array<int32_t, SlotCount * 4> numbers{};
    size_t count = 0;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find(';', start);
        if (end == std::string_view::npos) return std::nullopt;  // a number without its ';'
        // A 45th number is refused before it could be written past the array.
        if (count == numbers.size()) return std::nullopt;
        const std::string_view part = text.substr(start, end - start);
        int32_t value = 0;
        const char* first = part.data();
        const char* last = part.data() + part.size();
        if (part.empty() || (part[0] == '+')) return std::nullopt;
        auto [ptr, ec] = std::from_chars(first, last, value);
        // A value beyond 32 bits is reported through ec, and a stray character stops the
        // conversion early, so "12a" leaves ptr short of last.
        if (ec != std::errc() || ptr != last) return std::nullopt;
        numbers[count++] = value;
        start = end + 1;
    }
    // Too few numbers are refused as well; empty text skips the loop and arrives here with a count
    // of 0.
    if (count != numbers.size()) return std::nullopt;
    Entries entries{};
    // Slot i takes four numbers in a row: slot 2 gets indices 8 to 11 as Id, Kind, Position and
    // IconId.
    for (size_t i = 0; i < SlotCount; ++i)
        entries[i] = {numbers[4 * i], numbers[4 * i + 1], numbers[4 * i + 2], numbers[4 * i + 3]};
    return entries;
}

std::string FormatDocument(const Entries& entries) {
    pugi::xml_document doc;
    auto declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    auto root = doc.append_child(std::string(RootElement).c_str());
    auto child = root.append_child(std::string(ChildElement).c_str());
    child.append_attribute(std::string(ValuesAttribute).c_str()) = FormatValues(entries).c_str();
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

ReadResult ParseDocument(std::string_view text) {
    ReadResult result;
    pugi::xml_document doc;
    // The parser expands no entities of a document type declaration; a file that carries one is not
    // ours, so it is kept as a node to be refused below.
    const unsigned options = pugi::parse_default | pugi::parse_doctype;
    if (!doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8)) return result;
    for (auto node : doc.children())
        if (node.type() == pugi::node_doctype) return result;
    auto root = doc.child(std::string(RootElement).c_str());
    if (!root) {
        result.status = ReadResult::Status::NoRoot;
        return result;
    }
    // A fault after good children refuses the whole file: the layouts read before it go too.
    for (auto node : root.children()) {
        // The default parse flags drop comments and blank text, so what fails here is something
        // like loose text between the elements. The fresh result carries Damaged and no layouts.
        if (node.type() != pugi::node_element) return {};
        if (std::string_view(node.name()) != ChildElement) continue;
        // A missing attribute reads as an empty string, which ParseValues refuses.
        auto values = ParseValues(node.attribute(std::string(ValuesAttribute).c_str()).value());
        if (!values) return {};
        result.layouts.push_back(*values);
    }
    // A root without matching children is still Ok, with an empty list.
    result.status = ReadResult::Status::Ok;
    return result;
}

}  // namespace shortcut_layout
