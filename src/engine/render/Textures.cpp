#include "engine/render/Textures.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"

namespace engine {

const TextureInfo& Textures::Get(const std::string& name) {
    auto found = loaded_.find(name);
    if (found != loaded_.end()) return found->second;
    TextureInfo info;
    if (auto gen = generators_.find(name); gen != generators_.end()) {
        info = backend_.CreateTexture(gen->second());
    } else if (name.ends_with(".png")) {
        info = backend_.LoadTexture(Device().assetPath + "/" + name);
    } else {
        LogWarning("[Render] Unknown texture {}", name);
    }
    return loaded_.emplace(name, info).first->second;
}

void Textures::Register(const std::string& name, const Image& image) {
    // A name registered again (a text redrawn) gives its old texture back first.
    if (auto old = loaded_.find(name); old != loaded_.end())
        backend_.DestroyTexture(old->second.id);
    loaded_[name] = backend_.CreateTexture(image);
}

void Textures::RegisterGenerator(const std::string& name, std::function<Image()> make) {
    generators_[name] = std::move(make);
    loaded_.erase(name);
}

bool Textures::Has(const std::string& name) const {
    return loaded_.contains(name) || generators_.contains(name);
}

}  // namespace engine
