#pragma once
// Server messages of the session value, item record and keyed table families, composed field by
// field in wire order (each ends with its end marker). An entry count left unset is the number of
// entries given; set it to announce more than the message carries.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/protocol/ServerFraming.h"

namespace testsupport {

// ---- session values
Bytes Message3F48(const std::array<int32_t, 67>& values);
Bytes Message3F81(int32_t value);
Bytes Message3F59(int32_t value);
Bytes Message3F65(const std::array<int32_t, 7>& values);
Bytes Message3F55(std::string_view text);
Bytes Message3F58(const std::array<std::string_view, 8>& texts);
Bytes Message3F53(int32_t value, std::string_view text);
Bytes Message3F68(int32_t first, int32_t second);
Bytes Message3F70(int32_t value, std::string_view text, std::string_view noticeText);
Bytes Message3F62(int32_t a, int32_t b, std::string_view text);
Bytes Message3671(int32_t x, int32_t y, int32_t z, std::string_view text);

struct Entry3B51 {
    std::string text1;
    std::array<int32_t, 4> values{};
    std::string text2;
    int32_t last = 0;
};
Bytes Message3B51(int32_t a, int32_t b, const std::vector<Entry3B51>& entries, std::optional<int32_t> count = {});

struct Entry3FA8 {
    int32_t value1 = 0;
    int32_t value2 = 0;
    std::string text;
    int32_t value3 = 0;
    int32_t value4 = 0;
    int32_t value5 = 0;
};
Bytes Message3FA8(int32_t a, int32_t b, const std::vector<Entry3FA8>& entries, std::optional<int32_t> count = {});

// Six values, then always nine entries of two values.
Bytes Message3F9D(const std::array<int32_t, 6>& values, const std::array<std::pair<int32_t, int32_t>, 9>& entries);
Bytes Message3F56(int32_t p, int32_t q);

// ---- item records
// An item record message by record field (0 to 56): the message carries the fields of its
// opcode's layout in the layout's order; fields left unset go out as 0. 0x3F38 starts with its
// selector and 0x3F49 with the character id (`lead`); 0x3F06 and 0x3F0B ignore it.
class ItemRecordMessage {
public:
    explicit ItemRecordMessage(uint16_t opcode, int32_t lead = 0);
    ItemRecordMessage& Field(int index, int32_t value);
    ItemRecordMessage& Key(int32_t key) { return Field(0, key); }
    ItemRecordMessage& GoodsId(int32_t goodsId) { return Field(1, goodsId); }
    Bytes Build() const;
    operator Bytes() const { return Build(); }  // NOLINT: reads like the other builders

    // The record field of each message value, value 1 first (0x3F06, 0x3F0B, 0x3F38, 0x3F49).
    static const std::vector<int>& Layout(uint16_t opcode);

private:
    uint16_t opcode_;
    int32_t lead_;
    std::array<int32_t, 57> fields_{};
};

Bytes Message3F37(int32_t a, int32_t b, int32_t c, std::string_view text, int32_t d, int32_t e, int32_t f, int32_t g);

// ---- keyed tables
Bytes Message3F74(const std::array<int32_t, 36>& values);

struct Entry3470 {
    int32_t first = 0;
    std::string text;
    int32_t last = 0;
};
Bytes Message3470(int32_t kind, const std::vector<Entry3470>& entries, std::optional<int32_t> count = {});
Bytes Message3901(std::string_view name, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e);
Bytes Message3FA6(int32_t id, int32_t p, int32_t q, int32_t r, int32_t state);
Bytes Message3F45(int32_t a, std::string_view text, int32_t id);
Bytes Message3F46(std::string_view key, std::string_view value);
// The values follow only as given: modes other than 0 and 1 carry none on the wire.
Bytes Message3FAD(int32_t mode, int32_t count, int32_t third, const std::vector<int32_t>& values = {});

}  // namespace testsupport
