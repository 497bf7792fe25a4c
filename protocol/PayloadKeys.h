#pragma once
// Key texts of payload tables, by role (the list lives in PayloadKeys.def).
#include <array>
#include <string_view>

struct PayloadKey {
#define PAYLOAD_KEY(role, text) static constexpr std::string_view role = text;
#include "protocol/PayloadKeys.def"
#undef PAYLOAD_KEY

    struct Entry {
        std::string_view role;
        std::string_view text;
    };
    static constexpr std::array All{
#define PAYLOAD_KEY(role, text) Entry{#role, text},
#include "protocol/PayloadKeys.def"
#undef PAYLOAD_KEY
    };
};
