#pragma once
// PNG and JPEG files made on the spot for the tests that decode pictures.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

enum class PictureFormat { Png, Jpeg };

// A `width` x `height` picture, half red and half blue, encoded as `format`.
inline std::string EncodedPicture(int width, int height, PictureFormat format) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return {};
    SDL_Rect left{0, 0, width / 2, height};
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 255, 255));
    SDL_FillRect(surface, &left, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("eggsling-picture-" + std::to_string(::getpid()) + "-" + std::to_string(width) + "x" +
         std::to_string(height) + (format == PictureFormat::Png ? ".png" : ".jpg"));
    const int saved = format == PictureFormat::Png ? IMG_SavePNG(surface, file.c_str())
                                                   : IMG_SaveJPG(surface, file.c_str(), 90);
    SDL_FreeSurface(surface);
    if (saved != 0) return {};
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    return bytes;
}
