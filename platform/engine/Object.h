#pragma once

#include <memory>
#include <string>

namespace engine {

class GameObject;
class Prefab;
class Transform;
struct Quaternion;
struct Vector3;
template <class T>
class Ref;

namespace detail {
// Shared between a scene object and every Ref to it; cleared when the object is destroyed.
struct Anchor {
    bool alive = true;
};
}  // namespace detail

// Base of everything that lives in the scene (game objects and components). The engine owns every
// Object; code holds Ref<T> handles, which test as null once the object is destroyed.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int GetInstanceID() const { return instanceId_; }
    // False once destroyed (at the end of the frame that asked for it, or at once for DestroyImmediate).
    bool alive() const { return anchor_->alive; }
    const std::shared_ptr<detail::Anchor>& anchor() const { return anchor_; }

    // Destroys the object (with its children and components) or one component at the end of this frame,
    // or after delay seconds of scaled time. Destroying twice, or a null pointer, is harmless.
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    template <class T>
    static void Destroy(const Ref<T>& object, float delaySeconds = 0.0f) {
        Destroy(static_cast<Object*>(object.get()), delaySeconds);
    }
    // Destroys now: OnDisable and OnDestroy run inside this call; the memory is released at the end of
    // the frame, so a component may destroy its own object this way from inside its own message.
    static void DestroyImmediate(Object* object);
    template <class T>
    static void DestroyImmediate(const Ref<T>& object) {
        DestroyImmediate(static_cast<Object*>(object.get()));
    }
    // Keeps the object's root (and everything below it) across LoadLevel.
    static void DontDestroyOnLoad(Object* object);
    template <class T>
    static void DontDestroyOnLoad(const Ref<T>& object) {
        DontDestroyOnLoad(static_cast<Object*>(object.get()));
    }

    // Builds a new object tree from a prefab; Awake and OnEnable run inside this call.
    static Ref<GameObject> Instantiate(const Prefab& prefab);
    static Ref<GameObject> Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation);
    static Ref<GameObject> Instantiate(const Prefab& prefab, Transform* parent);
    static Ref<GameObject> Instantiate(const std::shared_ptr<Prefab>& prefab);
    // Clones a live object that was built from a prefab: the prefab is built again, and the clone (a root)
    // takes the original's name, active flag, layer, tag, world position and rotation and local scale.
    // Component state set at run time is not copied. Other objects cannot be cloned (logged, null).
    static Ref<GameObject> Instantiate(const GameObject& original);
    static Ref<GameObject> Instantiate(const Ref<GameObject>& original);

protected:
    Object();

private:
    friend class Engine;
    void MarkDestroyed() { anchor_->alive = false; }

    std::shared_ptr<detail::Anchor> anchor_;
    int instanceId_;
};

}  // namespace engine
