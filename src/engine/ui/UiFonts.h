#pragma once
#include <string>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// TrueType faces by name, opened on first use at each pixel size (and outline width) and kept
// for the life of the process. "Regular" and "Bold" are Noto Sans, which covers Vietnamese;
// a file under the asset folder's fonts/ wins over the system copy.
class UiFonts {
  public:
    static constexpr const char* kRegular = "Regular";
    static constexpr const char* kBold = "Bold";

    // A face from a .ttf file; a name already in use is re-pointed (opened sizes are kept).
    static void Register(const std::string& name, const std::string& path);
    // Null (with one warning per face) when the face is unknown or its file cannot be opened.
    static TTF_Font* Get(const std::string& name, int pixelSize, int outline = 0);
    // Whether the face draws every code point of a UTF-8 text.
    static bool ProvidesAll(const std::string& name, const std::string& utf8);
};

}  // namespace engine
