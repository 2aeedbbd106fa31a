#pragma once
// Pictures of the popups drawn in code: rounded boxes with a border and a soft vertical
// gradient, and a round close button. Each is registered with the running renderer on first use.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace PopupArt {

struct BoxLook {
    const char* key;  // names the look in the texture name
    engine::Color top;
    engine::Color bottom;
    engine::Color border;
    float radius;       // canvas units
    float borderWidth;  // canvas units
};

inline constexpr BoxLook kBody{"body",
                               engine::Color::Rgb(0xfff6e0),
                               engine::Color::Rgb(0xf3dcae),
                               engine::Color::Rgb(0x6b3f1d),
                               56,
                               10};
inline constexpr BoxLook kTitleBar{"title",
                                   engine::Color::Rgb(0xf7a23a),
                                   engine::Color::Rgb(0xd96a17),
                                   engine::Color::Rgb(0x6b3310),
                                   44,
                                   8};
inline constexpr BoxLook kGreenButton{"green",
                                      engine::Color::Rgb(0x7fd35b),
                                      engine::Color::Rgb(0x3f9a2c),
                                      engine::Color::Rgb(0x245a18),
                                      40,
                                      8};
inline constexpr BoxLook kYellowButton{"yellow",
                                       engine::Color::Rgb(0xffd34f),
                                       engine::Color::Rgb(0xe09a12),
                                       engine::Color::Rgb(0x7a4a08),
                                       40,
                                       8};
inline constexpr BoxLook kRedButton{"red",
                                    engine::Color::Rgb(0xff7a5c),
                                    engine::Color::Rgb(0xd2362a),
                                    engine::Color::Rgb(0x6e1610),
                                    40,
                                    8};

inline constexpr BoxLook kGreyButton{"grey",
                                     engine::Color::Rgb(0xb9b3aa),
                                     engine::Color::Rgb(0x857d73),
                                     engine::Color::Rgb(0x4a443d),
                                     40,
                                     8};
// A card inside a popup body: a list entry or a row.
inline constexpr BoxLook kCard{"card",
                               engine::Color::Rgb(0xfffdf6),
                               engine::Color::Rgb(0xf7e7c4),
                               engine::Color::Rgb(0xb58a55),
                               36,
                               6};

inline constexpr float kCloseButtonSize = 120;  // canvas units

// Registers `draw` under `name` with the running renderer, once; returns the name.
std::string Registered(const std::string& name, std::function<engine::Image()> draw);
// The texture name of a box of that look drawn for `size` canvas units.
std::string Box(const BoxLook& look, engine::Vec2 size);
// A round red button with a white cross.
std::string CloseButton();
// The golden burst of rays a newly won piece is shown on.
std::string PieceGlow();

}  // namespace PopupArt
