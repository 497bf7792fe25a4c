#pragma once
// Textures as a Resources asset kind: Resources::Load<Texture2D>("Icons/Sword") reads
// Resources/Icons/Sword.png (or .jpg) under the data folder. Call once per engine, after creating it.
namespace engine {

void RegisterTextureAssets();

}  // namespace engine
