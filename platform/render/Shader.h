#pragma once
// A named GLSL program set (one or more passes). Shader::Find looks among the built-in programs and
// those that effects register; one Shader object exists per name.
#include <memory>
#include <string>
#include <string_view>

namespace render {
struct ShaderDesc;
}

namespace engine {

class Shader {
public:
    // The shader of that name, or null when none is registered.
    static std::shared_ptr<Shader> Find(std::string_view name);
    // Registers (or replaces) a shader and returns it.
    static std::shared_ptr<Shader> Register(const render::ShaderDesc& desc);

    // A number for a property name, the same for the same name for the life of the process.
    static int PropertyToID(std::string_view propertyName);
    // The name of a number from PropertyToID (empty for any other number).
    static const std::string& PropertyName(int id);

    const std::string& name() const { return name_; }
    int passCount() const;
    // True when every pass builds on the current device (false without a device).
    bool isSupported() const;
    const render::ShaderDesc* desc() const;

    explicit Shader(std::string name) : name_(std::move(name)) {}

private:
    std::string name_;
};

}  // namespace engine
