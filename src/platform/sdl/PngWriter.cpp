#include "platform/sdl/PngWriter.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <vector>

namespace nm {
namespace {

// The PNG is made in memory and written by writeFile, where every write and the close are
// checked. The fastest compression: a screenshot is taken once and its encoding was most of
// the shot's time; the file is larger, the picture the same.
void appendToBuffer(png_structp png, png_bytep data, png_size_t size) {
    auto& buffer = *static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    buffer.insert(buffer.end(), data, data + size);
}

void noFlush(png_structp) {}

void reportError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

// RGB888 keeps each pixel in 32 bits, blue first in memory; the file wants red, green, blue.
void packRow(const unsigned char* pixels, int width, png_bytep row) {
    for (int x = 0; x < width; ++x, pixels += 4, row += 3) {
        row[0] = pixels[2];
        row[1] = pixels[1];
        row[2] = pixels[0];
    }
}

// No C++ object with a destructor lives in here: libpng leaves it by longjmp on an error.
// `row` holds one packed row.
bool encodeRows(png_structp png, png_infop info, SDL_Surface* surface, png_bytep row) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(surface->w),
                 static_cast<png_uint_32>(surface->h), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    // Screens are mostly flat colour, which deflate takes as well unfiltered: the filter pass
    // would cost more than it saves.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    const auto* pixels = static_cast<const unsigned char*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y) {
        packRow(pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch, surface->w, row);
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    return true;
}

std::string encode(SDL_Surface* surface, std::vector<unsigned char>& out) {
    std::string problem;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &problem, reportError, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return "out of memory";
    }
    png_set_write_fn(png, &out, appendToBuffer, noFlush);
    std::vector<png_byte> row(static_cast<std::size_t>(surface->w) * 3);
    const bool encoded = encodeRows(png, info, surface, row.data());
    png_destroy_write_struct(&png, &info);
    if (encoded) return {};
    return problem.empty() ? "the picture could not be encoded" : problem;
}

std::string writeFile(const std::filesystem::path& file, const std::vector<unsigned char>& png) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    std::size_t done = 0;
    int error = 0;
    while (done < png.size()) {
        const ssize_t written = ::write(fd, png.data() + done, png.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            error = written < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<std::size_t>(written);
    }
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0) return {};
    // No truncated picture is left behind to pass for a good one.
    if (regular) ::unlink(file.c_str());
    return std::strerror(error);
}

}  // namespace

std::string PngWriter::write(SDL_Renderer* renderer, const std::filesystem::path& file) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return SDL_GetError();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface) return SDL_GetError();
    std::string problem;
    std::vector<unsigned char> png;
    if (SDL_RenderReadPixels(renderer, nullptr, surface->format->format, surface->pixels,
                             surface->pitch) != 0) {
        problem = SDL_GetError();
    } else {
        problem = encode(surface, png);
    }
    SDL_FreeSurface(surface);
    return problem.empty() ? writeFile(file, png) : problem;
}

}  // namespace nm
