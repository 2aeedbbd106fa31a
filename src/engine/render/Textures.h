#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/Backend.h"

namespace engine {

// What a name was last found to be, kept by one who asks for the same name frame after frame.
struct TextureLookup {
    std::string name;
    TextureId id = kNoTexture;
    uint64_t version = 0;
};

// Textures by name: files under the asset folder, or pictures made in code.
class Textures {
  public:
    explicit Textures(Backend& backend) : backend_(backend) {}

    // A name ending in .png is loaded from the asset folder; other names must be registered.
    const TextureInfo& Get(const std::string& name);
    // The id of `name`, through `last`: asked for again, with nothing registered since, a name is
    // not looked up again.
    TextureId Id(const std::string& name, TextureLookup& last);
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
    // Moves on whenever a name may come to stand for another texture.
    uint64_t version_ = 1;
};

}  // namespace engine
