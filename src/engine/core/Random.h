#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The game's one source of random numbers, seedable so runs can be repeated.
class Random {
  public:
    static void Seed(uint32_t seed) { Engine().seed(seed); }
    // min inclusive, max exclusive; max <= min gives min.
    static int Range(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max - 1)(Engine());
    }
    // Both ends inclusive.
    static float Range(float min, float max) {
        if (max <= min) return min;
        return std::uniform_real_distribution<float>(min, max)(Engine());
    }
    static float Value() { return Range(0.0f, 1.0f); }

  private:
    static std::mt19937& Engine() {
        static std::mt19937 engine{std::random_device{}()};
        return engine;
    }
};

}  // namespace engine
