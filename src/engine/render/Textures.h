#pragma once
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/backend/Backend.h"

namespace engine {

// Textures by name: files under the asset folder, or pictures made in code.
class Textures {
  public:
    explicit Textures(Backend& backend) : backend_(backend) {}

    // A name ending in .png is loaded from the asset folder; other names must be registered.
    const TextureInfo& Get(const std::string& name);
    void Register(const std::string& name, const Image& image);
    // Made on first use, so pictures nobody draws cost nothing.
    void RegisterGenerator(const std::string& name, std::function<Image()> make);
    bool Has(const std::string& name) const;

  private:
    Backend& backend_;
    std::unordered_map<std::string, TextureInfo> loaded_;
    std::unordered_map<std::string, std::function<Image()>> generators_;
};

}  // namespace engine
