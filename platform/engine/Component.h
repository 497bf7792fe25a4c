#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MessageArg.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace engine {

class GameObject;
class MessageTable;
class Transform;
struct ClassInfo;

enum class SendMessageOptions { DontRequireReceiver, RequireReceiver };

// Something attached to a game object. The engine creates components through GameObject::AddComponent.
class Component : public Object {
public:
    ~Component() override;

    // The object this component is attached to; never null while the component is alive.
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;
    const ClassInfo& classInfo() const { return *class_; }
    // Destroyed, or to be destroyed at the end of this frame: this component, its object or an object
    // above it. What goes in a frame is not drawn in it.
    bool goingAway() const;

    template <class T>
    Ref<T> GetComponent() const;
    template <class T>
    std::vector<Ref<T>> GetComponents() const;
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    Ref<T> GetComponentInParent() const;
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;

    void SendMessage(std::string_view method, const MessageArg& arg = {},
                     SendMessageOptions options = SendMessageOptions::DontRequireReceiver) const;
    void SendMessageUpwards(std::string_view method, const MessageArg& arg = {},
                            SendMessageOptions options = SendMessageOptions::DontRequireReceiver) const;
    void BroadcastMessage(std::string_view method, const MessageArg& arg = {},
                          SendMessageOptions options = SendMessageOptions::DontRequireReceiver) const;

    // No named methods of its own.
    static void DescribeMessages(MessageTable&) {}

protected:
    Component();

private:
    friend class Engine;
    friend class GameObject;
    friend class MonoBehaviour;

    GameObject* gameObject_ = nullptr;
    const ClassInfo* class_ = nullptr;
    bool isScript_ = false;  // a MonoBehaviour
    bool destroyPending_ = false;
    bool destroying_ = false;
};

}  // namespace engine
