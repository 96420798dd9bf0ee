#include "platform/sdl/PngWriter.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace nm {
namespace {

// SDL_image reports no failed write or close of a file: the PNG is made in memory and
// written here, where every write and the close are checked.
size_t appendToBuffer(SDL_RWops* context, const void* data, size_t size, size_t count) {
    auto& buffer = *static_cast<std::vector<unsigned char>*>(context->hidden.unknown.data1);
    const auto* bytes = static_cast<const unsigned char*>(data);
    buffer.insert(buffer.end(), bytes, bytes + size * count);
    return count;
}

int closeBuffer(SDL_RWops* context) {
    SDL_FreeRW(context);
    return 0;
}

std::string encode(SDL_Surface* surface, std::vector<unsigned char>& png) {
    SDL_RWops* out = SDL_AllocRW();
    if (!out) return SDL_GetError();
    out->type = SDL_RWOPS_UNKNOWN;
    out->write = appendToBuffer;
    out->close = closeBuffer;
    out->hidden.unknown.data1 = &png;
    return IMG_SavePNG_RW(surface, out, 1) == 0 ? std::string() : IMG_GetError();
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
