/*
 * Hands out shader objects by name and numbers property names. A Shader holds only its name;
 * passes and support are read from the shader library at each call. Both tables are process-wide,
 * only grow, and have no locking of their own.
 */
#include "platform/render/Shader.h"

#include <map>
#include <vector>

#include "platform/render/backend/Device.h"
#include "platform/render/backend/ShaderLibrary.h"

namespace engine {

namespace {
// The transparent std::less<> lets a string_view be looked up without building a string first.
std::map<std::string, std::shared_ptr<Shader>, std::less<>>& Shaders() {
    static std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
    return shaders;
}
}  // namespace

namespace {
// The two members mirror each other: a name's number is its index in names. The first name gets 0,
// the next 1, and entries are not removed, which keeps numbers stable.
struct PropertyIds {
    std::map<std::string, int, std::less<>> ids;
    std::vector<std::string> names;
};
PropertyIds& Ids() {
    static PropertyIds ids;
    return ids;
}
}  // namespace

int Shader::PropertyToID(std::string_view propertyName) {
    auto& ids = Ids();
    auto it = ids.ids.find(propertyName);
    if (it != ids.ids.end()) return it->second;
    const int id = static_cast<int>(ids.names.size());
    ids.names.emplace_back(propertyName);
    ids.ids.emplace(std::string(propertyName), id);
    return id;
}

// The reference points into the vector, so copy the string if it must outlast the adding of
// another name.
const std::string& Shader::PropertyName(int id) {
    static const std::string none;
    auto& ids = Ids();
    return id >= 0 && id < static_cast<int>(ids.names.size()) ? ids.names[static_cast<std::size_t>(id)] : none;
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    // The library is asked first, so an unknown name leaves no entry behind and can be found once
    // it has been registered.
    if (!render::ShaderLibrary::Instance().Find(name)) return nullptr;
    auto& shaders = Shaders();
    auto it = shaders.find(name);
    if (it != shaders.end()) return it->second;
    auto shader = std::make_shared<Shader>(std::string(name));
    shaders.emplace(std::string(name), shader);
    return shader;
}

std::shared_ptr<Shader> Shader::Register(const render::ShaderDesc& desc) {
    // Must come before Find, which returns null for a name the library lacks. Registering a known
    // name again returns the same Shader object.
    render::ShaderLibrary::Instance().Register(desc);
    return Find(desc.name);
}

// Looked up on each use, so a shader registered again takes effect for existing materials.
const render::ShaderDesc* Shader::desc() const { return render::ShaderLibrary::Instance().Find(name_); }

int Shader::passCount() const {
    const auto* d = desc();
    return d ? static_cast<int>(d->passes.size()) : 0;
}

bool Shader::isSupported() const {
    const auto* d = desc();
    render::Device* device = render::CurrentDevice();
    return d && device && device->IsShaderSupported(*d);
}

}  // namespace engine
