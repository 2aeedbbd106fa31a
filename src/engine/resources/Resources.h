#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class SceneObject;
class World;

// A template is a factory: it fills a fresh object with components and children.
struct Template {
    std::string path;
    bool active = true;  // the state copies are made in
    std::function<void(SceneObject&)> build;
};

class Resources {
  public:
    // Templates live for the life of the process, so pools can key on their address.
    static Template& RegisterTemplate(const std::string& path,
                                      std::function<void(SceneObject&)> build);
    static Template* FindTemplate(const std::string& path);

    // A copy under `parent` (none: the scene root) at the template's own local values.
    static SceneObject* Instantiate(const Template& tpl, SceneObject* parent = nullptr);
    // Null when nothing is registered at `path`; the caller decides what to report.
    static SceneObject* Instantiate(const std::string& path, SceneObject* parent = nullptr);

    // Data assets are small tables; a file larger than this is not one.
    static constexpr std::uintmax_t kMaxDataAssetBytes = 4 * 1024 * 1024;

    // A JSON data asset by name (assets/data/<name>.json), read once and kept; null with an
    // error line when it is missing, not a regular file, too large or not JSON.
    static const nlohmann::json* LoadJson(const std::string& name);
    // A data asset read into a T by `parse`, which throws on a shape it does not expect. Missing,
    // not JSON, or rejected: an empty T and one error line; a rejection is told under `owner`'s
    // tag with what the game goes without ("[owner] Data asset name is malformed, without: why").
    template <typename T, typename Parse>
    static T LoadDataAsset(const std::string& name, std::string_view owner,
                           std::string_view without, Parse&& parse);
    // Forgets cached data assets (tests that write their own).
    static void ClearDataCache();
    static std::string AssetPath(const std::string& relative);

  private:
    static void ReportMalformed(const std::string& name, std::string_view owner,
                                std::string_view without, const char* why);
};

template <typename T, typename Parse>
T Resources::LoadDataAsset(const std::string& name, std::string_view owner,
                           std::string_view without, Parse&& parse) {
    // LoadJson has already said why when it gives nothing.
    const nlohmann::json* data = LoadJson(name);
    if (!data) return T{};
    try {
        return std::forward<Parse>(parse)(*data);
    } catch (const std::exception& error) {
        ReportMalformed(name, owner, without, error.what());
        return T{};
    }
}

}  // namespace engine
