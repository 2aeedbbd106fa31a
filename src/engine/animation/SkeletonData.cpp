/*
 * Turns a skeleton's JSON into a shared, read-only SkeletonData. Load resolves the asset name to a
 * path, answers from the cache if it can, and otherwise reads the text and hands the JSON to
 * Parse. Parse reads bones first, because parts and animations store bone indices looked up by
 * name. The helpers report a fault by throwing, and Parse turns that into a log line and null, so
 * a half-built skeleton is not returned or cached.
 */
#include "engine/animation/SkeletonData.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/files/DurableFile.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

using nlohmann::json;

// Faults in an asset; caught once at the top so the whole asset is refused.
struct BadAsset : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Being noreturn, it can end a function such as ParseCurve that has no value left to return.
template <typename... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... args) {
    throw BadAsset(fmt::format(format, std::forward<Args>(args)...));
}

// The fallback covers a missing key only; a string or null under the key makes get throw, which
// refuses the asset.
float Number(const json& object, const char* key, float fallback) {
    return object.contains(key) ? object.at(key).get<float>() : fallback;
}

Vec2 Pair(const json& object, const char* key, Vec2 fallback) {
    if (!object.contains(key)) return fallback;
    const json& value = object.at(key);
    if (!value.is_array() || value.size() != 2) Fail("{} must be a pair of numbers", key);
    return {value[0].get<float>(), value[1].get<float>()};
}

Color ParseColor(const json& object, const char* key, Color fallback) {
    if (!object.contains(key)) return fallback;
    const std::string text = object.at(key).get<std::string>();
    const bool alpha = text.size() == 9;
    // Fixing the length first leaves six or eight digits for stoul, so the number fits in 32 bits.
    if (text.empty() || text[0] != '#' || (text.size() != 7 && !alpha))
        Fail("{} is not a #rrggbb colour: {}", key, text);
    size_t used = 0;
    const unsigned long hex = std::stoul(text.substr(1), &used, 16);
    // stoul stops quietly at the first character that is not a hex digit: "#12345g" uses 5 of its
    // 6 characters and is refused here.
    if (used != text.size() - 1) Fail("{} is not a #rrggbb colour: {}", key, text);
    if (!alpha) return Color::Rgb(static_cast<uint32_t>(hex));
    // The last two digits are alpha: "#ff800080" gives colour ff8000 and alpha 128 / 255, about
    // 0.5.
    return Color::Rgb(static_cast<uint32_t>(hex >> 8), (hex & 0xff) / 255.0f);
}

// Swaps a bone's name for its index, which stays right because bones are only appended while
// parsing. `user` says in the error who asked for the bone.
int BoneIndex(const SkeletonData& data, const std::string& bone, const std::string& user) {
    const int index = data.FindBone(bone);
    if (index < 0) Fail("{} names unknown bone {}", user, bone);
    return index;
}

void ParseBones(const json& list, SkeletonData& data) {
    for (const json& item : list) {
        BoneData bone;
        bone.name = item.at("name").get<std::string>();
        // FindBone returns the first match, so a second bone of the same name could never be
        // reached by parts or timelines.
        if (data.FindBone(bone.name) >= 0) Fail("bone {} is defined twice", bone.name);
        if (item.contains("parent")) {
            // Parents come first, which also rules out cycles.
            bone.parent =
                BoneIndex(data, item.at("parent").get<std::string>(), "bone " + bone.name);
        }
        bone.position = {Number(item, "x", 0), Number(item, "y", 0)};
        bone.rotation = Number(item, "rotation", 0);
        bone.scale = {Number(item, "scaleX", 1), Number(item, "scaleY", 1)};
        // Added only after its parent was looked up, so a bone that names itself as parent is
        // refused as unknown.
        data.bones.push_back(std::move(bone));
    }
    if (data.bones.empty()) Fail("it has no bones");
}

// Triangles become polygons here, so ParsePoints needs the shape's name as well to tell the two
// apart.
PartShape ParseShape(const std::string& shape, const std::string& part) {
    static const std::unordered_map<std::string, PartShape> kShapes = {
        {"ellipse", PartShape::Ellipse},
        {"roundrect", PartShape::RoundedRect},
        {"triangle", PartShape::Polygon},
        {"polygon", PartShape::Polygon},
    };
    auto found = kShapes.find(shape);
    if (found == kShapes.end()) Fail("part {} has unknown shape {}", part, shape);
    return found->second;
}

std::vector<Vec2> ParsePoints(const json& item, const std::string& shape, const std::string& part) {
    if (!item.contains("points")) {
        // Bottom left, top middle, bottom right, as fractions of the size: a part of 2 by 4 gets
        // (0, 0), (1, 4) and (2, 0). A triangle with its own points skips this.
        if (shape == "triangle") return {{0, 0}, {0.5f, 1}, {1, 0}};
        Fail("polygon part {} has no points", part);
    }
    std::vector<Vec2> points;
    // A point with fewer than two numbers throws from at() and refuses the asset; further numbers
    // are ignored.
    for (const json& p : item.at("points"))
        points.push_back({p.at(0).get<float>(), p.at(1).get<float>()});
    if (points.size() < 3) Fail("polygon part {} needs at least three points", part);
    return points;
}

// Appends one part, keeping the asset's order, which is the draw order. Its bone must already be
// in `data`.
void ParsePart(const json& item, SkeletonData& data) {
    PartData part;
    part.name = item.at("name").get<std::string>();
    for (const PartData& known : data.parts)
        if (known.name == part.name) Fail("part {} is defined twice", part.name);
    part.bone = BoneIndex(data, item.at("bone").get<std::string>(), "part " + part.name);
    part.size = Pair(item, "size", {1, 1});
    part.offset = {Number(item, "x", 0), Number(item, "y", 0)};
    part.rotation = Number(item, "rotation", 0);
    part.color = ParseColor(item, "color", Color::White());
    // A texture takes precedence: shape, outline, radius and shade keys beside it are not read,
    // while colour, read above, still applies.
    if (item.contains("texture")) {
        part.shape = PartShape::Texture;
        part.texture = item.at("texture").get<std::string>();
    } else {
        const std::string shape = item.value("shape", std::string("ellipse"));
        part.shape = ParseShape(shape, part.name);
        if (part.shape == PartShape::Polygon) part.points = ParsePoints(item, shape, part.name);
        part.outlineColor = ParseColor(item, "outline", Color::Black());
        part.outlineWidth = Number(item, "outlineWidth", 0);
        // Without a radius the corners take a quarter of the shorter side: 0.25 for a part of 2 by
        // 1.
        part.cornerRadius = Number(item, "radius", std::min(part.size.x, part.size.y) * 0.25f);
        part.shade = Clamp(Number(item, "shade", 0), 0, 1);
    }
    // Checked for pictures and generated shapes alike; one side of zero is enough to refuse the
    // part.
    if (part.size.x <= 0 || part.size.y <= 0) Fail("part {} has no size", part.name);
    data.parts.push_back(std::move(part));
}

Curve ParseCurve(const std::string& curve) {
    if (curve == "linear") return Curve::Linear;
    if (curve == "smooth") return Curve::Smooth;
    if (curve == "step") return Curve::Step;
    Fail("unknown curve {}", curve);
}

// Keys are arrays: [time, value] for rotations, [time, x, y] otherwise, each optionally
// followed by a curve name.
std::vector<Keyframe> ParseKeys(const json& list, size_t values, Curve fallback) {
    std::vector<Keyframe> keys;
    for (const json& item : list) {
        // `values` is 1 for rotations and 2 otherwise, so this also keeps the reads of item[1] and
        // item[2] below within the array.
        if (!item.is_array() || item.size() < values + 1)
            Fail("a key needs a time and {} value(s)", values);
        Keyframe key;
        key.time = item[0].get<float>();
        if (key.time < 0) Fail("a key has a negative time");
        key.value = {item[1].get<float>(), values > 1 ? item[2].get<float>() : 0};
        // The curve sits right after the values: in [0.5, 90, "smooth"], with one value, that is
        // item[2]. Without it the key takes the animation's own curve.
        key.curve =
            item.size() > values + 1 ? ParseCurve(item[values + 1].get<std::string>()) : fallback;
        keys.push_back(key);
    }
    // Keys may be written in any order. Sorting puts the latest at the back, where LastKeyTime
    // looks for it, and being stable keeps keys of equal time as written.
    std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    return keys;
}

float LastKeyTime(const std::vector<Keyframe>& keys) {
    return keys.empty() ? 0 : keys.back().time;
}

// Builds one animation against the finished bone list. `end` gathers the latest time of any key or
// event and then serves as default and lower limit for the duration.
AnimationData ParseAnimation(const std::string& name, const json& item, const SkeletonData& data) {
    AnimationData animation;
    animation.name = name;
    const Curve fallback = ParseCurve(item.value("curve", std::string("linear")));
    float end = 0;
    if (item.contains("bones")) {
        for (const auto& [bone, channels] : item.at("bones").items()) {
            BoneTimeline timeline;
            timeline.bone = BoneIndex(data, bone, "animation " + name);
            if (channels.contains("translate"))
                timeline.translate = ParseKeys(channels.at("translate"), 2, fallback);
            if (channels.contains("rotate"))
                timeline.rotate = ParseKeys(channels.at("rotate"), 1, fallback);
            if (channels.contains("scale"))
                timeline.scale = ParseKeys(channels.at("scale"), 2, fallback);
            end = std::max({end, LastKeyTime(timeline.translate), LastKeyTime(timeline.rotate),
                            LastKeyTime(timeline.scale)});
            animation.bones.push_back(std::move(timeline));
        }
    }
    if (item.contains("events")) {
        for (const json& e : item.at("events")) {
            EventData event{e.at("time").get<float>(), e.at("name").get<std::string>()};
            if (event.time < 0) Fail("event {} of {} has a negative time", event.name, name);
            end = std::max(end, event.time);
            animation.events.push_back(std::move(event));
        }
    }
    std::stable_sort(animation.events.begin(), animation.events.end(),
                     [](auto& a, auto& b) { return a.time < b.time; });
    // With a last key at 0.8, a missing duration becomes 0.8, a duration of 1 leaves 0.2 seconds
    // after that key, and 0.5 is refused. Without keys or events the default is 0.
    animation.duration = Number(item, "duration", end);
    if (animation.duration < end) Fail("animation {} is shorter than its keys", name);
    return animation;
}

// "hero" becomes "anim/hero.json", while a name that already ends in .json is passed on as it is.
std::string ResolvePath(const std::string& asset) {
    return Resources::AssetPath(asset.ends_with(".json") ? asset : "anim/" + asset + ".json");
}

// Keyed by resolved path, so "hero" and "anim/hero.json" share one skeleton. The static is created
// on first use, whatever the order in which other globals start.
std::unordered_map<std::string, std::shared_ptr<const SkeletonData>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> cache;
    return cache;
}

}  // namespace

// The pointer leads into this skeleton's own map, so the caller must keep the skeleton alive while
// using it.
const AnimationData* SkeletonData::FindAnimation(const std::string& animation) const {
    auto found = animations.find(animation);
    return found == animations.end() ? nullptr : &found->second;
}

// A linear search in list order. While ParseBones runs it sees just the bones added so far, which
// is what forces parents to come first.
int SkeletonData::FindBone(const std::string& bone) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == bone) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const SkeletonData> SkeletonData::Parse(const json& source,
                                                        const std::string& name) {
    auto data = std::make_shared<SkeletonData>();
    data->name = name;
    try {
        if (!source.is_object()) Fail("it is not an object");
        data->pixelsPerUnit = Number(source, "pixelsPerUnit", data->pixelsPerUnit);
        if (data->pixelsPerUnit <= 0) Fail("pixelsPerUnit must be positive");
        // A negative mix counts as no fade instead of refusing the asset.
        data->defaultMix = std::max(0.0f, Number(source, "mix", 0));
        // at() throws when "bones" is missing, so that is refused like any other fault.
        ParseBones(source.at("bones"), *data);
        if (source.contains("parts"))
            for (const auto& part : source.at("parts")) ParsePart(part, *data);
        if (source.contains("animations"))
            for (const auto& [key, item] : source.at("animations").items())
                data->animations.emplace(key, ParseAnimation(key, item, *data));
    } catch (const std::exception& e) {
        // Besides BadAsset this handles the JSON library's errors for missing keys or wrong types,
        // and stoul's for a colour without digits.
        LogError("[Skeleton] {} is not a usable skeleton: {}", name, e.what());
        return nullptr;
    }
    return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& asset) {
    const std::string path = ResolvePath(asset);
    if (auto found = Cache().find(path); found != Cache().end()) return found->second;
    std::string text;
    if (const std::error_code error = ReadRegularFile(path, Resources::kMaxDataAssetBytes, text)) {
        if (error == std::errc::no_such_file_or_directory)
            LogError("[Skeleton] Missing skeleton {} ({})", asset, path);
        else
            LogError("[Skeleton] Skeleton {} cannot be read ({}): {}", asset, path,
                     error.message());
        return nullptr;
    }
    // The false turns exceptions off, so malformed text comes back as a discarded value to test
    // for.
    const auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        LogError("[Skeleton] Skeleton {} is not valid JSON ({})", asset, path);
        return nullptr;
    }
    auto data = Parse(parsed, asset);
    // Failures stay out of the cache, so a corrected file is picked up by the next Load. Parse has
    // already logged the reason.
    if (data) Cache().emplace(path, data);
    return data;
}

// Skeletons still held elsewhere live on through their shared pointers; a later Load reads the
// file again and makes a separate object.
void SkeletonData::ClearCache() {
    Cache().clear();
}

}  // namespace engine
