/*
 * Ties a scene object to the lifetime of an asset: the constructor creates it inactive, and the
 * destructor destroys it unless it is already gone.
 */
#include "platform/engine/SceneObjectAsset.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace engine {

SceneObjectAsset::SceneObjectAsset(std::string name) : Asset(name) {
    if (!Engine::TryCurrent()) return;  // no scene to hold it
    // The base class took a copy of name.
    object_ = GameObject::Create(std::move(name));
    if (!object_) return;
    object_->SetActive(false);
    Object::DontDestroyOnLoad(object_.get());
}

SceneObjectAsset::~SceneObjectAsset() {
    if (object_) Object::Destroy(object_.get());
}

}  // namespace engine
