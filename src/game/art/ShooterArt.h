#pragma once
// The slingshot's moving parts drawn in code: the aim dots, the stretched rope and the hook
// that cradles the loaded egg. Registered by name like the other placeholder pictures.
#include "engine/render/DrawList.h"

namespace engine {
class Textures;
}

namespace art {

inline constexpr const char* kAimDot = "art/placeholder/aim_dot";
inline constexpr const char* kRope = "art/placeholder/rope";
inline constexpr const char* kHook = "art/placeholder/hook";

// A bright dot with a dark rim, so it reads over the sky and over eggs of any colour.
engine::Image AimDotPicture();
// A twisted rubber cord running top to bottom; stretched along its length.
engine::Image RopePicture();
// The leather lip of the pouch with a brass ring, drawn in front of the egg's lower half.
engine::Image HookPicture();

// Registers the three pictures once; later calls leave them as they are.
void RegisterShooterArt(engine::Textures& textures);

}  // namespace art
