/*
 * Carries out scene lookups, component access and message delivery by method name. The finders
 * walk the engine's object list through ForEach in creation order, while creation, activation and
 * attaching are passed on to the Engine. A message name becomes an id first; the receiving objects
 * are then handed to SendToSelf, and ReportNoReceiver runs if none of them took it. A list of
 * callbacks per thread lets the results kept by FindObjectsOfType be emptied without knowing their
 * types.
 */
#include "platform/engine/GameObject.h"

#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Dispatch.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace engine {

namespace {

void ReportNoReceiver(std::string_view method, SendMessageOptions options, const GameObject& object) {
    if (options == SendMessageOptions::RequireReceiver)
        Debug::LogError("SendMessage " + std::string(method) + " has no receiver on '" + object.name() + "'!");
}

}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {}
GameObject::~GameObject() {
    // A component's destructor may still look for its neighbours: it finds none, instead of
    // walking a vector that is half destroyed.
    auto components = std::move(components_);
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    components_.clear();
    // Renews the version so that lists found earlier are rebuilt on the next look. The components
    // then go from the back, which leaves the Transform in slot 0 until last.
    Engine::StructureChanged();
    while (!components.empty()) components.pop_back();
}

Ref<GameObject> GameObject::Create(std::string name) { return Ref<GameObject>(Engine::Current().CreateObject(std::move(name))); }

// The version counter is shared by all engines, so the engine pointer is part of the stamp; a null
// one makes FindObjectsOfType search again each time.
GameObject::TreeStamp GameObject::CurrentTreeStamp() { return {Engine::TryCurrent(), Engine::StructureVersion()}; }

namespace {
// Plain function pointers hide the component type, so lists of different types fit in one vector.
struct FoundList {
    void (*forget)();
    std::size_t (*count)();
};
// One registry per thread, matching the thread_local lists it refers to.
std::vector<FoundList>& FoundLists() {
    thread_local std::vector<FoundList> lists;
    return lists;
}
}  // namespace

// Reached from a thread_local initialiser in FindObjectsOfType, hence once per type and thread; no
// check for duplicates is made.
void GameObject::KeepFoundList(void (*forget)(), std::size_t (*count)()) { FoundLists().push_back({forget, count}); }

// The entries stay registered. Each callback also resets its stamp, so the next search starts
// afresh.
void GameObject::ForgetFoundObjects() {
    for (const FoundList& list : FoundLists()) list.forget();
}

std::size_t GameObject::FoundObjectsKept() {
    std::size_t kept = 0;
    for (const FoundList& list : FoundLists()) kept += list.count();
    return kept;
}

void GameObject::ForEach(const std::function<bool(GameObject&)>& visitor) {
    Engine* e = Engine::TryCurrent();
    if (!e) return;
    // Index and size are read anew on each pass because a visitor may create objects, which are
    // appended and visited too. Destroyed objects leave null slots until compaction.
    for (size_t i = 0; i < e->objects_.size(); ++i) {
        GameObject* g = e->objects_[i].get();
        if (g && g->alive() && !visitor(*g)) return;
    }
}

Ref<GameObject> GameObject::Find(std::string_view nameOrPath) {
    Ref<GameObject> found;
    size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        ForEach([&](GameObject& g) {
            if (g.activeInHierarchy_ && g.name_ == nameOrPath) found = &g;
            return !found;
        });
        return found;
    }
    // "/UI Root/Panel" gives first = "UI Root" and below = "Panel", and the match must have no
    // parent. Without the leading slash, the first name may match an object at any depth.
    bool fromRoot = slash == 0;
    std::string_view rest = fromRoot ? nameOrPath.substr(1) : nameOrPath;
    slash = rest.find('/');
    std::string_view first = rest.substr(0, slash);
    std::string_view below = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    ForEach([&](GameObject& g) {
        if (g.name_ != first || (fromRoot && g.transform_->parent_)) return true;
        // With nothing below, as in "/Canvas" or "Canvas/", the matching object itself is the
        // result. If the path fails under one object, the walk goes on to the next of the same
        // name.
        Ref<Transform> t = below.empty() ? Ref<Transform>(g.transform_) : g.transform_->Find(below);
        if (t && t->gameObject()->activeInHierarchy_) found = t->gameObject();
        return !found;
    });
    return found;
}

Ref<GameObject> GameObject::FindWithTag(std::string_view tag) {
    Ref<GameObject> found;
    ForEach([&](GameObject& g) {
        if (g.activeInHierarchy_ && g.tag_ == tag) found = &g;
        return !found;
    });
    return found;
}

std::vector<Ref<GameObject>> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<Ref<GameObject>> found;
    ForEach([&](GameObject& g) {
        if (g.activeInHierarchy_ && g.tag_ == tag) found.emplace_back(&g);
        return true;
    });
    return found;
}

void GameObject::SetActive(bool active) {
    if (Engine* e = Engine::TryCurrent(); e && alive()) e->SetActive(*this, active);
}

std::vector<Component*> GameObject::components() const {
    std::vector<Component*> list;
    list.reserve(components_.size());
    for (const auto& c : components_)
        if (c && c->alive()) list.push_back(c.get());
    return list;
}

Component* GameObject::Attach(std::unique_ptr<Component> component, const ClassInfo& info) {
    // Must be set before the next line moves the component away.
    component->class_ = &info;
    return Engine::Current().Attach(*this, std::move(component));
}

bool GameObject::SendToSelf(int id, const MessageArg& arg) const {
    // By index: a receiver may add components (appended, not called this time) or destroy some.
    bool received = false;
    size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        // Slots are read afresh each time, since an added component may reallocate the vector and
        // a destroyed one may leave null.
        Component* c = components_[i].get();
        if (!c || !c->alive()) continue;
        if (const auto* entry = c->classInfo().messages.Find(id)) {
            received = true;
            detail::Deliver(*c, *entry, arg, "SendMessage");
        }
    }
    return received;
}

const GameObject* GameObject::ParentObject() const {
    return transform_->parentPointer() ? transform_->parentPointer()->gameObject() : nullptr;
}

// False means the visitor asked to stop, and it travels up through every level. A skipped inactive
// branch returns true, so its siblings are still visited.
bool GameObject::VisitTree(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const {
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!visit(*this)) return false;
    for (Transform* child : transform_->children())
        if (!child->gameObject()->VisitTree(includeInactive, visit)) return false;
    return true;
}

void GameObject::SendMessage(std::string_view method, const MessageArg& arg, SendMessageOptions options) const {
    int id = MessageTable::IdOf(method);
    // An unknown name (negative id), a destroyed object and an inactive one all count as having no
    // receiver.
    bool received = id >= 0 && alive() && activeInHierarchy_ && SendToSelf(id, arg);
    if (!received) ReportNoReceiver(method, options, *this);
}

void GameObject::SendMessageUpwards(std::string_view method, const MessageArg& arg, SendMessageOptions options) const {
    int id = MessageTable::IdOf(method);
    bool received = false;
    if (id >= 0) {
        std::vector<Ref<GameObject>> chain;
        // The chain is fixed before the first call, so a receiver that reparents or destroys
        // objects can't disturb the walk. Inactive objects are passed over below, yet their active
        // parents still receive.
        for (const GameObject* g = this; g; g = g->ParentObject()) chain.emplace_back(const_cast<GameObject*>(g));
        for (auto& ref : chain)
            if (GameObject* g = ref.get(); g && g->activeInHierarchy_) received |= g->SendToSelf(id, arg);
    }
    if (!received) ReportNoReceiver(method, options, *this);
}

void GameObject::BroadcastMessage(std::string_view method, const MessageArg& arg, SendMessageOptions options) const {
    int id = MessageTable::IdOf(method);
    bool received = false;
    if (id >= 0) {
        std::vector<Ref<GameObject>> targets;
        // Targets are gathered first for the same reason; activity is tested again at delivery
        // because an earlier receiver may have switched a later one off.
        VisitTree(false, [&targets](const GameObject& g) {
            targets.emplace_back(const_cast<GameObject*>(&g));
            return true;
        });
        for (auto& ref : targets)
            if (GameObject* g = ref.get(); g && g->activeInHierarchy_) received |= g->SendToSelf(id, arg);
    }
    if (!received) ReportNoReceiver(method, options, *this);
}

}  // namespace engine
