/*
 * Creates, destroys and clones scene objects. The Instantiate overloads that take a prefab by
 * reference differ in the adjustment they hand to Build, which runs the prefab's factory, names
 * the result and applies that adjustment before the new tree wakes. Those taking a pointer or Ref
 * check it for null and forward. Destruction is passed on to the engine, and the anchor shared
 * with the Refs tells them when an object is gone.
 */
#include "platform/engine/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace engine {

namespace {

int g_nextInstanceId = 1;

// Builds the prefab's tree under a construction scope; adjust runs before Awake, inside the scope.
template <class Adjust>
Ref<GameObject> Build(const Prefab& prefab, Adjust&& adjust) {
    Ref<GameObject> root;
    ConstructionScope scope;
    // Taken before the factory runs, so that a failure removes just what this build made,
    // including objects not yet attached to the root.
    size_t firstNew = Engine::Current().CreatedObjectMark();
    try {
        if (prefab.factory()) root = prefab.factory()();
    } catch (...) {
        Debug::LogException("Instantiate of '" + prefab.name() + "'", std::current_exception());
        // a half-built tree would stay in the scene with nobody holding it
        Engine::Current().DestroyCreatedSince(firstNew);
        // Sends a throwing factory down the same path as a missing one: the caller gets a null
        // Ref, and the error below is logged as well as the exception.
        root.reset();
    }
    if (GameObject* g = root.get()) {
        g->SetName(g->name() + "(Clone)");
        adjust(*g);
    } else {
        Debug::LogError("the prefab '" + prefab.name() + "' built no object");
    }
    return root;
}

}  // namespace

void ThrowMissingReference(const char* typeName) {
    int status = 0;
    // The demangled name is allocated with malloc, hence std::free as the deleter. If demangling
    // fails, the raw type name goes into the message.
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(typeName, nullptr, nullptr, &status), std::free);
    throw MissingReferenceError(std::string("the object of type ") + (status == 0 && plain ? plain.get() : typeName) +
                                " is missing or has been destroyed, but it is still accessed");
}

Object::Object() : anchor_(std::make_shared<detail::Anchor>()), instanceId_(g_nextInstanceId++) {}

Object::~Object() { anchor_->alive = false; }

void Object::Destroy(Object* object, float delaySeconds) {
    if (Engine* e = Engine::TryCurrent()) e->QueueDestroy(object, delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
    if (Engine* e = Engine::TryCurrent()) e->DestroyNow(object);
}

// A component stands for its game object, and the flag is set on the root of that object's tree.
void Object::DontDestroyOnLoad(Object* object) {
    if (!object || !object->alive()) return;
    GameObject* g = dynamic_cast<GameObject*>(object);
    if (!g)
        if (auto* c = dynamic_cast<Component*>(object)) g = c->gameObject();
    if (!g) return;
    g->transform()->root()->gameObject()->dontDestroyOnLoad_ = true;
}

Ref<GameObject> Object::Instantiate(const Prefab& prefab) {
    // A prefab not owned by a shared_ptr gives null here: the object is still built, but with
    // prefab_ null it cannot be cloned later.
    auto self = std::dynamic_pointer_cast<const Prefab>(prefab.weak_from_this().lock());
    return Build(prefab, [&self](GameObject& g) { g.prefab_ = self; });
}

Ref<GameObject> Object::Instantiate(const std::shared_ptr<Prefab>& prefab) {
    if (!prefab) {
        Debug::LogError("Instantiate of a missing prefab");
        return {};
    }
    return Instantiate(*prefab);
}

Ref<GameObject> Object::Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation) {
    auto self = std::dynamic_pointer_cast<const Prefab>(prefab.weak_from_this().lock());
    return Build(prefab, [&](GameObject& g) {
        g.prefab_ = self;
        g.transform()->SetPosition(position);
        g.transform()->SetRotation(rotation);
    });
}

Ref<GameObject> Object::Instantiate(const Prefab& prefab, Transform* parent) {
    auto self = std::dynamic_pointer_cast<const Prefab>(prefab.weak_from_this().lock());
    return Build(prefab, [&](GameObject& g) {
        g.prefab_ = self;
        if (parent) g.transform()->SetParent(parent, false);
    });
}

Ref<GameObject> Object::Instantiate(const GameObject& original) {
    if (!original.alive() || !original.prefab_) {
        Debug::LogError("Instantiate: '" + original.name() + "' was not built from a prefab and cannot be cloned");
        return {};
    }
    // Holds the prefab for the whole build, and gives it to the clone so that the clone can itself
    // be cloned.
    auto prefab = original.prefab_;
    return Build(*prefab, [&](GameObject& g) {
        g.prefab_ = prefab;
        // Replaces the name Build derived from the prefab: a clone of "Crate(Clone)" becomes
        // "Crate(Clone)(Clone)".
        g.SetName(original.name() + "(Clone)");
        g.SetLayer(original.layer());
        g.SetTag(original.tag());
        g.transform()->SetPosition(original.transform()->position());
        g.transform()->SetRotation(original.transform()->rotation());
        g.transform()->SetLocalScale(original.transform()->localScale());
        // Still inside the construction scope, so a clone of an inactive object is inactive before
        // Awake is due and gets it at its first activation.
        g.SetActive(original.activeSelf());
    });
}

Ref<GameObject> Object::Instantiate(const Ref<GameObject>& original) {
    if (!original) {
        Debug::LogError("Instantiate of a missing object");
        return {};
    }
    return Instantiate(*original);
}

}  // namespace engine
