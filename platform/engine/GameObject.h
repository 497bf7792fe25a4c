#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/ClassInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace engine {

class Prefab;
class Transform;

// An object of the scene: a name, an active flag, a layer, a tag, a Transform and components.
class GameObject final : public Object {
public:
    ~GameObject() override;

    // A new active root object in the scene, with a Transform.
    static Ref<GameObject> Create(std::string name = "New Game Object");
    // An active object by name, or by path from a root when the text holds '/' ("UI Root/Panel").
    static Ref<GameObject> Find(std::string_view nameOrPath);
    static Ref<GameObject> FindWithTag(std::string_view tag);
    static std::vector<Ref<GameObject>> FindGameObjectsWithTag(std::string_view tag);
    // The first component of type T on an active object (derived types included).
    template <class T>
    static Ref<T> FindObjectOfType();
    template <class T>
    static std::vector<Ref<T>> FindObjectsOfType();
    // Visits every live object of the scene in creation order; the visitor returns false to stop.
    static void ForEach(const std::function<bool(GameObject&)>& visitor);
    // The current engine and the version of its object tree.
    struct TreeStamp {
        const void* engine = nullptr;
        std::uint64_t version = 0;
        bool operator==(const TreeStamp&) const = default;
    };
    static TreeStamp CurrentTreeStamp();
    // Empties what FindObjectsOfType keeps on this thread (references to the last scene's components and
    // their room): for a scene torn down, after which nothing it found is of use.
    static void ForgetFoundObjects();
    // How FindObjectsOfType<T> hands this thread's list to the two above.
    static void KeepFoundList(void (*forget)(), std::size_t (*count)());
    // Counted on this thread: the references FindObjectsOfType keeps.
    static std::size_t FoundObjectsKept();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    Transform* transform() const { return transform_; }

    // Adds a component; Awake and OnEnable run inside this call when the object is active.
    template <class T>
    Ref<T> AddComponent() {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        static_assert(!std::is_same_v<T, Transform>, "every object has exactly one Transform");
        return Ref<T>(static_cast<T*>(Attach(std::make_unique<T>(), ClassInfo::Of<T>())));
    }
    template <class T>
    Ref<T> GetComponent() const {
        for (const auto& c : components_)
            if (c)
                if (T* t = dynamic_cast<T*>(c.get())) return Ref<T>(t);
        return {};
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> found;
        for (const auto& c : components_)
            if (c)
                if (T* t = dynamic_cast<T*>(c.get())) found.emplace_back(t);
        return found;
    }
    // This object's first, then its children's depth first; inactive objects only when asked.
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        Ref<T> found;
        VisitTree(includeInactive, [&found](const GameObject& g) {
            found = g.GetComponent<T>();
            return !found;
        });
        return found;
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<Ref<T>> found;
        VisitTree(includeInactive, [&found](const GameObject& g) {
            for (auto& r : g.GetComponents<T>()) found.push_back(r);
            return true;
        });
        return found;
    }
    // This object's first, then each parent's.
    template <class T>
    Ref<T> GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->ParentObject())
            if (auto found = g->GetComponent<T>()) return found;
        return {};
    }
    // Components in order, the Transform first. Destroy leaves a component in place (and GetComponent
    // finds it) until the end of the frame.
    // A destroyed component leaves no entry.
    std::vector<Component*> components() const;

    // Calls the named method on every component of this object that has it, at once.
    void SendMessage(std::string_view method, const MessageArg& arg = {},
                     SendMessageOptions options = SendMessageOptions::DontRequireReceiver) const;
    // The same on this object, then on each parent in turn.
    void SendMessageUpwards(std::string_view method, const MessageArg& arg = {},
                            SendMessageOptions options = SendMessageOptions::DontRequireReceiver) const;
    // The same on this object and every active descendant.
    void BroadcastMessage(std::string_view method, const MessageArg& arg = {},
                          SendMessageOptions options = SendMessageOptions::DontRequireReceiver) const;

    // The prefab this object was built from, when it is the root of a prefab instance.
    const std::shared_ptr<const Prefab>& prefab() const { return prefab_; }
    bool keptOnLoad() const { return dontDestroyOnLoad_; }
    // Destroy was called and the end of the frame has not come yet.
    bool destroyPending() const { return destroyPending_; }

private:
    friend class Engine;
    friend class Object;
    friend class Transform;
    friend class Component;

    explicit GameObject(std::string name);
    Component* Attach(std::unique_ptr<Component> component, const ClassInfo& info);
    const GameObject* ParentObject() const;
    bool SendToSelf(int id, const MessageArg& arg) const;
    // Visits this object and its descendants depth first while visit returns true.
    bool VisitTree(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool dontDestroyOnLoad_ = false;
    bool destroyPending_ = false;
    bool destroying_ = false;
    bool activating_ = false;  // its OnEnable/OnDisable messages are running
    bool compactComponents_ = false;
    size_t slot_ = 0;  // index in the engine's object list
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;  // [0] is the Transform
    std::shared_ptr<const Prefab> prefab_;
};

template <class T>
Ref<T> GameObject::FindObjectOfType() {
    Ref<T> found;
    ForEach([&found](GameObject& g) {
        if (!g.activeInHierarchy()) return true;
        found = g.GetComponent<T>();
        return !found;
    });
    return found;
}

template <class T>
std::vector<Ref<T>> GameObject::FindObjectsOfType() {
    // Some look every frame, over every component of the scene: what was found stands until the
    // object tree changes (objects made, destroyed, moved, activated; components added or destroyed).
    thread_local TreeStamp stamp;
    thread_local std::vector<Ref<T>> found;
    thread_local const bool listed = (KeepFoundList([] { std::vector<Ref<T>>().swap(found), stamp = {}; },
                                                    [] { return found.size(); }),
                                      true);
    (void)listed;
    if (const TreeStamp now = CurrentTreeStamp(); now != stamp || !now.engine) {
        stamp = now;
        found.clear();
        ForEach([](GameObject& g) {
            if (g.activeInHierarchy())
                for (auto& r : g.GetComponents<T>()) found.push_back(r);
            return true;
        });
    }
    return found;
}

// Component's shortcuts to its object.
template <class T>
Ref<T> Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<Ref<T>> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
Ref<T> Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
Ref<T> Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<Ref<T>> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
