#include "DescriptionWorld.h"

#include <utility>
#include <vector>

#include "protocol/describe/DescriptionMarkup.h"

DescriptionWorld::DescriptionWorld() {
    player->Id = 777;
    player->Level = 20;
    player->Value68 = 3;
    player->Value32 = 5;
    player->PlayerClassCode = 100;
    player->PlayerClassExtra = 200;
}

std::shared_ptr<InterGoodsTemplate> DescriptionWorld::FindGoodsTemplate(int32_t id) const { return templates.Get(id); }

void DescriptionWorld::ForEachGoodsTemplate(const std::function<void(const InterGoodsTemplate&)>& visit) const {
    for (const auto& [id, goods] : templates) visit(*goods);
}

std::shared_ptr<InterEquipWindow> DescriptionWorld::FindEquipWindow(int32_t key) const {
    return equipWindows.Get(key);
}

std::shared_ptr<InterEquipWindow> DescriptionWorld::FindOwnerEquipWindow(int32_t owner, int32_t key) const {
    auto found = ownerWindows.find(owner);
    return found == ownerWindows.end() ? nullptr : found->second.Get(key);
}

std::optional<std::vector<std::pair<int32_t, int32_t>>> DescriptionWorld::SlotLevelTable(int32_t classCode,
                                                                                         int32_t slotKey) const {
    auto found = levelTables.find({classCode, slotKey});
    if (found == levelTables.end()) return std::nullopt;
    return found->second;
}

InterGoodsTemplate& DescriptionWorld::AddTemplate(int32_t id, const std::string& name) {
    auto goods = std::make_shared<InterGoodsTemplate>();
    goods->Id = id;
    goods->Name = name;
    templates.Set(id, goods);
    return *goods;
}

InterEquipWindow& DescriptionWorld::AddEquipWindow(int32_t key) {
    auto window = std::make_shared<InterEquipWindow>();
    window->Key = key;
    equipWindows.Set(key, window);
    return *window;
}

InterEquipWindow& DescriptionWorld::AddOwnerEquipWindow(int32_t owner, int32_t key) {
    auto window = std::make_shared<InterEquipWindow>();
    window->Key = key;
    ownerWindows[owner].Set(key, window);
    return *window;
}

std::shared_ptr<InterGoodsTemplateEntry> DescriptionWorld::Entry(int32_t condition, int32_t threshold) {
    auto entry = std::make_shared<InterGoodsTemplateEntry>();
    entry->ConditionKind = condition;
    entry->Threshold = threshold;
    return entry;
}

namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

std::string Readable(const std::string& text) {
    using M = DescriptionMarkup;
    const std::vector<std::pair<std::string_view, std::string_view>> styles = {
        {"Tier", M::TierStyle},           {"Price", M::PriceStyle},
        {"Text", M::TextStyle},           {"Met", M::MetStyle},
        {"Unmet", M::UnmetStyle},         {"Neutral", M::NeutralStyle},
        {"EnhanceName", M::EnhanceNameStyle}, {"Enhance", M::EnhanceStyle},
        {"Durability", M::DurabilityStyle}, {"Expired", M::ExpiredStyle},
        {"Time", M::TimeStyle},           {"Label", M::LabelStyle},
        {"Value", M::ValueStyle},         {"Bonus", M::BonusStyle},
        {"StatLabel", M::StatLabelStyle}, {"EntryMet", M::EntryMetStyle},
        {"EntryUnmet", M::EntryUnmetStyle}, {"EntryLabelMet", M::EntryLabelMetStyle},
        {"EntryValueMet", M::EntryValueMetStyle}, {"EntryLabelUnmet", M::EntryLabelUnmetStyle},
        {"EntryValueUnmet", M::EntryValueUnmetStyle}, {"Flag", M::FlagStyle},
        {"PlusA", M::PlusStyleA},         {"PlusB", M::PlusStyleB},
        {"SevenBlock", M::SevenBlockStyle}, {"Heading", M::HeadingStyle},
        {"LevelReached", M::LevelReachedStyle},
    };
    std::string readable = text;
    ReplaceAll(readable, M::SpanClose, "</>");
    for (const auto& [name, style] : styles) {
        ReplaceAll(readable, std::string(M::SpanOpen) + std::string(style) + std::string(M::SpanMid),
                   "<" + std::string(name) + ">");
    }
    for (size_t q = 0; q < M::QualityColour.size(); ++q) {
        ReplaceAll(readable, M::QualityColour[q], "<Q" + std::to_string(q + 1) + ">");
    }
    ReplaceAll(readable, M::LineBreak, "|");
    return readable;
}
