#pragma once
// An asset that is a scene object, as an asset bundle's main asset can be (a sprite collection is a
// component on one). The object is inactive and outside the level's life: a level load keeps it, and it
// is destroyed when the last holder of the asset lets it go.
#include <string>

#include "platform/engine/Asset.h"
#include "platform/engine/Ref.h"

namespace engine {

class GameObject;

class SceneObjectAsset : public Asset {
public:
    // A new inactive object of that name, kept across level loads.
    explicit SceneObjectAsset(std::string name);
    ~SceneObjectAsset() override;

    // Null once the object is gone (the engine shut down, or someone destroyed it).
    const Ref<GameObject>& gameObject() const { return object_; }

private:
    Ref<GameObject> object_;
};

}  // namespace engine
