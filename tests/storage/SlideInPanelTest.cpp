// The slide-in panel's glide and shared reference, and the resource texture widget's bounded retries.
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UITexture.h"
#include "tests/storage/StorageFixture.h"
#include "windows/storage/ResourceTextureWidget.h"
#include "windows/storage/SlideInPanel.h"

namespace storagetest {
namespace {

// Receives what the panel shares: its message table routes SlideInPanel::ShareMessage to Take,
// which keeps the object where the test can compare it.
class Holder : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> shared;
    void Take(engine::Ref<engine::GameObject> object) { shared = std::move(object); }
    static void DescribeMessages(engine::MessageTable& table) {
        MonoBehaviour::DescribeMessages(table);
        table.Add(SlideInPanel::ShareMessage, &Holder::Take);
    }
};

TEST_F(StorageTest, TheSlideInPanelGlidesSixHundredToTheRightAndSharesItsReference) {
    auto object = engine::GameObject::Create("Slide");
    // The glide adds 600 to x, so -100 ends at 500; y stays 20 and z goes from -280 to 0.
    object->transform()->SetLocalPosition({-100, 20, -280});
    auto shared = engine::GameObject::Create("Shared");
    auto child = engine::GameObject::Create("Child");
    auto holder = child->AddComponent<Holder>();
    auto panel = object->AddComponent<SlideInPanel>();
    panel->SharedReference = shared;
    // Two of the three entries are empty, so sharing has to get past children that are not set.
    panel->Children = {child, {}, {}};
    Step(0.01);
    EXPECT_EQ(holder->shared, shared);
    // Four frames of 0.05 s leave the panel short of 500, and four more must bring it exactly
    // there, so the glide has to end within about 0.4 s.
    Frames(4, 0.05);
    EXPECT_LT(object->transform()->localPosition().x, 500);
    Frames(4, 0.05);
    EXPECT_EQ(object->transform()->localPosition(), engine::Vector3(500, 20, 0));
}

TEST_F(StorageTest, AMissingPictureIsTriedTenTimesMoreThenLeftEmpty) {
    auto object = engine::GameObject::Create("Picture");
    auto texture = object->AddComponent<UITexture>();
    auto widget = object->AddComponent<ResourceTextureWidget>();
    widget->Path = "Textures/not_there";
    Step();
    Frames(5, 0.2);
    // The counter is 0 again after giving up, so it must be seen above 0 first; otherwise a widget
    // that never tried would pass the checks below.
    EXPECT_GT(widget->ApplyAttempts, 0) << "still trying";
    Frames(40, 0.1);
    EXPECT_EQ(widget->ApplyAttempts, 0) << "gave up after ten";
    // Two more seconds show that the counter stays at 0 and no new round of tries begins.
    Frames(10, 0.2);
    EXPECT_EQ(widget->ApplyAttempts, 0) << "and tries no more";
    EXPECT_FALSE(texture->mainTexture());
    widget->Clear();  // never loaded: nothing changes
    EXPECT_FALSE(texture->mainTexture());

    // The counterpart: a registered picture is there after one step, and Clear() takes it off the
    // UITexture again.
    engine::Resources::Register("Textures/there", engine::Texture2D::Create(4, 4));
    auto shown = engine::GameObject::Create("Shown");
    auto shownTexture = shown->AddComponent<UITexture>();
    shown->AddComponent<ResourceTextureWidget>()->Path = "Textures/there";
    Step();
    EXPECT_TRUE(shownTexture->mainTexture());
    shown->GetComponent<ResourceTextureWidget>()->Clear();
    EXPECT_FALSE(shownTexture->mainTexture());
}

}  // namespace
}  // namespace storagetest
