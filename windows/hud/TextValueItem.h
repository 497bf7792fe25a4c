#pragma once
// Holds a text and a number for its prefab; the label shows the text.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UILabel;

class TextValueItem : public engine::MonoBehaviour {
public:
    static void RegisterLayout();

    void Set(std::string text, int32_t value);

    std::string Text;
    engine::Ref<UILabel> Label;
    int32_t Value = 0;
    std::vector<engine::Ref<engine::GameObject>> Entries;  // kept for the prefab
};
