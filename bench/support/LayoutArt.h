#pragma once
// What a bench that builds windows from assets/layouts needs: a layout file's text and the art its
// layouts name (one shared atlas and the default font), so that building draws on real assets.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/layout/UILayout.h"

namespace benchsupport {

inline std::string Layout(const char* name) {
    std::ifstream in(std::string(CELLREALM_SOURCE_DIR) + "/assets/layouts/" + name + ".json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void UseArt() {
    static auto font = UIFont::CreateDefault(20);
    static auto atlas = std::make_shared<UIAtlas>();
    UILayoutRegistry::SetAtlasResolver([](std::string_view) { return atlas; });
    UILayoutRegistry::SetFontResolver([](std::string_view) { return font; });
}

}  // namespace benchsupport
