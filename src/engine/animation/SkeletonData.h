#pragma once
// A skeleton, the parts drawn on its bones and its animations, as read from an asset.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {

struct BoneData {
    std::string name;
    int parent = -1;  // index into SkeletonData::bones; always before this bone
    Vec2 position;
    float rotation = 0;  // degrees, counter-clockwise
    Vec2 scale{1, 1};
};

enum class PartShape { Texture, Ellipse, RoundedRect, Polygon };

// Something drawn on a bone: a picture file or a shape generated in code.
struct PartData {
    std::string name;
    int bone = 0;
    PartShape shape = PartShape::Ellipse;
    std::string texture;  // PartShape::Texture only
    Vec2 size{1, 1};
    Vec2 offset;  // centre of the part in its bone's space
    float rotation = 0;
    // Generated shapes.
    Color color;
    Color outlineColor = Color::Black();
    float outlineWidth = 0;    // skeleton units, drawn inside the shape's edge
    float cornerRadius = 0;    // rounded rectangles
    std::vector<Vec2> points;  // polygons: fractions of `size`, from its bottom-left corner
    float shade = 0;           // 0..1: lighter at the top, darker at the bottom
};

enum class Curve { Linear, Smooth, Step };

// One key of a channel; the curve shapes the way to the next key.
struct Keyframe {
    float time = 0;
    Vec2 value;  // rotation keys use x only
    Curve curve = Curve::Linear;
};

// Keys are offsets from the rest pose: positions and rotations add, scales multiply.
struct BoneTimeline {
    int bone = 0;
    std::vector<Keyframe> translate;
    std::vector<Keyframe> rotate;
    std::vector<Keyframe> scale;
};

struct EventData {
    float time = 0;
    std::string name;
};

struct AnimationData {
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<EventData> events;  // by time
};

class SkeletonData {
  public:
    std::string name;
    std::vector<BoneData> bones;
    std::vector<PartData> parts;  // in draw order, back to front
    std::map<std::string, AnimationData> animations;
    float pixelsPerUnit = 160;  // resolution of generated shapes
    float defaultMix = 0;       // seconds a new animation fades in over the one it replaces

    const AnimationData* FindAnimation(const std::string& animation) const;
    int FindBone(const std::string& bone) const;

    // Null, with an error line naming `name` and the fault, when the data does not describe a
    // whole skeleton.
    static std::shared_ptr<const SkeletonData> Parse(const nlohmann::json& json,
                                                     const std::string& name);
    // By name from the asset folder's anim/<name>.json, or by a path relative to the asset
    // folder that ends in .json. Read once and shared; a failed load is tried again next time.
    static std::shared_ptr<const SkeletonData> Load(const std::string& asset);
    static void ClearCache();
};

}  // namespace engine
