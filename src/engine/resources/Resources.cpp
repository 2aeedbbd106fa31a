/*
 * Holds two process-wide tables, one of templates by path and one of parsed JSON by asset name.
 * Instantiate looks up a template and runs its build function on a new object in the current
 * world. LoadJson reads, parses and caches a file, remembering failures as well as results.
 * Neither table is locked, so calls must not overlap between threads.
 */
#include "engine/resources/Resources.h"

#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/engine/Engine.h"
#include "engine/files/DurableFile.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Each template sits behind its own pointer, which keeps its address fixed as the table grows.
std::map<std::string, std::unique_ptr<Template>>& TemplateTable() {
    static std::map<std::string, std::unique_ptr<Template>> table;
    return table;
}

std::map<std::string, std::unique_ptr<nlohmann::json>>& DataCache() {
    static std::map<std::string, std::unique_ptr<nlohmann::json>> cache;
    return cache;
}

// The whole text of a data asset, or nothing after an error line that says why.
std::optional<std::string> ReadDataAssetText(const std::string& name, const std::string& path) {
    // Each failure gets its own message, and the last branch catches whatever errors are not
    // named.
    std::string text;
    const std::error_code error = ReadRegularFile(path, Resources::kMaxDataAssetBytes, text);
    if (!error) return text;
    if (error == std::errc::no_such_file_or_directory)
        LogError("[Resources] Missing data asset {} ({})", name, path);
    else if (error == FileReadError::NotRegularFile)
        LogError("[Resources] Data asset {} is not a regular file ({})", name, path);
    else if (error == FileReadError::TooLarge)
        LogError("[Resources] Data asset {} is larger than {} bytes ({})", name,
                 Resources::kMaxDataAssetBytes, path);
    else
        LogError("[Resources] Data asset {} could not be read ({})", name, path);
    return std::nullopt;
}

}  // namespace

Template& Resources::RegisterTemplate(const std::string& path,
                                      std::function<void(SceneObject&)> build) {
    // Registering a path again refills the existing template in place, so pointers already handed
    // out see the new build function. Its `active` flag is left as it was.
    auto& slot = TemplateTable()[path];
    if (!slot) slot = std::make_unique<Template>();
    slot->path = path;
    slot->build = std::move(build);
    return *slot;
}

Template* Resources::FindTemplate(const std::string& path) {
    auto found = TemplateTable().find(path);
    return found == TemplateTable().end() ? nullptr : found->second.get();
}

SceneObject* Resources::Instantiate(const Template& tpl, SceneObject* parent) {
    World& world = Engine::Current().GetWorld();
    // The object is named after the last part of the path: "ui/Button" gives "Button", and a path
    // without a slash is used whole.
    const auto slash = tpl.path.find_last_of('/');
    world.BeginBuild();
    SceneObject& object = world.CreateObject(
        slash == std::string::npos ? tpl.path : tpl.path.substr(slash + 1), parent);
    // Set before build runs, so components and children are added to an object already in the
    // template's starting state.
    object.SetActive(tpl.active);
    if (tpl.build) tpl.build(object);
    world.EndBuild();
    return &object;
}

SceneObject* Resources::Instantiate(const std::string& path, SceneObject* parent) {
    const Template* tpl = FindTemplate(path);
    return tpl ? Instantiate(*tpl, parent) : nullptr;
}

// The pointer belongs to the cache and stays valid until ClearDataCache.
const nlohmann::json* Resources::LoadJson(const std::string& name) {
    auto& cache = DataCache();
    // A cached null is returned too, so a missing or broken file is read and reported once, not on
    // every call.
    if (auto found = cache.find(name); found != cache.end()) return found->second.get();
    const std::string path = AssetPath("data/" + name + ".json");
    std::unique_ptr<nlohmann::json> data;
    if (const std::optional<std::string> text = ReadDataAssetText(name, path)) {
        // The false turns off parse exceptions; bad text comes back as a discarded value instead.
        auto parsed = nlohmann::json::parse(*text, nullptr, false);
        if (parsed.is_discarded())
            LogError("[Resources] Data asset {} is not valid JSON ({})", name, path);
        else
            data = std::make_unique<nlohmann::json>(std::move(parsed));
    }
    return cache.emplace(name, std::move(data)).first->second.get();
}

void Resources::ReportMalformed(const std::string& name, std::string_view owner,
                                std::string_view without, const char* why) {
    LogError("[{}] Data asset {} is malformed, {}: {}", owner, name, without, why);
}

// Destroys the cached values, so pointers from LoadJson must not be used afterwards. The next load
// reads the file again, even one that failed before.
void Resources::ClearDataCache() {
    DataCache().clear();
}

std::string Resources::AssetPath(const std::string& relative) {
    return Device().assetPath + "/" + relative;
}

}  // namespace engine
