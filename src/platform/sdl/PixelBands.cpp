/*
 * Records fills, blends and picture copies as steps, then draws them together on a surface in
 * draw(). Each step is listed in every horizontal band of kRows rows that it touches, and a band
 * draws its steps in the order they were added. Bands share no rows, so workers can take them in
 * any order and overlapping steps still come out as if drawn one by one. Source pixels are held by
 * pointer, not copied, so they have to stay valid and unchanged until draw() returns.
 */
#include "platform/sdl/PixelBands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/sdl/SurfaceBlend.h"

namespace nm {
namespace {

// Sixteen pixels a store round where SSE2 is there (the compiler would store one at a time).
void fillRow(uint32_t* row, int count, uint32_t pixel) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
    // Sixteen, then four, then single pixels: a count of 23 takes one round, one store of four and
    // three singles. The stores are unaligned because a row may start at any pixel.
    for (; x + 16 <= count; x += 16) {
        auto* at = reinterpret_cast<__m128i*>(row + x);
        _mm_storeu_si128(at, four);
        _mm_storeu_si128(at + 1, four);
        _mm_storeu_si128(at + 2, four);
        _mm_storeu_si128(at + 3, four);
    }
    for (; x + 4 <= count; x += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), four);
#endif
    for (; x < count; ++x) row[x] = pixel;
}

uint32_t* rowOf(SDL_Surface& surface, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface.pixels) +
                                       static_cast<ptrdiff_t>(y) * surface.pitch);
}

// The source pixel under a target pixel's centre, along one axis.
int nearest(int target, int from, int count, int size) {
    // Doubling keeps the half-pixel centre in whole numbers. Two source pixels over four target
    // pixels give 0, 0, 1, 1; four over two give 1 and 3. Only the upper end is clamped, so
    // `target` must not lie before `from`.
    const int64_t at = (static_cast<int64_t>(target - from) * 2 + 1) * size / (2 * count);
    return static_cast<int>(std::min<int64_t>(at, size - 1));
}

}  // namespace

// One scratch row for each thread of the crew, so that workers gathering source pixels do not
// write over each other.
PixelBands::PixelBands(WorkCrew& crew) : crew_(crew), rows_(static_cast<size_t>(crew.threads())) {}

void PixelBands::fill(const SDL_Rect& area, uint32_t pixel) {
    add({area, nullptr, 0, pixel, Kind::Fill, 255});
}

void PixelBands::blend(const SDL_Rect& area, SDL_Color color) {
    uint32_t packed = 0;
    // The colour's bytes travel in the step's value field and are copied back out in drawStep();
    // the other kinds keep a pixel or a list index there.
    std::memcpy(&packed, &color, sizeof packed);
    add({area, nullptr, 0, packed, Kind::Blend, 255});
}

void PixelBands::copy(const SDL_Rect& area, const void* pixels, int pitch, Uint8 fade) {
    add({area, static_cast<const uint8_t*>(pixels), pitch, 0, Kind::Copy, fade});
}

void PixelBands::copyScaled(const SDL_Rect& area, const SDL_Rect& place, const void* pixels,
                            int pitch, int width, int height) {
    const auto index = static_cast<uint32_t>(scaled_.size());
    // The start of the columns is kept as an offset, since a pointer would dangle when the vector
    // grows.
    scaled_.push_back({place, height, columns_.size()});
    // Source columns are the same for every row, so they are worked out once here. `place` is
    // where the whole picture goes and `area` the part of it to draw.
    for (int x = area.x; x < area.x + area.w; ++x) {
        columns_.push_back(nearest(x, place.x, place.w, width));
    }
    add({area, static_cast<const uint8_t*>(pixels), pitch, index, Kind::Scaled, 255});
}

std::optional<PixelBands::SourceMap> PixelBands::placing(Vec2 origin, Vec2 across, Vec2 down,
                                                         int width, int height) {
    const float det = across.x * down.y - across.y * down.x;
    // The determinant is the signed area of the parallelogram in pixels. Written as a negated test
    // so that NaN is turned away along with areas under one pixel.
    if (!(std::abs(det) >= 1.0f)) return std::nullopt;
    // The inverse of picture pixel (u, v) -> origin + across u / width + down v / height.
    const float w = static_cast<float>(width) / det;
    const float h = static_cast<float>(height) / det;
    SourceMap map{};
    // A 20 by 10 picture at (10, 20) with across (40, 0) and down (0, 20) has det 800, ux 0.5 and
    // u0 -5, so target x 30 reads u = 10, the picture's middle.
    map.ux = w * down.y;
    map.uy = -w * down.x;
    map.u0 = -(map.ux * origin.x + map.uy * origin.y);
    map.vx = -h * across.y;
    map.vy = h * across.x;
    map.v0 = -(map.vx * origin.x + map.vy * origin.y);
    return map;
}

bool PixelBands::copyMapped(const SDL_Rect& area, const Vec2* corners, int count,
                            const SourceMap& map, const void* pixels, int pitch, int width,
                            int height, Uint8 fade) {
    // False means nothing was recorded because a row's crossings would not fit the fixed array; an
    // empty shape or picture returns true, as there is nothing to draw.
    if (count > kMaxCorners) return false;
    if (count < 3 || width <= 0 || height <= 0) return true;
    const auto index = static_cast<uint32_t>(mapped_.size());
    mapped_.push_back({map, width, height, corners_.size(), count});
    corners_.insert(corners_.end(), corners, corners + count);
    add({area, static_cast<const uint8_t*>(pixels), pitch, index, Kind::Mapped, fade});
    return true;
}

void PixelBands::add(const Step& step) {
    // An area that starts above row 0 is dropped whole, not clipped, so callers clip it first.
    if (step.area.w <= 0 || step.area.h <= 0 || step.area.y < 0) return;
    const auto index = static_cast<uint32_t>(steps_.size());
    steps_.push_back(step);
    const int first = step.area.y / kRows;
    // The last row is inclusive, so an area ending exactly on a band's edge stays out of the next
    // band.
    const int last = (step.area.y + step.area.h - 1) / kRows;
    if (static_cast<int>(bands_.size()) <= last) bands_.resize(static_cast<size_t>(last) + 1);
    for (int band = first; band <= last; ++band) bands_[band].push_back(index);
    used_ = std::max(used_, last + 1);
    // Overlapping steps count each time, so this measures the work to do, not the pixels covered.
    area_ += static_cast<int64_t>(step.area.w) * step.area.h;
}

void PixelBands::draw(SDL_Surface& target) {
    if (steps_.empty()) return;
    target_ = &target;
    // Small jobs stay on the calling thread, with the first scratch row.
    if (area_ >= kSharedPixels) {
        // All bands must be done when run() returns, since the lists they read are cleared right
        // after.
        crew_.run(used_, [this](int band, int worker) { drawBand(band, rows_[worker]); });
    } else {
        for (int band = 0; band < used_; ++band) drawBand(band, rows_[0]);
    }
    steps_.clear();
    // Bands from used_ on are already empty, and clearing the others keeps their storage for the
    // next round.
    for (int band = 0; band < used_; ++band) bands_[band].clear();
    scaled_.clear();
    columns_.clear();
    mapped_.clear();
    corners_.clear();
    used_ = 0;
    area_ = 0;
}

void PixelBands::drawBand(int band, std::vector<uint32_t>& row) {
    const int top = band * kRows;
    // Cuts the last band at the target's bottom; a band wholly below it draws nothing, as
    // drawStep() then finds no rows.
    const int bottom = std::min(top + kRows, target_->h);
    for (const uint32_t index : bands_[band]) drawStep(steps_[index], top, bottom, row);
}

void PixelBands::drawStep(const Step& step, int top, int bottom, std::vector<uint32_t>& row) const {
    SDL_Surface& target = *target_;
    const SDL_Rect& area = step.area;
    const int y0 = std::max(area.y, top);
    const int y1 = std::min(area.y + area.h, bottom);
    if (y0 >= y1) return;
    const SDL_Rect part{area.x, y0, area.w, y1 - y0};
    switch (step.kind) {
        case Kind::Fill:
            // Written without a check against the target's width, so the area has to lie inside it
            // from left to right.
            for (int y = y0; y < y1; ++y) fillRow(rowOf(target, y) + area.x, area.w, step.value);
            break;
        case Kind::Blend: {
            SDL_Color color;
            std::memcpy(&color, &step.value, sizeof color);
            SurfaceBlend::fill(target, part, color);
            break;
        }
        case Kind::Copy:
            SurfaceBlend::copy(target, part,
                               step.pixels + static_cast<ptrdiff_t>(y0 - area.y) * step.pitch,
                               step.pitch, step.fade);
            break;
        case Kind::Scaled: {
            const Scaled& scaled = scaled_[step.value];
            row.resize(static_cast<size_t>(area.w));
            const int* columns = columns_.data() + scaled.columns;
            for (int y = y0; y < y1; ++y) {
                const int from = nearest(y, scaled.place.y, scaled.place.h, scaled.height);
                const auto* source = reinterpret_cast<const uint32_t*>(
                    step.pixels + static_cast<ptrdiff_t>(from) * step.pitch);
                // The columns were listed from area.x on, so they are indexed from the area's left
                // edge.
                for (int i = 0; i < area.w; ++i) row[i] = source[columns[i]];
                SurfaceBlend::copy(target, {area.x, y, area.w, 1}, row.data(), area.w * 4);
            }
            break;
        }
        case Kind::Mapped:
            for (int y = y0; y < y1; ++y) drawMappedRow(step, y, row);
            break;
    }
}

void PixelBands::drawMappedRow(const Step& step, int y, std::vector<uint32_t>& row) const {
    const Mapped& mapped = mapped_[step.value];
    const Vec2* corners = corners_.data() + mapped.corners;
    // Where the row's centre line crosses the edges; counted half-open at each corner, so a
    // corner on the line is crossed once. Inside lies between the first and second crossing,
    // the third and fourth, and so on.
    const float centre = static_cast<float>(y) + 0.5f;
    std::array<float, kMaxCorners> crossings{};
    int crossed = 0;
    for (int i = 0; i < mapped.count; ++i) {
        Vec2 a = corners[i];
        Vec2 b = corners[(i + 1) % mapped.count];
        // Both ends on one side means no crossing; this also skips level edges, which would divide
        // by zero below.
        if ((a.y <= centre) == (b.y <= centre)) continue;
        // Worked out from the upper end, so that two polygons sharing an edge share its pixels
        // out exactly.
        if (b.y < a.y) std::swap(a, b);
        crossings[crossed++] = a.x + (centre - a.y) * (b.x - a.x) / (b.y - a.y);
    }
    std::sort(crossings.begin(), crossings.begin() + crossed);
    const SourceMap& m = mapped.map;
    const auto left = static_cast<float>(step.area.x);
    const auto right = static_cast<float>(step.area.x + step.area.w);
    const auto lastColumn = static_cast<float>(mapped.width - 1);
    const auto lastLine = static_cast<float>(mapped.height - 1);
    // Clamped as floats: a corner may lie far off the target.
    const auto pixel = [](float at, float low, float high) {
        return static_cast<int>(std::clamp(std::floor(at), low, high));
    };
    // A closed outline crosses the line an even number of times, so the crossings pair up.
    for (int i = 0; i + 1 < crossed; i += 2) {
        // The pixels whose centres lie between the two crossings.
        const int first = pixel(std::ceil(crossings[i] - 0.5f), left, right);
        const int end = pixel(std::ceil(crossings[i + 1] - 0.5f), left, right);
        if (first >= end) continue;
        row.resize(static_cast<size_t>(end - first));
        for (int x = first; x < end; ++x) {
            const float cx = static_cast<float>(x) + 0.5f;
            // Clamping to the picture keeps rounding at its edges from reading outside the source.
            const int column = pixel(m.u0 + m.ux * cx + m.uy * centre, 0.0f, lastColumn);
            const int line = pixel(m.v0 + m.vx * cx + m.vy * centre, 0.0f, lastLine);
            row[static_cast<size_t>(x - first)] = reinterpret_cast<const uint32_t*>(
                step.pixels + static_cast<ptrdiff_t>(line) * step.pitch)[column];
        }
        SurfaceBlend::copy(*target_, {first, y, end - first, 1}, row.data(), (end - first) * 4,
                           step.fade);
    }
}

}  // namespace nm
