/*
 * Checks how assets are found by path, shared while in use and turned into live objects. Prefabs
 * are registered as factories that build a tree when instantiated, texts come from registration or
 * from files under the data folder, and further kinds supply their own loader. Load hands out
 * shared pointers from a cache, and UnloadUnusedAssets drops the entries that nobody else holds.
 * Instantiation runs the factory and then applies name, parent or placement, while failures give
 * an empty result and a log entry.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "tests/support/engine/EngineFixture.h"

namespace engine::testing {
namespace {

// An asset kind another library would add (a texture, say), under a base of its own.
class Image : public Asset {
public:
    using Asset::Asset;
};
// Stands two levels below Asset, so one loaded object can be requested by its exact kind, by its
// base kind or with no kind at all.
class Picture : public Image {
public:
    explicit Picture(std::string name) : Image(std::move(name)) {}
};

// Carries one reference into its own tree and one plain value, which shows what a factory rebuilds
// and what a clone takes over.
class Label : public MonoBehaviour {
public:
    Ref<Transform> icon;  // wired by the prefab
    std::string text;
};

class ResourcesTest : public EngineTest {
protected:
    // The stream does not create folders, so the parents are made first. The relative path is
    // joined as given, which lets a test place a file beside the Resources folder by starting with
    // "..".
    void WriteResource(const std::string& relative, const std::string& content) {
        auto file = std::filesystem::path(Application::dataPath()) / "Resources" / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << content;
    }
};

TEST_F(ResourcesTest, PrefabsAreFactoriesUnderTheirPath) {
    Resources::RegisterPrefab("Prefabs/Label", [] {
        auto root = GameObject::Create("Label");
        auto icon = GameObject::Create("Icon");
        icon->transform()->SetParent(root->transform());
        root->AddComponent<Label>()->icon = icon->transform();
        return root;
    });
    auto prefab = Resources::Load<Prefab>("Prefabs/Label");
    ASSERT_TRUE(prefab);
    EXPECT_EQ(prefab->name(), "Label");
    EXPECT_FALSE(Resources::Load<TextAsset>("Prefabs/Label"));  // the path holds a prefab, not a text
    EXPECT_EQ(Resources::Load("Prefabs/Label"), prefab);

    auto a = Object::Instantiate(prefab);
    auto b = Object::Instantiate(*prefab, Vector3{3, 4, 0}, Quaternion::Euler(0, 0, 90));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // The icon must belong to this instance's own tree; a reference shared between instances would
    // have another parent.
    EXPECT_EQ(a->GetComponent<Label>()->icon->parent(), a->transform());
    EXPECT_EQ(b->transform()->position(), (Vector3{3, 4, 0}));

    auto parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    auto c = Object::Instantiate(*prefab, parent->transform());
    EXPECT_EQ(c->transform()->parent(), parent->transform());
    // The prefab's root sits at the origin, and with a parent given that placement is taken as
    // local, so the instance appears at the parent's (10, 0, 0).
    EXPECT_EQ(c->transform()->position(), (Vector3{10, 0, 0}));
}

// Cloning a live object runs its prefab's factory again, then copies name, layer and placement
// from the original. Component fields are not copied, so the text is "from prefab" and not
// "changed". Each instantiation appends "(Clone)" to the name, hence twice for a clone of an
// instance.
TEST_F(ResourcesTest, LiveObjectsBuiltFromAPrefabCanBeCloned) {
    Resources::RegisterPrefab("Prefabs/Label", [] {
        auto root = GameObject::Create("Label");
        root->AddComponent<Label>()->text = "from prefab";
        return root;
    });
    auto original = Object::Instantiate(Resources::Load<Prefab>("Prefabs/Label"));
    original->SetLayer(5);
    original->transform()->SetPosition({1, 2, 3});
    original->GetComponent<Label>()->text = "changed";
    auto clone = Object::Instantiate(*original);
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->name(), "Label(Clone)(Clone)");
    EXPECT_EQ(clone->layer(), 5);
    EXPECT_EQ(clone->transform()->position(), (Vector3{1, 2, 3}));
    EXPECT_EQ(clone->GetComponent<Label>()->text, "from prefab");

    // An object created directly has no factory to run again, so cloning it is refused with an
    // error.
    auto plain = GameObject::Create("plain");
    EXPECT_FALSE(Object::Instantiate(*plain));
    EXPECT_TRUE(log.Contains("cannot be cloned", Debug::Level::Error));
}

TEST_F(ResourcesTest, TextsComeFromRegistrationOrTheResourcesFolder) {
    Resources::RegisterText("Config/servers", "one,two");
    EXPECT_EQ(Resources::Load<TextAsset>("Config/servers")->text(), "one,two");
    // The file carries the extension .txt, but the path given to Load leaves it out; the asset's
    // name is the last part of that path.
    WriteResource("Data/list.txt", "from disk");
    auto text = Resources::Load<TextAsset>("Data/list");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "from disk");
    EXPECT_EQ(text->name(), "list");
    EXPECT_FALSE(Resources::Load("Data/missing"));
}

TEST_F(ResourcesTest, PathsThatLeaveTheResourcesFolderAreRefused) {
    // The outside file really exists, so a refused load below cannot be confused with a missing
    // file.
    WriteResource("../outside.txt", "secret");
    WriteResource("inside.txt", "ok");
    const char* bad[] = {"../outside", "/etc/passwd", "a//b", "./inside", "a\\b", "", "a/../../outside"};
    for (const char* path : bad) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(Resources::Load<TextAsset>(path));
    }
    // Loading a valid path from the same folder shows that the refusals above come from the form
    // of the paths.
    EXPECT_TRUE(Resources::Load<TextAsset>("inside"));
}

TEST_F(ResourcesTest, OtherLibrariesRegisterAssetKindsAndUnusedOnesAreUnloaded) {
    int loads = 0;
    // The return type is spelled out because the two branches return different types. The loader
    // captures a local counter by reference, so it must not be called once this test has ended.
    Resources::RegisterKind<Picture>("picture", [&loads](std::string_view path) -> std::shared_ptr<Picture> {
        // Searching backwards from position 0 matches only at the start, making this a prefix
        // test. "Pictures/" has 9 characters, which is the offset cut off below, so "Pictures/sky"
        // yields the name "sky".
        if (path.rfind("Pictures/", 0) != 0) return nullptr;
        ++loads;
        return std::make_shared<Picture>(std::string(path.substr(9)));
    });
    auto held = Resources::Load<Picture>("Pictures/sky");
    ASSERT_TRUE(held);
    EXPECT_EQ(held->name(), "sky");
    EXPECT_EQ(Resources::Load<Picture>("Pictures/sky"), held);  // cached
    EXPECT_EQ(Resources::Load<Image>("Pictures/sky"), held);    // as its base kind
    EXPECT_FALSE(Resources::Load<TextAsset>("Pictures/sky"));
    EXPECT_TRUE(Resources::Load("Pictures/sea"));               // untyped asks every kind
    EXPECT_FALSE(Resources::Load<Picture>("Other/sky"));
    // Only "sky" and "sea" were built: repeated requests came from the cache, and "Other/sky" was
    // turned down before the counter rose.
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(Resources::loadedCount(), 2);

    EXPECT_EQ(Resources::UnloadUnusedAssets(), 1);  // "sea" is held by nobody
    EXPECT_EQ(Resources::Load<Picture>("Pictures/sky"), held);
    // From here on the cache holds the last reference to "sky", so the next unload removes it and
    // the load after that must build it anew, raising the count to 3.
    held.reset();
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 1);
    EXPECT_EQ(Resources::loadedCount(), 0);
    Resources::Load<Picture>("Pictures/sky");
    EXPECT_EQ(loads, 3);
}

TEST_F(ResourcesTest, FailingFactoryIsLoggedAndBuildsNothing) {
    // The explicit return type is needed because the body only throws; it would otherwise be
    // deduced as void.
    Resources::RegisterPrefab("Prefabs/Broken", []() -> Ref<GameObject> {
        auto root = GameObject::Create("Half");
        GameObject::Create("Part")->transform()->SetParent(root->transform());
        throw std::runtime_error("bad prefab");
    });
    EXPECT_FALSE(Object::Instantiate(Resources::Load<Prefab>("Prefabs/Broken")));
    EXPECT_EQ(engine.objectCount(), 0u);  // the half-built tree is gone
    EXPECT_TRUE(log.Contains("bad prefab", Debug::Level::Error));
    EXPECT_FALSE(Object::Instantiate(std::shared_ptr<Prefab>()));
}

}  // namespace
}  // namespace engine::testing
