#pragma once
// The library's fixed display texts, numbered fields 1 to 430. Code names a text by its role; the
// number of a role is its field. A field without a role holds the empty text. The texts are
// compile-time data, so they may be read from any thread.
#include <string_view>

enum class StaticText : int {
    ChatLabel3102 = 1,  // labels of the five chat lines
    ChatLabel3152 = 2,
    ChatLabel3F50 = 3,
    ChatLabel3112 = 4,
    ChatLabel3122 = 5,
    ViewedCharacterName = 6,  // placeholder name of a character being inspected
    ChatLabel3F35 = 91,
    ChatLabel3F34 = 92,
};

class StaticTextTable {
public:
    static constexpr int FieldCount = 430;

    // The text of field 1 to 430; empty outside or for a field without a role.
    static std::string_view Text(int field);
    static std::string_view Text(StaticText role) { return Text(static_cast<int>(role)); }
};
