#pragma once
#include <cstdint>

// The special kind of an egg; the numbers are stored and must not change.
enum class EggStyle : int32_t {
    None = 0,
    Item_Mul_Points_X2 = 1,
    Item_Mul_Points_X3 = 2,
    Item_Mul_Points_X4 = 3,
    Item_Sight = 4,
    Item_Push = 5,
    Item_Bom = 6,
    Charater = 7,
};
