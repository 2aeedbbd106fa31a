#pragma once
// Names parameterised cases after how their parameter prints (its operator<< or PrintTo), so
// ctest lists the same readable names from build to build: "BtnEndless / BtnHard" becomes
// "BtnEndless_BtnHard".
#include <gtest/gtest.h>

#include <cctype>
#include <string>

struct PrintedCaseName {
    template <typename Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        std::string name;
        bool gap = false;
        for (const unsigned char c : ::testing::PrintToString(info.param)) {
            if (!std::isalnum(c)) {
                gap = true;
                continue;
            }
            if (gap && !name.empty()) name += '_';
            name += static_cast<char>(c);
            gap = false;
        }
        return name.empty() ? std::to_string(info.index) : name;
    }
};
