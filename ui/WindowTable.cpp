#include "ui/WindowTable.h"

#include <string>
#include <vector>

namespace {

using P = WindowParent;
using L = LoadCase;

struct Row {
    int id;
    std::string_view name;
    std::string_view behaviour;
    L load;
    P parent;
    engine::Vector3 position;
    int mode = -1;
    bool kept = false;
    bool notice = false;
    float scale = 1;
    bool menuSound = true;
    bool hidesIndicator = true;
};

// Windows 14, 17, 58 and 63 do not exist; 44 is a permanent part of the display, not loaded.
const Row kRows[] = {
    {1, "CharacterWindow", "CharacterWindow", L::CurrentHiding, P::WindowRoot, {}, -1, true},
    {2, "PlayerListWindow", "PlayerListWindow", L::Current, P::WindowRoot, {}},
    {3, "StringRequestWindow", "StringRequestWindow", L::CurrentHiding, P::WindowRoot, {}},
    {4, "BagWindow", "BagWindow", L::CurrentHiding, P::WindowRoot, {}, -1, true},
    {5, "SkillPanel", "SkillPanel", L::CurrentHiding, P::Frame, {}, -1, true},
    {6, "TabbedPanelHost", "TabbedPanelHost", L::CurrentHiding, P::WindowRoot, {}},
    {7, "ItemPreviewWindow", "ItemPreviewWindow", L::CurrentHiding, P::WindowRoot, {}, -1, true, true},
    {8, "RankingListWindow", "RankingListWindow", L::CurrentHiding, P::WindowRoot, {}},
    {9, "CostActionWindow", "CostActionWindow", L::CurrentHiding, P::UpperRoot, {0, 0, -100}, -1, false, false, 1, true, false},
    {10, "GroupNameDialog", "GroupNameDialog", L::CurrentHiding, P::WindowRoot, {}},
    {11, "SystemMenuWindow", "SystemMenuWindow", L::CurrentHiding, P::Frame, {}, -1, true},
    {12, "ChatWindow", "ChatWindow", L::CurrentHiding, P::Popups, {0, 0, -200}},
    {13, "ItemCommandGridWindow", "ItemCommandGridWindow", L::CurrentHiding, P::WindowRoot, {}, -1, false, true},
    {15, "BagWindowMode3", "BagWindow", L::CurrentHiding, P::WindowRoot, {}, -1, true},
    {16, "NpcFunctionMenu", "NpcFunctionMenu", L::Current, P::WindowRoot, {0, 0, -120}},
    {18, "CellListPanel", "CellListPanel", L::CurrentHiding, P::WindowRoot, {0, 0, -40}, 10, false, true, 1, true, false},
    {19, "GoodsShowcasePage", "GoodsShowcasePage", L::Current, P::UpperRoot, {0, 0, -110}, 0},
    {20, "GoodsShowcaseListPage", "GoodsShowcasePage", L::Current, P::UpperRoot, {0, 0, -110}},
    {21, "CategoryPageThree", "CategoryPageThree", L::Current, P::WindowRoot, {0, 0, -30}, 2, false, true},
    {22, "CategoryPageOne", "CategoryPageOne", L::Current, P::WindowRoot, {0, 0, -30}, 3, false, true},
    {23, "CategoryPageTwo", "CategoryPageTwo", L::Current, P::WindowRoot, {0, 0, -30}, 5, false, true},
    {24, "CategoryPageFour", "CategoryPageFour", L::Current, P::WindowRoot, {0, 0, -30}, 4, false, true},
    {25, "NoticeBoardWindow", "", L::Current, P::UpperRoot, {0, 0, -110}, -1, false, true},
    {26, "EffectPrefabPopup", "EffectPrefabPopup", L::Overlay, P::UpperRoot, {0, 270, -300}},
    {27, "PicturePopup", "PicturePopup", L::Overlay, P::UpperRoot, {200, 40.44f, -130}},
    {28, "NewItemPopup", "NewItemPopup", L::Overlay, P::UpperRoot, {}},
    {29, "TimedNoticeLabel", "TimedNoticeLabel", L::Overlay, P::UpperRoot, {0, -175, -140}},
    {30, "ToastLabel", "ToastLabel", L::Overlay, P::UpperRoot, {0, -224, -310}},
    {31, "LoginMessageWindow", "", L::None, P::LoginRoot, {0, 0, -100}},
    {32, "RoleSelectPanel", "RoleSelectPanel", L::None, P::LoginRoot, {0, 0, -100}},
    {33, "CharacterCreatePanel", "CharacterCreatePanel", L::None, P::LoginRoot, {0, 0, -100}},
    {36, "ServerEntryWindow", "ServerListPanel", L::None, P::LoginRoot, {0, 0, -100}},
    {37, "InfoBanner", "InfoBanner", L::None, P::LoginRoot, {0, 0, -10}},
    {38, "ActivityDetailWindow", "ActivityDetailWindow", L::CurrentHiding, P::WindowRoot, {}, 11, false, true},
    {39, "ParameterTextPanel", "ParameterTextPanel", L::CurrentHiding, P::Frame, {0, 0, -80}},
    {40, "MapWindow", "MapWindow", L::CurrentHiding, P::Frame, {}},
    {41, "SettingsPage", "", L::Current, P::SystemMenu, {}},
    {42, "RewardPreviewWindow", "", L::Current, P::UpperRoot, {}, -1, false, false, 1, false},
    {43, "TaskTrackerWindow", "TaskTrackerWindow", L::Current, P::Frame, {}},
    {45, "TimedEventListWindow", "TimedEventListWindow", L::Current, P::WindowRoot, {0, 317, 0}},
    {46, "BagWindowMode2", "BagWindow", L::CurrentHiding, P::WindowRoot, {}, -1, true},
    {47, "MountActionPanel", "MountActionPanel", L::CurrentHiding, P::WindowRoot, {}},
    {48, "ConnectionFailurePanel", "ConnectFailedPanel", L::None, P::LoginRoot, {0, 0, -200}},
    {49, "EntryWaitWindow", "", L::None, P::LoginRoot, {0, 0, -200}},
    {50, "WelcomeScreen", "", L::CurrentNoFlag, P::LoginRoot, {-123, 0, -200}},
    {51, "SpinnerCellGridPanel", "SpinnerCellGridPanel", L::CurrentHiding, P::WindowRoot, {}, 17, false, true},
    {52, "CommandCellPage", "CommandCellPage", L::CurrentHiding, P::WindowRoot, {}, 20, false, true},
    {53, "EntryNoticeWindow", "", L::Current, P::UpperRoot, {0, 0, -200}, -1, false, false, 1, false},
    {54, "LoginBaseWindow", "", L::None, P::LoginRoot, {0, 0, -40}},
    {55, "StoryWindow", "AudioStagePanel", L::Current, P::UpperRoot, {0, 0, -150}, -1, false, false, 1, true, false},
    {56, "IntroLinesPanel", "IntroLinesPanel", L::Current, P::UpperRoot, {0, 0, -150}, -1, false, false, 1, true, false},
    {57, "PointerGuidePanel", "PointerGuidePanel", L::Current, P::UpperRoot, {0, 0, -150}, -1, false, false, 1, true, false},
    {59, "CommandItemWindow", "CommandItemWindow", L::CurrentHiding, P::WindowRoot, {0, 0, -10}, -1, true},
    {60, "KeywordGridWindow", "KeywordGridWindow", L::CurrentHiding, P::WindowRoot, {}},
    {61, "ItemListOpener", "ItemListOpener", L::CurrentHiding, P::WindowRoot, {0, 0, -30}, 9, false, true},
    {62, "ItemEntryListWindow", "ItemEntryListWindow", L::CurrentHiding, P::WindowRoot, {0, 0, -30}, 16, true, true},
    {64, "AvatarItemWindow", "AvatarItemWindow", L::Current, P::WindowRoot, {0, 0, -10}, -1, true},
    {65, "TaskPanelWindow", "", L::CurrentHiding, P::UpperRoot, {0, 0, -50}, -1, false, false, 1.3f},
    {66, "BagWindowMode1", "BagWindow", L::CurrentHiding, P::WindowRoot, {}, -1, true},
    {67, "ActivityWindow", "ActivityWindow", L::CurrentHiding, P::WindowRoot, {}, -1, true},
    {68, "PlayerInspectWindow", "PlayerInspectWindow", L::CurrentHiding, P::WindowRoot, {5, 0, -10}, -1, true},
    {69, "TabbedInfoPanel", "TabbedInfoPanel", L::CurrentHiding, P::Frame, {}, 13},
    {70, "CommandSceneWindow", "CommandSceneWindow", L::CurrentHiding, P::WindowRoot, {0, -25, 0}, 8, false, true},
    {71, "CommandItemListWindow", "CommandItemListWindow", L::CurrentHiding, P::WindowRoot, {}, 0, false, true},
    {72, "CommandItemPage", "CommandItemPage", L::CurrentHiding, P::WindowRoot, {}, 7, false, true},
    {73, "CommandTabWindow", "CommandTabWindow", L::CurrentHiding, P::Frame, {0, -8, 0}, 12, true, false, 1, false, false},
    {74, "ItemListWindow", "ItemListWindow", L::CurrentHiding, P::WindowRoot, {}, 19},
    {75, "ItemPopupSecond", "PayConfirmPopup", L::Overlay, P::UpperRoot, {}},
    {76, "TripleCommandPanel", "TripleCommandPanel", L::CurrentHiding, P::WindowRoot, {}, 14, false, true},
    {77, "ItemCommandListWindow", "ItemCommandListWindow", L::Current, P::Frame, {0, 0, -50}, 15, true},
    {78, "CommandButtonPanel", "CommandButtonPanel", L::Current, P::Frame, {0, 0, -50}, -1, true},
    {79, "MountWindow", "MountWindow", L::CurrentHiding, P::Frame, {0, 0, -50}, -1, true, true},
    {80, "ItemCommandButton", "ItemCommandButton", L::CurrentHiding, P::WindowRoot, {0, 0, -30}, 21},
    {81, "TaskRewardWindow", "TaskRewardWindow", L::Current, P::UpperRoot, {0, 0, -50}},
    {82, "SpinnerOverlay", "SpinnerOverlay", L::Current, P::UpperRoot, {}},
    {window_ids::ValuePrompt, "ValuePromptPanel", "ValuePromptPanel", L::FlagOnly, P::UpperRoot, {0, 0, -150}},
    {window_ids::TextPrompt, "TextPromptPanel", "TextPromptPanel", L::FlagOnly, P::UpperRoot, {0, 0, -150}},
    {window_ids::ScrollingBanner, "ScrollingBannerPanel", "ScrollingBannerPanel", L::FlagOnly, P::Minimap, {-187, -162, 0}},
    {window_ids::SlideIn, "SlideInPanel", "SlideInPanel", L::FlagOnly, P::UpperRoot, {}},
    {window_ids::SplitLabel, "SplitLabelPanel", "SplitLabelPanel", L::FlagOnly, P::UpperRoot, {}},
    {window_ids::PlainOverlay, "PlainOverlay", "", L::None, P::UpperRoot, {0, 0, -200}},
    {window_ids::ReturnDialog, "ReturnDialog", "", L::None, P::LoginRoot, {0, 0, 0}},
    {window_ids::SystemMenuPart1, "SystemMenuPageOne", "", L::None, P::SystemMenu, {}, -1, false, false, 1, false},
    {window_ids::SystemMenuPart2, "SystemMenuPageTwo", "", L::None, P::SystemMenu, {}, -1, false, false, 1, false},
    {window_ids::SystemMenuPart3, "SystemMenuPageThree", "", L::None, P::SystemMenu, {}, -1, false, false, 1, false},
};

std::array<WindowInfo, window_ids::SlotCount> BuildTable() {
    std::array<WindowInfo, window_ids::SlotCount> table{};
    for (const Row& r : kRows) {
        WindowInfo& w = table[static_cast<size_t>(r.id)];
        w.id = r.id;
        w.name = r.name;
        w.behaviour = r.behaviour;
        w.load = r.load;
        w.parent = r.parent;
        w.position = r.position;
        w.scale = r.scale;
        w.mode = r.mode;
        w.kept = r.kept;
        w.notice = r.notice;
        w.menuSound = r.menuSound;
        w.hidesIndicator = r.hidesIndicator;
    }
    return table;
}

const std::array<WindowInfo, window_ids::SlotCount>& Table() {
    static const auto table = BuildTable();
    return table;
}

// Command texts of the open notices: "ow" and the id; the same short text for all but 13, 38 and 79.
const std::vector<std::string>& Commands() {
    static const std::vector<std::string> commands = [] {
        std::vector<std::string> c(window_ids::SlotCount);
        for (int i = 0; i < window_ids::SlotCount; ++i) c[static_cast<size_t>(i)] = (i < 10 ? "ow0" : "ow") + std::to_string(i);
        c[79] = "mnt1";
        return c;
    }();
    return commands;
}

}  // namespace

const WindowInfo& Window(int id) {
    static const WindowInfo none{};
    if (id <= 0 || id >= window_ids::SlotCount) return none;
    return Table()[static_cast<size_t>(id)];
}

const WindowInfo* WindowByName(std::string_view name) {
    for (const WindowInfo& w : Table())
        if (w.id != 0 && w.name == name) return &w;
    return nullptr;
}

std::string_view NoticeCommand(int id) {
    if (id <= 0 || id >= window_ids::SlotCount) return {};
    return Commands()[static_cast<size_t>(id)];
}

std::string_view NoticeShortText(int id) {
    switch (id) {
        case 13: return "wia";
        case 38: return "act";
        case 79: return "mnt";
        default: return "win";
    }
}
