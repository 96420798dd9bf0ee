#include "platform/sdl/PngWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/services/CrashHandler.h"

namespace nm {
namespace {

// The PNG is made in memory and written by writeFile, where every write and the close are
// checked. Encoding was most of a screenshot's time, so it is cut to what the picture needs:
// rows go unfiltered (screens are mostly flat colour, which deflate takes as well that way), at
// the fastest compression, and horizontal bands of them are compressed on a few threads at
// once, each band its own run of deflate blocks in the one stream. The file is a little larger,
// the picture the same.
constexpr unsigned kMaxBands = 4;
// Below this many rows a band is not worth a thread.
constexpr int kMinBandRows = 64;

struct Band {
    int firstRow = 0;
    int rows = 0;
    bool last = false;
    uLong adler = 1;
    std::vector<unsigned char> deflated;
    bool ok = false;
};

// One scanline of the file: the filter byte (none), then red, green, blue. RGB888 keeps each
// pixel in 32 bits, blue first in memory.
void packRow(const unsigned char* pixels, int width, unsigned char* row) {
    *row++ = 0;
    for (int x = 0; x < width; ++x, pixels += 4, row += 3) {
        row[0] = pixels[2];
        row[1] = pixels[1];
        row[2] = pixels[0];
    }
}

// Rows are packed and fed to deflate a slice at a time, so a band touches little memory beyond
// what it writes.
constexpr int kSliceRows = 16;
constexpr std::size_t kOutputStep = 64 * 1024;

bool deflateSlice(z_stream& stream, std::vector<unsigned char>& out, int flush) {
    for (;;) {
        if (stream.avail_out == 0) {
            const std::size_t used = out.size();
            out.resize(used + kOutputStep);
            stream.next_out = out.data() + used;
            stream.avail_out = static_cast<uInt>(kOutputStep);
        }
        const int result = deflate(&stream, flush);
        if (result == Z_STREAM_END) return true;
        if (result != Z_OK && result != Z_BUF_ERROR) return false;
        // Done once deflate has taken every byte and left room unused.
        if (stream.avail_in == 0 && stream.avail_out > 0) return flush != Z_FINISH;
    }
}

void compressBand(const SDL_Surface& surface, Band& band) {
    const std::size_t stride = static_cast<std::size_t>(surface.w) * 3 + 1;
    std::vector<unsigned char> raw(stride * kSliceRows);
    const auto* pixels = static_cast<const unsigned char*>(surface.pixels);
    z_stream stream{};
    // Raw deflate: the bands share the one zlib header and checksum the caller writes.
    if (deflateInit2(&stream, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    band.ok = true;
    for (int y = 0; band.ok && y < band.rows; y += kSliceRows) {
        const int rows = std::min(kSliceRows, band.rows - y);
        for (int r = 0; r < rows; ++r) {
            packRow(pixels + static_cast<std::ptrdiff_t>(band.firstRow + y + r) * surface.pitch,
                    surface.w, raw.data() + stride * static_cast<std::size_t>(r));
        }
        const std::size_t bytes = stride * static_cast<std::size_t>(rows);
        band.adler = adler32(band.adler, raw.data(), static_cast<uInt>(bytes));
        stream.next_in = raw.data();
        stream.avail_in = static_cast<uInt>(bytes);
        // A band before the last ends on a byte boundary with its blocks open, so the next
        // band's blocks follow on.
        const bool end = y + rows == band.rows;
        const int flush = !end ? Z_NO_FLUSH : band.last ? Z_FINISH : Z_SYNC_FLUSH;
        band.ok = deflateSlice(stream, band.deflated, flush);
    }
    band.deflated.resize(stream.total_out);
    deflateEnd(&stream);
}

std::vector<Band> compressImage(const SDL_Surface& surface) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const int count = std::max(1, std::min({static_cast<int>(kMaxBands), static_cast<int>(cores),
                                            surface.h / kMinBandRows}));
    std::vector<Band> bands(static_cast<std::size_t>(count));
    for (int b = 0; b < count; ++b) {
        Band& band = bands[static_cast<std::size_t>(b)];
        band.firstRow = surface.h * b / count;
        band.rows = surface.h * (b + 1) / count - band.firstRow;
        band.last = b == count - 1;
    }
    {
        std::vector<std::jthread> helpers;
        std::size_t next = 1;
        for (; next < bands.size(); ++next) {
            try {
                helpers.emplace_back([&surface, &band = bands[next]] {
                    CrashHandler::prepareThread();
                    compressBand(surface, band);
                });
            } catch (const std::system_error&) {
                break;
            }
        }
        // The calling thread takes the first band and any a helper could not be started for.
        compressBand(surface, bands[0]);
        for (; next < bands.size(); ++next) compressBand(surface, bands[next]);
    }
    return bands;
}

void appendUint32(std::vector<unsigned char>& out, uLong value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<unsigned char>((value >> shift) & 0xffu));
    }
}

void appendChunk(std::vector<unsigned char>& out, const char* type,
                 const std::vector<unsigned char>& data) {
    appendUint32(out, static_cast<uLong>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    appendUint32(out, crc32(0, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt)));
}

std::string encode(const SDL_Surface& surface, std::vector<unsigned char>& out) {
    const std::vector<Band> bands = compressImage(surface);
    std::vector<unsigned char> stream{0x78, 0x01};  // zlib, deflate with a 32 KiB window, fastest
    uLong adler = 1;
    const std::size_t stride = static_cast<std::size_t>(surface.w) * 3 + 1;
    for (const Band& band : bands) {
        if (!band.ok) return "the picture could not be encoded";
        stream.insert(stream.end(), band.deflated.begin(), band.deflated.end());
        adler = adler32_combine(adler, band.adler,
                                static_cast<z_off_t>(stride * static_cast<std::size_t>(band.rows)));
    }
    appendUint32(stream, adler);

    std::vector<unsigned char> header;
    appendUint32(header, static_cast<uLong>(surface.w));
    appendUint32(header, static_cast<uLong>(surface.h));
    // 8 bits a channel, RGB, deflate, adaptive filtering (each row says its own), no interlace.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.assign(std::begin(kSignature), std::end(kSignature));
    appendChunk(out, "IHDR", header);
    appendChunk(out, "IDAT", stream);
    appendChunk(out, "IEND", {});
    return {};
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
        problem = encode(*surface, png);
    }
    SDL_FreeSurface(surface);
    return problem.empty() ? writeFile(file, png) : problem;
}

}  // namespace nm
