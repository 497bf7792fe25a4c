// Every window layout against its code: the contract check. The gallery of one PNG a window is the
// screen check's (tests/screencheck), which opens each window over the live map screen.
#include <cctype>
#include <cmath>
#include <functional>
#include <optional>

#include "platform/engine/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/backend/Texture.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/demo/PlaceholderArt.h"
#include "protocol/KeyedTable.h"
#include "tests/support/render/OffscreenCapture.h"
#include "tests/ui_manager/ManagerFixture.h"

namespace uitest {
namespace {

std::vector<std::filesystem::path> LayoutFiles() {
    std::vector<std::filesystem::path> files;
    for (auto& entry : std::filesystem::directory_iterator(LayoutFolder()))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Every layout builds (each behaviour finds the paths it states it needs), every window row has a
// layout, and a window whose behaviour is registered carries it.
TEST_F(ManagerTest, EveryLayoutBuildsAndEveryWindowHasOne) {
    auto files = LayoutFiles();
    ASSERT_GT(files.size(), 70u);
    for (const auto& path : files) {
        std::string error;
        auto layout = UILayout::Parse(ReadText(path), path.filename().string(), &error);
        ASSERT_TRUE(layout) << error;
        auto root = layout->Build(&error);
        ASSERT_TRUE(root) << error;
        EXPECT_EQ(root->name(), path.stem().string()) << "a layout's root is named after its file";
        engine::Object::Destroy(root);
    }
    for (int id = 1; id < window_ids::SlotCount; ++id) {
        const WindowInfo& info = Window(id);
        if (info.id == 0) continue;
        std::string name(id == 15 || id == 46 || id == 66 ? Window(4).name : info.name);
        auto path = LayoutFolder() / (name + ".json");
        ASSERT_TRUE(std::filesystem::exists(path)) << "window " << id << " has no layout " << name;
        if (info.behaviour.empty()) continue;
        const UILayoutBehaviourClass* type = UILayoutRegistry::FindBehaviour(info.behaviour);
        if (!type) continue;  // not built yet: the window opens as its layout
        auto root = UILayout::Parse(ReadText(path), name)->Build();
        bool found = false;
        for (auto* c : root->components()) found = found || std::type_index(typeid(*c)) == type->type();
        EXPECT_TRUE(found) << name << " lacks its behaviour " << info.behaviour;
        engine::Object::Destroy(root);
    }
    Step();
}

// A window opened over the map draws above the heads-up display: panel depth decides what draws on top,
// and the heads-up pieces keep below 10 while every window's own root panel (the windows of the table
// that open over the map, and those the game scene keeps beside them) takes 10 or more. A window root
// without a panel of its own would draw in the interface root's, under the whole display.
TEST_F(ManagerTest, EveryWindowOverTheMapDrawsAboveTheHeadsUpDisplay) {
    constexpr int kWindowBand = 10;
    auto rootDepth = [](const std::string& name) -> std::optional<int> {
        auto root = UILayout::Parse(ReadText(LayoutFolder() / (name + ".json")), name)->Build();
        if (!root) return std::nullopt;
        auto panel = root->GetComponent<UIPanel>();
        std::optional<int> depth = panel ? std::optional<int>(panel->depth()) : std::nullopt;
        engine::Object::Destroy(root);
        return depth;
    };
    std::vector<std::string> windows = {"StorageWindow", "ItemInfoPopup"};
    for (int id = 1; id < window_ids::SlotCount; ++id) {
        const WindowInfo& info = Window(id);
        const bool overTheMap = info.parent == WindowParent::WindowRoot || info.parent == WindowParent::UpperRoot ||
                                info.parent == WindowParent::Frame || info.parent == WindowParent::SystemMenu;
        // The server notice bar is a heads-up piece that windows cover.
        if (info.id != 0 && overTheMap && id != window_ids::SplitLabel) windows.emplace_back(id == 15 || id == 46 || id == 66 ? Window(4).name : info.name);
    }
    for (const std::string& name : windows) {
        const std::optional<int> depth = rootDepth(name);
        ASSERT_TRUE(depth) << name << " has no panel of its own at its root";
        EXPECT_GE(*depth, kWindowBand) << name;
    }
    for (const char* hud : {"HudOverlayPanel", "LittleMap", "PlayerBarPanel", "ShortcutBar", "TaskSidePanel", "StatusIconBar"}) {
        const std::optional<int> depth = rootDepth(hud);
        ASSERT_TRUE(depth) << hud;
        EXPECT_LT(*depth, kWindowBand) << hud;
    }
    Step();
}

// A widget's size scales its object, so a collider on that object is given in units of that size: one
// given in pixels there grows by the size again and takes presses all over the screen. No layout's
// collider reaches beyond 2000 pixels either way (the login view's backdrop is the kit's, not a layout's).
TEST_F(ManagerTest, NoLayoutColliderCoversMoreThanTheScreen) {
    for (const auto& path : LayoutFiles()) {
        auto root = UILayout::Parse(ReadText(path), path.filename().string())->Build();
        ASSERT_TRUE(root);
        const engine::Vector3 rootScale = root->transform()->lossyScale();
        std::function<void(engine::Transform&, const std::string&)> walk = [&](engine::Transform& t, const std::string& at) {
            if (auto box = t.gameObject()->GetComponent<engine::BoxCollider>()) {
                const engine::Vector3 scale = t.lossyScale();
                const float width = std::abs(box->size().x * scale.x / rootScale.x);
                const float height = std::abs(box->size().y * scale.y / rootScale.y);
                EXPECT_TRUE(width <= 2000 && height <= 2000) << path.filename().string() << " " << at << ": " << width << " x " << height;
            }
            for (engine::Transform* child : t.children()) walk(*child, at + "/" + child->gameObject()->name());
        };
        walk(*root->transform(), root->name());
        engine::Object::Destroy(root);
    }
    Step();
}

// For the same reason a widget given a size draws every widget below it that many times larger: a
// 22-pixel badge turns its 12-point count into a 264-point one. Parts that belong together sit side by
// side under a plain object instead. (A size of 1 x 1, a template's, scales nothing.)
TEST_F(ManagerTest, NoLayoutWidgetOfASizeCarriesWidgetsBelowIt) {
    for (const auto& path : LayoutFiles()) {
        auto root = UILayout::Parse(ReadText(path), path.filename().string())->Build();
        ASSERT_TRUE(root);
        std::function<bool(engine::Transform&)> drawsBelow = [&](engine::Transform& t) {
            for (engine::Transform* child : t.children())
                if (child->gameObject()->GetComponent<UIWidget>() || drawsBelow(*child)) return true;
            return false;
        };
        std::function<void(engine::Transform&, const std::string&)> walk = [&](engine::Transform& t, const std::string& at) {
            const engine::Vector3 scale = t.localScale();
            if (t.gameObject()->GetComponent<UIWidget>() && (scale.x != 1 || scale.y != 1)) {
                EXPECT_FALSE(drawsBelow(t)) << path.filename().string() << " " << at << " (" << scale.x << " x " << scale.y << ")";
            }
            for (engine::Transform* child : t.children()) walk(*child, at + "/" + child->gameObject()->name());
        };
        walk(*root->transform(), root->name());
        engine::Object::Destroy(root);
    }
    Step();
}

// A window's own name ("Entry Wait Window") is the developer's word for it, never a caption: a window
// that nothing fills shows its layout's texts as they stand, and the reconnect showed two such names
// printed over each other.
TEST_F(ManagerTest, NoLayoutShowsItsOwnNameAsAText) {
    auto lower = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    for (const auto& path : LayoutFiles()) {
        const std::string name = path.stem().string();
        std::string words;
        for (char c : name) {
            if (!words.empty() && std::isupper(static_cast<unsigned char>(c))) words += ' ';
            words += c;
        }
        auto root = UILayout::Parse(ReadText(path), path.filename().string())->Build();
        ASSERT_TRUE(root);
        for (const auto& label : root->GetComponentsInChildren<UILabel>(true)) {
            const std::string text = lower(label->text());
            EXPECT_TRUE(text != lower(words) && text != lower(name))
                << name << " " << label->gameObject()->name() << ": \"" << label->text() << "\"";
        }
        engine::Object::Destroy(root);
    }
    Step();
}

}  // namespace
}  // namespace uitest
