#pragma once
// A named piece of sound loaded from a file; players share it.
#include <memory>
#include <string>

namespace engine {

// Samples a back end keeps for a loaded clip (none for the headless one).
class AudioClipData {
  public:
    virtual ~AudioClipData() = default;
};

class AudioClip {
  public:
    AudioClip(std::string name, double length, std::unique_ptr<AudioClipData> data = nullptr)
        : name_(std::move(name)), length_(length), data_(std::move(data)) {}

    const std::string& Name() const { return name_; }
    // Seconds of sound in one play of the clip.
    double Length() const { return length_; }
    const AudioClipData* Data() const { return data_.get(); }

  private:
    std::string name_;
    double length_;
    std::unique_ptr<AudioClipData> data_;
};

}  // namespace engine
