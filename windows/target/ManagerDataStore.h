#pragma once
// A small record of two texts saved to, and loaded from, one XML file in the cache folder. No part of
// the client calls it; scene objects may send it Save and Load by name.
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/MonoBehaviour.h"

class ManagerData {
public:
    struct Data {
        std::string FirstText;
        std::string SecondText;
    };
    static constexpr std::string_view TypeName = "ManagerData";
    Data Value;
};

// Object to XML text and back, text to UTF-8 bytes and back, and whole-file text writing and reading.
class SerializationHelper {
public:
    // The document of a ManagerData: its root element holds the Data element with one element per
    // text, UTF-8 with a byte-order mark. Empty text for an unknown type name.
    static std::string SerializeObject(const ManagerData& data, std::string_view typeName);
    // nullopt when the text is no document of the named type.
    static std::optional<ManagerData> DeserializeObject(const std::string& text, std::string_view typeName);
    // The file under the cache folder: written whole (a temporary file renamed over it); false on failure.
    static bool WriteFile(std::string_view fileName, const std::string& text);
    // nullopt when the file is missing or unreadable.
    static std::optional<std::string> ReadFile(std::string_view fileName);
    static std::string PathOf(std::string_view fileName);
};

class ManagerDataStore : public engine::MonoBehaviour {
public:
    static constexpr std::string_view FileName = "managerdata.xml";
    static constexpr std::string_view DefaultFirst = "cellrealm";
    static constexpr std::string_view DefaultSecond = "client";

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void Start() override { data = ManagerData{}; }

    const std::string& Text() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    void FillDefaults();
    void Save();
    // False when the file cannot be read or does not hold a ManagerData (then the data stays as it was).
    bool Load();
    void LoadByMessage() { Load(); }

    ManagerData data;
    std::string text;
};
