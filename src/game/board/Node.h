#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

// A grid cell: column X from the left, row Y counted upwards from the first row spawned.
// (-1, -1) stands for no cell.
struct Node {
    int32_t X = 0;
    int32_t Y = 0;

    constexpr Node() = default;
    constexpr Node(int32_t x, int32_t y) : X(x), Y(y) {}

    constexpr bool operator==(const Node& other) const = default;
    constexpr Node operator-(const Node& other) const { return {X - other.X, Y - other.Y}; }

    static constexpr Node NoCell() { return {-1, -1}; }
};

template <>
struct std::hash<Node> {
    size_t operator()(const Node& n) const noexcept {
        return std::hash<uint64_t>{}((static_cast<uint64_t>(static_cast<uint32_t>(n.X)) << 32) |
                                     static_cast<uint32_t>(n.Y));
    }
};
