#pragma once
// Server messages of the chat text, equipment window, goods, snapshot, mount and feature value
// families, composed field by field for tests and the local server. Each returns a whole message
// body (opcode, fields, end marker); unnamed fields carry their place number so that a reader can
// tell them apart.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/protocol/ServerFraming.h"

namespace testsupport {

// 0x3F17: a goods template. integers[n - 1] is the message's integer n (1 is the id).
struct GoodsTemplateFields {
    std::string name = "Goods";
    std::string text;
    std::array<int32_t, 46> integers{};
};
Bytes GoodsTemplateMessage(const GoodsTemplateFields& fields);
Bytes GoodsTemplateMessage(int32_t id, const std::string& name);

// 0x3FD2: goods entries of the player, each the seven wire fields (InterGoods fields 1, 3, 6, 5, 8, 9, 10).
Bytes GoodsListMessage(const std::vector<std::array<int32_t, 7>>& entries, int32_t dropped = 0);

// 0x3FD8: groups of (key, value) pairs by group id.
struct ValueGroup {
    int32_t groupId = 0;
    std::vector<std::pair<int32_t, int32_t>> pairs;
};
Bytes ValueGroupsMessage(const std::vector<ValueGroup>& groups);

// 0x34C1 (owner absent) or 0x34C6: the fifteen fields of an equipment window, the first its key.
Bytes EquipWindowMessage(const std::array<int32_t, 15>& fields);
Bytes OwnerEquipWindowMessage(const std::array<int32_t, 15>& fields, int32_t owner);

// 0x3FF4: a mount template; the other integers carry their place number.
Bytes MountTemplateMessage(int32_t id, int32_t value04, const std::string& name = "Mount");
// 0x3FF5: the player's mount state, looked up by templateId.
Bytes PlayerMountMessage(int32_t templateId, uint32_t value06 = 6);
// 0x3FF9: the mount state of a character in view.
Bytes CharacterMountMessage(int32_t characterId, int32_t templateId);

// 0x3291: a character snapshot; the 25 integers after the fifth field carry 1000 + their field number.
struct SnapshotFields {
    uint32_t id = 1;
    std::string name = "Ann";
    std::string group;
    int32_t groupId = 0;
    std::string text;
};
Bytes SnapshotMessage(const SnapshotFields& fields);

}  // namespace testsupport
