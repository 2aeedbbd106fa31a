#pragma once
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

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

    // Pictures a coming screen needs, made one a frame (MakeNextPrepared) before it asks for
    // them, so its first frame does not stall making them all.
    void Prepare(const std::vector<std::string>& names);
    // Makes the first prepared picture not made yet; false when none is left to make.
    bool MakeNextPrepared();

  private:
    Backend& backend_;
    std::unordered_map<std::string, TextureInfo> loaded_;
    std::unordered_map<std::string, std::function<Image()>> generators_;
    std::deque<std::string> prepared_;
};

}  // namespace engine
