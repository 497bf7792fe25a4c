#pragma once

#include <functional>
#include <string>

#include "platform/engine/Asset.h"
#include "platform/engine/Ref.h"

namespace engine {

class GameObject;

// A registered factory that builds an object tree with its components and their references wired.
// While it runs, Awake and OnEnable wait; Instantiate sends them once the whole tree stands, so Awake
// sees the fields the factory set.
class Prefab : public Asset {
public:
    using Factory = std::function<Ref<GameObject>()>;

    Prefab(std::string name, Factory factory) : Asset(std::move(name)), factory_(std::move(factory)) {}
    const Factory& factory() const { return factory_; }

private:
    Factory factory_;
};

}  // namespace engine
