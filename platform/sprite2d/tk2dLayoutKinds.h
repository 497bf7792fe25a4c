#pragma once
// The 2D sprite kit's parts as layout kinds: "2d sprite" (collection by name, sprite by name or id,
// colour, scale). Collections come from image bundles at run time, so a layout names them and the
// resolver given here finds them; a sprite whose collection is not there yet builds without one.
#include <functional>
#include <string_view>

class tk2dSpriteCollection;

using tk2dCollectionResolver = std::function<tk2dSpriteCollection*(std::string_view name)>;

// Registers the kinds (and their copies for cloning); call once at start.
void RegisterSprite2dLayoutKinds(tk2dCollectionResolver resolver = nullptr);
