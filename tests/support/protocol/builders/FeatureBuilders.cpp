/*
 * Composes message bodies by appending fields to a MessageWriter in wire order and closing with
 * End. Lists are preceded by their entry count, while fixed arrays go out without one. Many filler
 * values are distinct numbers, so a test can see which field a reader picked up.
 */
#include "tests/support/protocol/builders/FeatureBuilders.h"

namespace testsupport {

Bytes GoodsTemplateMessage(const GoodsTemplateFields& fields) {
    MessageWriter w(0x3F17);
    w.Str(fields.name).Str(fields.text);
    // Both texts precede the 46 integers, which carry no count because their number is fixed.
    for (int32_t value : fields.integers) w.I32(value);
    return w.End();
}

Bytes GoodsTemplateMessage(int32_t id, const std::string& name) {
    GoodsTemplateFields fields;
    fields.name = name;
    // Integer n gets the value n, so the second is 2 and the last 46; the first is then replaced
    // by the id.
    for (size_t i = 0; i < fields.integers.size(); ++i) fields.integers[i] = static_cast<int32_t>(i + 1);
    fields.integers[0] = id;
    return GoodsTemplateMessage(fields);
}

Bytes GoodsListMessage(const std::vector<std::array<int32_t, 7>>& entries, int32_t dropped) {
    MessageWriter w(0x3FD2);
    // The dropped value comes before the count, and an empty list still sends both.
    w.I32(dropped).I32(static_cast<int32_t>(entries.size()));
    for (const auto& entry : entries) {
        for (int32_t value : entry) w.I32(value);
    }
    return w.End();
}

Bytes ValueGroupsMessage(const std::vector<ValueGroup>& groups) {
    MessageWriter w(0x3FD8);
    w.I32(static_cast<int32_t>(groups.size()));
    for (const auto& group : groups) {
        // Counts nest: one group 5 with pairs (1, 10) and (2, 20) goes out as 1, 5, 2, 1, 10, 2,
        // 20.
        w.I32(group.groupId).I32(static_cast<int32_t>(group.pairs.size()));
        for (const auto& [key, value] : group.pairs) w.I32(key).I32(value);
    }
    return w.End();
}

Bytes EquipWindowMessage(const std::array<int32_t, 15>& fields) {
    MessageWriter w(0x34C1);
    for (int32_t value : fields) w.I32(value);
    return w.End();
}

Bytes OwnerEquipWindowMessage(const std::array<int32_t, 15>& fields, int32_t owner) {
    MessageWriter w(0x34C6);
    for (int32_t value : fields) w.I32(value);
    // Same fifteen fields as the message without an owner, with the owner appended last.
    return w.I32(owner).End();
}

Bytes MountTemplateMessage(int32_t id, int32_t value04, const std::string& name) {
    MessageWriter w(0x3FF4);
    w.I32(id).I32(value04).I32(3).U32(4);
    // Fills up to 48, so the name is field 49 and the text field 50.
    for (int32_t n = 5; n <= 48; ++n) w.I32(n);
    return w.Str(name).Str("about " + name).End();
}

Bytes PlayerMountMessage(int32_t templateId, uint32_t value06) {
    MessageWriter w(0x3FF5);
    w.I32(1).I32(2).I32(templateId).I32(5).U32(value06);
    // The filler numbers skip 4 and 7, so they are not wire positions: 8 is the sixth integer
    // here.
    for (int32_t n = 8; n <= 26; ++n) w.I32(n);
    return w.End();
}

Bytes CharacterMountMessage(int32_t characterId, int32_t templateId) {
    MessageWriter w(0x3FF9);
    w.I32(characterId).I32(2).I32(templateId).I32(5).I32(3).U32(6);
    // One more leading integer than in the player's message, so 8 is the seventh integer here.
    for (int32_t n = 8; n <= 26; ++n) w.I32(n);
    return w.End();
}

Bytes SnapshotMessage(const SnapshotFields& fields) {
    MessageWriter w(0x3291);
    w.U32(fields.id).Str(fields.name).Str(fields.group).I32(fields.groupId).Str(fields.text);
    // Field 6 carries 1006 and field 30 carries 1030.
    for (int32_t n = 6; n <= 30; ++n) w.I32(1000 + n);
    return w.End();
}

}  // namespace testsupport
