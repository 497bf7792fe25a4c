#pragma once
// A panel that glides 600 units to the right when it starts and hands one shared reference to its
// three child components.
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace engine {
class Transform;
}

class SlideInPanel : public engine::MonoBehaviour {
public:
    static constexpr float SlideDistance = 600;
    static constexpr float SlideSeconds = 0.3f;
    // The message each child hears with the shared reference.
    static constexpr std::string_view ShareMessage = "SetSharedReference";

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<engine::GameObject> SharedReference;
    std::vector<engine::Ref<engine::GameObject>> Children;  // three

protected:
    void Start() override;

private:
    engine::Ref<engine::Transform> cached_;
};
