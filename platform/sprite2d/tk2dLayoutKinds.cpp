/*
 * Teaches the layout registry to build a sprite from properties and to copy one sprite's state
 * onto another.
 */
#include "platform/sprite2d/tk2dLayoutKinds.h"

#include <memory>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/sprite2d/tk2dSprite.h"
#include "platform/sprite2d/tk2dSpriteCollection.h"
#include "platform/ui/layout/UILayout.h"

void RegisterSprite2dLayoutKinds(tk2dCollectionResolver resolver) {
    // The widget builder holds the resolver through this shared pointer, so copies of the lambda
    // use the same one.
    auto shared = std::make_shared<tk2dCollectionResolver>(std::move(resolver));
    UILayoutRegistry::AddWidgetKind("2d sprite", [shared](engine::GameObject& g, UILayoutProps& p) {
        auto sprite = g.AddComponent<tk2dSprite>();
        const std::string name = p.Text("collection");
        if (!name.empty()) {
            // With no resolver given, a named collection ends in the warning below.
            tk2dSpriteCollection* collection = *shared ? (*shared)(name) : nullptr;
            if (!collection) engine::Debug::LogWarning("layout: no sprite collection \"" + name + "\" for '" + g.name() + "'");
            if (collection) sprite->SetCollection(collection);
        }
        // Runs after the collection is set, since names are looked up in it; without a collection
        // the name is passed over with no failure.
        if (p.Has("sprite")) {
            const std::string spriteName = p.Text("sprite");
            if (sprite->Collection() && !sprite->SetSpriteByName(spriteName))
                p.Fail("the collection has no sprite \"" + spriteName + "\"");
        }
        // Applied after the name, so a valid id wins and a refused one leaves the name's sprite.
        if (p.Has("id")) sprite->SetSpriteById(p.Int("id", 0));
        sprite->SetColor(p.Colour("color", sprite->color()));
        sprite->SetScale(p.Vec3("scale", {1, 1, 1}));
    });
    UILayoutRegistry::AddCopier<tk2dSprite>([](tk2dSprite& c, const tk2dSprite& o, const UILayoutCopy&) {
        if (o.Collection()) c.SetSprite(o.Collection(), o.spriteId());
        c.SetColor(o.color());
        c.SetScale(o.scale());
    });
}
