/*
 * Constructing the object redirects the global asset path to a fresh temporary folder with a data
 * subfolder and drops cached assets. Destroying it restores the path, drops the cache again and
 * deletes the folder, so whatever Write lays out lasts only as long as the object.
 */
#pragma once
// Points the data assets at a scratch folder for one test, then puts everything back.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/device/Device.h"
#include "engine/resources/Resources.h"

namespace data_test {

class ScratchDataAssets {
  public:
    ScratchDataAssets() : saved_(engine::Device().assetPath) {
        std::string pattern =
            (std::filesystem::path(::testing::TempDir()) / "eggsling-data-XXXXXX").string();
        // mkdtemp replaces the trailing X characters in place, so pattern names the real folder
        // only after this call.
        EXPECT_NE(mkdtemp(pattern.data()), nullptr) << pattern;
        root_ = pattern;
        std::filesystem::create_directories(root_ / "data");
        engine::Device().assetPath = root_.string();
        engine::Resources::ClearDataCache();
    }
    ~ScratchDataAssets() {
        engine::Device().assetPath = saved_;
        // Cleared on the way out too, so an asset read from this folder cannot answer a later
        // test's load.
        engine::Resources::ClearDataCache();
        std::filesystem::remove_all(root_);
    }
    ScratchDataAssets(const ScratchDataAssets&) = delete;
    ScratchDataAssets& operator=(const ScratchDataAssets&) = delete;

    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(PathOf(name)) << text;
    }
    std::filesystem::path PathOf(const std::string& name) const {
        return root_ / "data" / (name + ".json");
    }

  private:
    std::string saved_;
    std::filesystem::path root_;
};

}  // namespace data_test
