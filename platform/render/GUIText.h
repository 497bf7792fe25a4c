#pragma once
// A text shown over the screen, kept for the code that colours it through its material. Text drawing
// itself belongs to the interface kit's labels.
#include <memory>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"

namespace engine {

class Material;

class GUIText : public Behaviour {
public:
    std::string text;
    Color color = Color::white();
    // Created on first use, like a renderer's own material.
    std::shared_ptr<Material> material();
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

private:
    std::shared_ptr<Material> material_;
};

}  // namespace engine
