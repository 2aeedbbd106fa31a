#pragma once
// Fixed facts about this build that the notice server is told, and the pages it links to.
#include <cstdint>

struct Config {
    static constexpr const char* PLATFORM = "ANDROID";
    static constexpr const char* GAMEID = "0";
    static constexpr int32_t VERSION = 101;
    static constexpr int32_t DAY_RW_END = 0;
    static constexpr int32_t DEL_DAY = 0;
    // The privacy-policy page the policy popup opens.
    static constexpr const char* LINK_POLICY = "https://eggsling.example.org/privacy-policy";
};
