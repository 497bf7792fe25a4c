/*
 * Keeps a record of two texts as an XML file in the cache folder. Save goes from record to XML
 * text to file, Load from file to text to record, and both leave the XML in the text member. The
 * static helper does the conversion and the file access and accepts a single type name. Failures
 * end in a logged warning.
 */
#include "windows/target/ManagerDataStore.h"

#include <pugixml.hpp>
#include <sstream>

#include "core/GameGlobals.h"
#include "platform/base/Files.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MessageTable.h"
#include "platform/ui/layout/UILayout.h"
#include "windows/target/TargetPanel.h"

namespace {

// Writer and reader share these names: after a rename, files saved earlier load with the affected
// texts empty.
constexpr const char* kDataElement = "Data";
constexpr const char* kFirstElement = "FirstText";
constexpr const char* kSecondElement = "SecondText";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::string SerializationHelper::SerializeObject(const ManagerData& data, std::string_view typeName) {
    if (typeName != ManagerData::TypeName) return {};
    pugi::xml_document document;
    auto declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    auto root = document.append_child(std::string(typeName).c_str());
    auto record = root.append_child(kDataElement);
    record.append_child(kFirstElement).text().set(data.Value.FirstText.c_str());
    record.append_child(kSecondElement).text().set(data.Value.SecondText.c_str());
    std::ostringstream out;
    document.save(out, "  ", pugi::format_default | pugi::format_no_declaration, pugi::encoding_utf8);
    return std::string(kByteOrderMark) + "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + out.str();
}

std::optional<ManagerData> SerializationHelper::DeserializeObject(const std::string& text, std::string_view typeName) {
    if (typeName != ManagerData::TypeName) return std::nullopt;
    pugi::xml_document document;
    // encoding_auto lets pugixml recognise the byte-order mark that SerializeObject puts in front.
    if (!document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_declaration, pugi::encoding_auto))
        return std::nullopt;
    auto root = document.child(std::string(typeName).c_str());
    if (!root) return std::nullopt;
    ManagerData data;
    // A root without this element still counts as a valid document and gives two empty texts; a
    // missing text element also reads as empty.
    if (auto record = root.child(kDataElement)) {
        data.Value.FirstText = record.child(kFirstElement).text().as_string();
        data.Value.SecondText = record.child(kSecondElement).text().as_string();
    }
    return data;
}

std::string SerializationHelper::PathOf(std::string_view fileName) {
    return GameGlobals::LocalCacheFolder + std::string(TargetPanel::ValueSeparator) + std::string(fileName);
}

bool SerializationHelper::WriteFile(std::string_view fileName, const std::string& text) {
    const std::string path = PathOf(fileName);
    engine::Debug::Log(path);
    // The cache folder's copy of values the store fills itself: nothing a power cut could lose.
    return base::files::WriteAtomic(path, text, base::files::Flush::None);
}

std::optional<std::string> SerializationHelper::ReadFile(std::string_view fileName) {
    return base::files::ReadAll(PathOf(fileName));
}

void ManagerDataStore::DescribeMessages(engine::MessageTable& table) {
    table.Add("Save", &ManagerDataStore::Save);
    // Bound through LoadByMessage, which drops the result: a sender by name sees a failure only in
    // the log.
    table.Add("Load", &ManagerDataStore::LoadByMessage);
    table.Add("FillDefaults", &ManagerDataStore::FillDefaults);
}

void ManagerDataStore::RegisterLayout() { UILayoutRegistry::AddBehaviour<ManagerDataStore>("ManagerDataStore"); }

void ManagerDataStore::FillDefaults() {
    data.Value.FirstText = std::string(DefaultFirst);
    data.Value.SecondText = std::string(DefaultSecond);
}

void ManagerDataStore::Save() {
    // Whatever the record held is replaced by the defaults first, so those two texts are what gets
    // written.
    FillDefaults();
    text = SerializationHelper::SerializeObject(data, ManagerData::TypeName);
    if (!SerializationHelper::WriteFile(FileName, text)) engine::Debug::LogWarning("manager data: the file could not be written");
    engine::Debug::Log(text);
}

bool ManagerDataStore::Load() {
    auto read = SerializationHelper::ReadFile(FileName);
    if (!read) {
        engine::Debug::LogWarning("manager data: no file to load");
        return false;
    }
    // The text is replaced before it is parsed: if parsing fails, it holds the file's content
    // while data keeps its old values.
    text = std::move(*read);
    engine::Debug::Log(text);
    // An empty file counts as loaded and leaves data unchanged.
    if (text.empty()) return true;
    auto loaded = SerializationHelper::DeserializeObject(text, ManagerData::TypeName);
    if (!loaded) {
        engine::Debug::LogWarning("manager data: the file holds no manager data");
        return false;
    }
    data = std::move(*loaded);
    return true;
}
