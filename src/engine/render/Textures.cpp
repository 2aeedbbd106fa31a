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

TextureId Textures::Id(const std::string& name, TextureLookup& last) {
    // The version is read after Get, which may make a picture whose maker registers others.
    if (last.version != version_ || last.name != name) last = {name, Get(name).id, version_};
    return last.id;
}

void Textures::Register(const std::string& name, const Image& image) {
    // A name registered again (a text redrawn) gives its old texture back first.
    if (auto old = loaded_.find(name); old != loaded_.end())
        backend_.DestroyTexture(old->second.id);
    loaded_[name] = backend_.CreateTexture(image);
    ++version_;
}

void Textures::RegisterGenerator(const std::string& name, std::function<Image()> make) {
    generators_[name] = std::move(make);
    loaded_.erase(name);
    ++version_;
}

bool Textures::Has(const std::string& name) const {
    return loaded_.contains(name) || generators_.contains(name);
}

void Textures::Prepare(const std::vector<std::string>& names) {
    prepared_.insert(prepared_.end(), names.begin(), names.end());
}

bool Textures::MakeNextPrepared() {
    while (!prepared_.empty()) {
        const std::string name = std::move(prepared_.front());
        prepared_.pop_front();
        // Only pictures made in code: a file is loaded quickly enough when it is first drawn.
        if (loaded_.contains(name) || !generators_.contains(name)) continue;
        Get(name);
        return true;
    }
    return false;
}

}  // namespace engine
