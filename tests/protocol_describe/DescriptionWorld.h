#pragma once
// A small world for the description tests: a player, goods templates, equip-window records and level
// tables behind the description source interface, and a readable form of the markup for golden texts.
#include <map>
#include <memory>
#include <string>

#include "protocol/describe/DescriptionBuilder.h"
#include "protocol/describe/DescriptionSource.h"
#include "protocol/records/InterEquipWindow.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterGoodsTemplateEntry.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"
#include "protocol/records/RecordTable.h"

class DescriptionWorld : public DescriptionSource {
public:
    DescriptionWorld();

    std::shared_ptr<InterPlayer> Player() const override { return player; }
    std::shared_ptr<InterGoodsTemplate> FindGoodsTemplate(int32_t id) const override;
    void ForEachGoodsTemplate(const std::function<void(const InterGoodsTemplate&)>& visit) const override;
    std::shared_ptr<InterEquipWindow> FindEquipWindow(int32_t key) const override;
    std::shared_ptr<InterEquipWindow> FindOwnerEquipWindow(int32_t owner, int32_t key) const override;
    int32_t RatioDivisor() const override { return divisor; }
    std::string ImagePath() const override { return imagePath; }
    std::optional<std::vector<std::pair<int32_t, int32_t>>> SlotLevelTable(int32_t classCode,
                                                                           int32_t slotKey) const override;

    InterGoodsTemplate& AddTemplate(int32_t id, const std::string& name);
    InterEquipWindow& AddEquipWindow(int32_t key);
    InterEquipWindow& AddOwnerEquipWindow(int32_t owner, int32_t key);
    static std::shared_ptr<InterGoodsTemplateEntry> Entry(int32_t condition, int32_t threshold);

    std::shared_ptr<InterPlayer> player = std::make_shared<InterPlayer>();
    RecordTable<int32_t, std::shared_ptr<InterGoodsTemplate>> templates;
    RecordTable<int32_t, std::shared_ptr<InterEquipWindow>> equipWindows;
    std::map<int32_t, RecordTable<int32_t, std::shared_ptr<InterEquipWindow>>> ownerWindows;
    std::map<std::pair<int32_t, int32_t>, std::vector<std::pair<int32_t, int32_t>>> levelTables;
    int32_t divisor = 10;
    std::string imagePath = "img/";
    DescriptionBuilder builder{*this};
};

// The markup in readable form: "[colour]" of a style becomes "<StyleName>", "[-]" becomes "</>",
// quality colours "<Q1>" to "<Q5>", and every line break "|".
std::string Readable(const std::string& text);
