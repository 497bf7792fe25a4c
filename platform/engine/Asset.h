#pragma once

#include <memory>
#include <string>

namespace engine {

// A loaded asset (prefab, text, and the kinds other libraries register: textures, fonts, atlases, audio
// clips). Assets are shared: whoever holds one keeps it loaded; UnloadUnusedAssets drops the rest.
class Asset : public std::enable_shared_from_this<Asset> {
public:
    Asset() = default;
    explicit Asset(std::string name) : name_(std::move(name)) {}
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;
    virtual ~Asset() = default;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

private:
    std::string name_;
};

// Text (or bytes) loaded as an asset.
class TextAsset : public Asset {
public:
    TextAsset(std::string name, std::string text) : Asset(std::move(name)), text_(std::move(text)) {}
    const std::string& text() const { return text_; }
    const std::string& bytes() const { return text_; }

private:
    std::string text_;
};

}  // namespace engine
