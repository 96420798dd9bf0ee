// The world renderer, in drawing order:
//   sky       gradient bands, the sun, the stage's horizon strip, fog below the horizon
//   road      segments from near to far, each filling only the screen rows still empty
//   sprites   scenery, cars and gates, far to near, with fog laid over them
#include "platform/sdl/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/sdl/ClippedCopy.h"
#include "platform/sdl/GlyphCache.h"
#include "platform/sdl/SpriteSet.h"

namespace nm {
namespace {

// One scenery's palette: the A and B colours alternate from one road segment to the next, and the
// horizon kind picks the silhouette profile that drawSky() paints in the horizon colour. The
// colours are unlit; sunlight and fog are mixed in when they are drawn.
struct Look {
    Color groundA, groundB, roadA, roadB, edgeA, edgeB, lane, horizon;
    Horizon horizonKind;
};

constexpr Color rgb(float r, float g, float b) {
    return {r, g, b, 1.0f};
}

// The tables are built on first use and then shared, so the returned reference stays valid. Forest
// leaves the switch by its break and so doubles as the fallback for any other value.
const Look& lookOf(Scenery scenery) {
    static const Look forest{
        rgb(0.36f, 0.62f, 0.28f), rgb(0.32f, 0.57f, 0.25f), rgb(0.36f, 0.37f, 0.40f),
        rgb(0.34f, 0.35f, 0.38f), rgb(0.80f, 0.16f, 0.15f), rgb(0.95f, 0.95f, 0.95f),
        rgb(0.94f, 0.94f, 0.94f), rgb(0.20f, 0.40f, 0.26f), Horizon::Hills};
    static const Look city{
        rgb(0.92f, 0.94f, 0.98f), rgb(0.87f, 0.90f, 0.95f), rgb(0.42f, 0.44f, 0.48f),
        rgb(0.40f, 0.42f, 0.46f), rgb(0.62f, 0.64f, 0.68f), rgb(0.90f, 0.91f, 0.93f),
        rgb(0.96f, 0.96f, 0.96f), rgb(0.46f, 0.52f, 0.62f), Horizon::Skyline};
    static const Look desert{
        rgb(0.88f, 0.75f, 0.50f), rgb(0.84f, 0.71f, 0.46f), rgb(0.45f, 0.42f, 0.40f),
        rgb(0.43f, 0.40f, 0.38f), rgb(0.80f, 0.16f, 0.15f), rgb(0.95f, 0.95f, 0.95f),
        rgb(0.96f, 0.94f, 0.88f), rgb(0.78f, 0.58f, 0.40f), Horizon::Dunes};
    switch (scenery) {
        case Scenery::SnowyCity:
            return city;
        case Scenery::Desert:
            return desert;
        case Scenery::Forest:
            break;
    }
    return forest;
}

constexpr Color kCentreLine = rgb(0.98f, 0.80f, 0.20f);
// Stands in for the road when the view lists no stretches: 4 lanes of 3.6 give a half width of
// 7.2, the figure drawGate() also falls back on.
const RoadStretch kDefaultRoad{-1e9f, 2e9f, 0.0f, 4, 3.6f, false};

// At t = 0 the result is a, at t = 1 it is b. Fog relies on this order: the surface goes first,
// the fog colour second and the fog amount is t. Alpha is blended too.
Color mix(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// Sunlight multiplies the colour channel by channel and leaves alpha alone, so lighting cannot
// change how opaque something is.
Color lit(Color c, Color sun) {
    return {c.r * sun.r, c.g * sun.g, c.b * sun.b, c.a};
}

// The clamp comes before the cast because a lit colour can leave the range 0 to 1, and its byte
// would then wrap. Rounding gives 128 for 0.5, where truncating would give 127.
Uint8 toByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color toSdl(Color c) {
    return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

void setColor(SDL_Renderer* r, Color c) {
    SDL_SetRenderDrawColor(r, toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a));
}

// The pixels of a left-to-right run of columns, as spans along rows: a software fill then writes
// each row of memory once, where a thin column touches a new cache line every pixel.
void columnsAsRows(const std::vector<SDL_FRect>& columns, std::vector<SDL_Rect>& pixels,
                   std::vector<SDL_FRect>& rows) {
    rows.clear();
    pixels.clear();
    // The limits start crossed, so with no columns top stays above bottom and the row loop does
    // not run.
    int top = std::numeric_limits<int>::max(), bottom = std::numeric_limits<int>::min();
    for (const SDL_FRect& c : columns) {
        pixels.push_back(OpaqueCover::pixels(c));
        top = std::min(top, pixels.back().y);
        bottom = std::max(bottom, pixels.back().y + pixels.back().h);
    }
    for (int y = top; y < bottom; ++y) {
        const auto covers = [y](const SDL_Rect& c) { return c.y <= y && y < c.y + c.h; };
        for (size_t i = 0; i < pixels.size(); ++i) {
            if (!covers(pixels[i])) continue;
            const int from = pixels[i].x;
            // Merges neighbours that both reach this row and touch exactly. Columns at x = 0 and x
            // = 2, each 2 wide, become one span of 4. Only the next entry is compared, which is
            // why the input must run from left to right.
            while (i + 1 < pixels.size() && covers(pixels[i + 1]) &&
                   pixels[i + 1].x == pixels[i].x + pixels[i].w) {
                ++i;
            }
            rows.push_back({static_cast<float>(from), static_cast<float>(y),
                            static_cast<float>(pixels[i].x + pixels[i].w - from), 1.0f});
        }
    }
}

// A repeatable pseudo-random number from 0 to 1, both ends included. The same inputs give the same
// result in each frame, so scenery keeps its shape and place without being stored; the salt gives
// independent draws for one pair of inputs.
float hash01(int32_t a, int32_t b, uint32_t salt) {
    // Unsigned arithmetic makes the overflow of these products wrap in a defined way, and lets
    // negative slot numbers and the side -1 be hashed too.
    uint32_t n = static_cast<uint32_t>(a) * 73856093u ^ static_cast<uint32_t>(b) * 19349663u ^
                 salt * 83492791u;
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    return static_cast<float>(n & 0xffffu) / 65535.0f;
}

// The colour and alpha factors stay set on the texture after the draw, so a shared texture has to
// be tinted again before each use that needs other values.
void tint(SDL_Texture* texture, Color c) {
    SDL_SetTextureColorMod(texture, toByte(c.r), toByte(c.g), toByte(c.b));
    SDL_SetTextureAlphaMod(texture, toByte(c.a));
}

}  // namespace

// The cache is constructed from pixels_, and members initialise in the order the class declares
// them, so pixels_ must stay declared ahead of cache_. The horizon profiles are made once here,
// indexed by the value of their kind, and drawSky() then only samples them.
WorldRenderer::WorldRenderer(SDL_Renderer* renderer, const SpriteSet& sprites, GlyphCache& glyphs,
                             PixelTarget& pixels)
    : renderer_(renderer),
      sprites_(sprites),
      glyphs_(glyphs),
      pixels_(pixels),
      cache_(renderer, sprites, pixels_.lockable(), &pixels_.crew()) {
    for (Horizon h : {Horizon::Hills, Horizon::Skyline, Horizon::Dunes}) {
        profiles_[static_cast<size_t>(h)] = SpriteFactory::horizonProfile(h);
    }
}

void WorldRenderer::fill(const std::vector<SDL_FRect>& rects, Color c) {
    pixels_.fill(rects.data(), static_cast<int>(rects.size()), toSdl(c));
}

float WorldRenderer::fogAt(const WorldEnvironment& env, float depth) const {
    // With an empty or reversed fog range the division below would be by zero or negative, so the
    // fog becomes a hard step at fogEnd.
    if (env.fogEnd <= env.fogStart) return depth >= env.fogEnd ? 1.0f : 0.0f;
    // Linear between the two distances: with fog from 50 to 250, a depth of 100 gives 0.25.
    return std::clamp((depth - env.fogStart) / (env.fogEnd - env.fogStart), 0.0f, 1.0f);
}

// Finds the stretch under z by binary search, so layRoad() must have sorted the same view's
// stretches into sorted_ first. Null means there is no road at z, and callers have to handle it. A
// stretch includes its start but not its end, so where two meet the later one owns the shared
// point.
const RoadStretch* WorldRenderer::stretchAt(const WorldView& view, float z) const {
    if (view.road.empty()) return &kDefaultRoad;
    // This is the first stretch that starts beyond z; the one before it is the only candidate
    // tested. Where stretches overlap, the one that starts last wins.
    auto it = std::upper_bound(sorted_.begin(), sorted_.end(), z,
                               [](float value, const RoadStretch* s) { return value < s->startZ; });
    if (it == sorted_.begin()) return nullptr;
    const RoadStretch* s = *(it - 1);
    return z < s->startZ + s->length ? s : nullptr;
}

// The sideways shift of the road at z, interpolated between the boundaries layRoad() left. Sprites
// and gates use it to stand beside the same curve the road is drawn along. Before the first
// boundary the shift is 0, past the last one it stays at that boundary's value.
float WorldRenderer::bendAt(float z) const {
    if (boundaries_.empty() || z <= boundaries_.front().z) return 0.0f;
    auto it = std::lower_bound(boundaries_.begin(), boundaries_.end(), z,
                               [](const Boundary& b, float value) { return b.z < value; });
    if (it == boundaries_.end()) return boundaries_.back().bend;
    const Boundary& far = *it;
    // Stepping back is valid because z is greater than the front boundary's z, so the search
    // cannot have returned begin().
    const Boundary& near = *(it - 1);
    // Between z = 10 with bend 0.2 and z = 14 with bend 0.6, z = 11 gives t = 0.25 and a bend of
    // 0.3.
    const float t = far.z > near.z ? (z - near.z) / (far.z - near.z) : 0.0f;
    return lerp(near.bend, far.bend, t);
}

void WorldRenderer::draw(const WorldView& view, Vec2 screen) {
    if (!view.camera) return;
    // place() and drawCached() read the screen size from the member, so it has to be set before
    // any sprite is placed.
    screen_ = screen;
    ++frame_;
    cache_.beginFrame();
    const RoadProjection projection(*view.camera, screen);
    // A far clip of 1 or less means a view of sky and fog alone; drawSky() makes the same test
    // before it adds the silhouette.
    const bool road = view.camera->farClip > 1.0f;
    // The sprites are placed first: the buildings' walls hide the ground and fog behind them,
    // which then need no fill (the sky's wide bands and thin columns cost more to cut).
    billboards_.clear();
    // Cleared even without a road, since the fog fill below still asks the cover what is visible
    // and would otherwise be cut by the last frame's buildings.
    cover_.clear();
    if (road) {
        // Must come before the collectors and the drawing: it fills the sorted stretches and the
        // boundaries that stretchAt() and bendAt() search.
        layRoad(view);
        collectScenery(view, projection);
        collectCars(view, projection);
        collectGates(view, projection);
        // Far to near, so nearer sprites paint over farther ones. The stable sort keeps sprites of
        // equal depth in the order they were collected, so they do not swap places between frames.
        std::stable_sort(billboards_.begin(), billboards_.end(),
                         [](const Billboard& a, const Billboard& b) { return a.depth > b.depth; });
        // Has to follow the sort: covers are added in list order, and drawBuilding() takes a
        // higher cover index to mean a nearer building.
        coverBuildings(projection);
    }
    drawSky(view, projection, screen);

    const float horizon = std::clamp(std::round(projection.horizonY()), 0.0f, screen.y);
    // Fills are the software renderer's main cost, so every pixel is filled once: the road
    // leaves the rows it did not reach (beyond the far clip) to the fog.
    const float reached = road ? drawRoad(view, projection, screen) : screen.y;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // The height is zero or negative when the road reaches up to the horizon or above it, and the
    // fill is then skipped.
    const SDL_FRect below{0.0f, horizon, screen.x, std::min(reached, screen.y) - horizon};
    if (below.h > 0.0f) {
        walls_.clear();
        cover_.visible(below, walls_);
        fill(walls_, view.environment.fogColor);
    }
    if (!road) return;

    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const Billboard& b : billboards_) {
        if (b.gate) {
            drawGate(b, view, projection);
        } else {
            drawBillboard(b, view, projection);
        }
    }
    if (view.speedLines) drawSpeedLines(projection, screen);
}

void WorldRenderer::drawSpeedLines(const RoadProjection& projection, Vec2 screen) {
    // Streaks aimed at the vanishing point, drawn only near the screen's edges.
    const Vec2 centre{screen.x * 0.5f, projection.horizonY()};
    constexpr int kStreaks = 28;
    for (int i = 0; i < kStreaks; ++i) {
        // Each streak gets its own 28th of the circle and a fixed random place within it, so the
        // streaks are irregular but cannot bunch up.
        const float angle = 6.2831853f * (static_cast<float>(i) + hash01(i, 0, 11)) / kStreaks;
        // The phase moves 0.07 a frame and wraps after about 14 frames; the hashed start keeps the
        // streaks from jumping back together.
        const float phase = std::fmod(hash01(i, 1, 12) + static_cast<float>(frame_) * 0.07f, 1.0f);
        const float reach = std::hypot(screen.x, screen.y) * 0.6f;
        // On a screen of 800 x 600 the diagonal is 1000 and the reach 600: a streak starts between
        // 330 and 600 pixels from the vanishing point and is 132 long. It moves outward and grows
        // more opaque with its phase.
        const float from = reach * (0.55f + 0.45f * phase);
        const float to = from + reach * 0.22f;
        const Vec2 dir{std::cos(angle), std::sin(angle)};
        SDL_Renderer* renderer = pixels_.direct();
        setColor(renderer, {1.0f, 1.0f, 1.0f, 0.25f + 0.35f * phase});
        // Three lines a pixel apart in x make one thicker streak.
        for (float w = -1.0f; w <= 1.0f; w += 1.0f) {
            SDL_RenderDrawLineF(renderer, centre.x + dir.x * from + w, centre.y + dir.y * from,
                                centre.x + dir.x * to + w, centre.y + dir.y * to);
        }
    }
}

// Paints over a body already drawn into dst, so it has to run after the body and its detail.
// Positions are given in the sprite's own pixels and scaled to dst, which keeps the lights on the
// car at any distance.
void WorldRenderer::drawCarLights(const Billboard& b, const SDL_FRect& dst) {
    // Where the body's sprite (128 x 100) paints its tail lights and exhausts.
    const float sx = dst.w / 128.0f;
    const float sy = dst.h / 100.0f;
    if (b.tailLights.a > 0.0f) {
        // Red starts at a quarter, so a lamp whose red is 0 still shows as dark red rather than
        // black.
        const SDL_Color red =
            toSdl({0.25f + 0.75f * b.tailLights.r, b.tailLights.g, b.tailLights.b, 1.0f});
        // These are lamp centres: less the half width of 11 they span 9 to 31 and 97 to 119,
        // mirrored about the sprite's middle at 64.
        for (float x : {20.0f, 108.0f}) {
            const SDL_FRect light{dst.x + (x - 11.0f) * sx, dst.y + 49.0f * sy, 22.0f * sx,
                                  9.0f * sy};
            pixels_.fill(light, red);
        }
    }
    if (!b.flames) return;
    // Tongues of flame from the two exhausts, licking back toward the camera.
    const Color layers[] = {
        {1.0f, 0.35f, 0.05f, 0.8f}, {1.0f, 0.72f, 0.18f, 0.9f}, {0.8f, 0.92f, 1.0f, 0.95f}};
    for (int side = 0; side < 2; ++side) {
        const float x = dst.x + (side == 0 ? 34.0f : 94.0f) * sx;
        const float top = dst.y + dst.h * 0.84f;
        // Hashed from the frame number and the side, so the length jumps between 0.7 and 1.3 of
        // its base each frame and the two flames differ.
        const float flicker = 0.7f + 0.6f * hash01(static_cast<int32_t>(frame_), side, 13);
        for (int layer = 0; layer < 3; ++layer) {
            // The layers shrink to 1, 0.72 and 0.44 of full size and are drawn in that order, so
            // the pale core lies on top of the orange.
            const float shrink = 1.0f - 0.28f * static_cast<float>(layer);
            const float half = 11.0f * sx * shrink;
            const float length = dst.h * 0.38f * flicker * shrink;
            const SDL_Color c{static_cast<Uint8>(layers[layer].r * 255.0f),
                              static_cast<Uint8>(layers[layer].g * 255.0f),
                              static_cast<Uint8>(layers[layer].b * 255.0f),
                              static_cast<Uint8>(layers[layer].a * 255.0f)};
            // Two corners at the exhaust and a tip below them, in one flat colour: no texture is
            // bound, so the texture coordinates go unused.
            const SDL_Vertex tongue[3] = {{{x - half, top}, c, {0.0f, 0.0f}},
                                          {{x + half, top}, c, {0.0f, 0.0f}},
                                          {{x, top + length}, c, {0.0f, 0.0f}}};
            SDL_RenderGeometry(pixels_.direct(), nullptr, tongue, 3, nullptr, 0);
        }
    }
}

void WorldRenderer::drawSky(const WorldView& view, const RoadProjection& projection, Vec2 screen) {
    const WorldEnvironment& env = view.environment;
    // The row the ground's fills start from: the sky and its silhouette end just above it.
    const float horizon = std::clamp(std::round(projection.horizonY()), 0.0f, screen.y);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    constexpr int kBands = 48;
    for (int i = 0; i < kBands && horizon > 0.0f; ++i) {
        // A band starts at the same floored row the one above ends at, so bands neither overlap
        // nor leave a gap. With the horizon at 100 the first covers rows 0 and 1 and the last rows
        // 97 to 99; with a horizon under 48 some are empty.
        const float y0 = std::floor(horizon * i / kBands);
        const float y1 = std::floor(horizon * (i + 1) / kBands);
        const SDL_FRect band{0.0f, y0, screen.x, y1 - y0};
        pixels_.fill(band, toSdl(mix(env.skyTop, env.skyHorizon, (i + 0.5f) / kBands)));
    }

    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The yaw shift moves the sun by the same amount as the silhouette below, so the two turn
    // together. Its height follows the unclamped horizon, so it can leave the screen with it.
    const float sunX = screen.x * 0.76f + projection.yawShift();
    const float sunY = projection.horizonY() - screen.y * 0.26f;
    const float glowSize = screen.y * 0.24f;
    const Color glow{env.sunColor.r, env.sunColor.g, env.sunColor.b, 0.9f};
    drawCached(Sprite::Glow, {sunX - glowSize * 0.5f, sunY - glowSize * 0.5f, glowSize, glowSize},
               glow, env.fogColor, 0.0f);
    const float discSize = screen.y * 0.09f;
    drawCached(Sprite::Circle, {sunX - discSize * 0.5f, sunY - discSize * 0.5f, discSize, discSize},
               mix(env.sunColor, {1.0f, 1.0f, 1.0f, 1.0f}, 0.55f), env.fogColor, 0.0f);

    if (view.camera->farClip <= 1.0f) return;
    // The far silhouette as columns of fill, which costs far less than blending a wide texture.
    const Look& look = lookOf(env.scenery);
    const std::vector<float>& profile = profiles_[static_cast<size_t>(look.horizonKind)];
    const float height = screen.y * 0.13f;
    const float tile = height * 5.3f;
    constexpr float kColumn = 2.0f;
    columns_.clear();
    for (float x = 0.0f; x < screen.x; x += kColumn) {
        // fmod keeps the sign of its first argument, so a negative position gives a negative
        // remainder; adding 1 brings it back into the tile and keeps the index below from going
        // negative.
        float u = std::fmod((x - projection.yawShift()) / tile, 1.0f);
        if (u < 0.0f) u += 1.0f;
        // Scaling by size - 1 keeps the index inside the profile even if u rounds up to 1.
        const float h = std::round(height * profile[static_cast<size_t>(u * (profile.size() - 1))]);
        if (h >= 1.0f) columns_.push_back({x, horizon - h, kColumn, h});
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    columnsAsRows(columns_, columnPixels_, columnRows_);
    // The silhouette gets a fixed 35% of fog, since it has no depth of its own to work one out
    // from.
    fill(columnRows_, mix(lit(look.horizon, env.sunColor), env.fogColor, 0.35f));
}

// Prepares the two lists the rest of the frame searches. sorted_ holds pointers into view.road, so
// they are good only while that view lives unchanged.
void WorldRenderer::layRoad(const WorldView& view) {
    const WorldCamera& camera = *view.camera;
    sorted_.clear();
    for (const RoadStretch& s : view.road) sorted_.push_back(&s);
    std::sort(sorted_.begin(), sorted_.end(),
              [](const RoadStretch* a, const RoadStretch* b) { return a->startZ < b->startZ; });

    // Boundaries from the near clip to the far clip, on a grid fixed to the road so the stripes
    // travel with it; the bend grows with the curvature passed on the way.
    boundaries_.clear();
    const float nearZ = camera.position.z + std::max(camera.nearClip, 0.5f);
    const float farZ = camera.position.z + camera.farClip;
    float bend = 0.0f;
    float slope = 0.0f;
    float z = nearZ;
    // The first grid line strictly beyond nearZ. If kSegment were 4 and nearZ 10, this is 12 and
    // the boundaries are 10, 12, 16 and so on: only the first and last segments may be short.
    float grid = (std::floor(nearZ / kSegment) + 1.0f) * kSegment;
    while (true) {
        boundaries_.push_back({z, bend, stretchAt(view, z)});
        if (z >= farZ) break;
        // Capping at farZ makes the last boundary land exactly on it, which is what ends the loop.
        // If farZ is not beyond nearZ, a single boundary is left and no segment is drawn.
        const float next = std::min(grid, farZ);
        const RoadStretch* s = stretchAt(view, z);
        const float dz = next - z;
        // Curvature adds to the slope and the slope to the bend, so a steady curve swings out ever
        // faster. With curvature 0.001 and steps of 4, the slope goes 0.004, 0.008 and the bend
        // 0.016, 0.048. A gap in the road adds no curvature but keeps the slope.
        if (s) slope += s->curvature * dz;
        bend += slope * dz;
        z = next;
        grid += kSegment;
    }
}

// Walks the segments from near to far and turns each into spans of single rows, gathered by colour
// so that each colour is filled in one call. Needs layRoad() and the building covers. Returns the
// topmost row filled; the rows above it are left to the caller.
float WorldRenderer::drawRoad(const WorldView& view, const RoadProjection& projection,
                              Vec2 screen) {
    const WorldCamera& camera = *view.camera;
    const WorldEnvironment& env = view.environment;
    const Look& look = lookOf(env.scenery);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    auto& [grass, road, edgeA, edgeB, lines, centre] = rows_;
    // The rows from here down are already filled by nearer segments. It only moves up, which is
    // how near ground hides far ground without overdraw.
    int clipY = static_cast<int>(screen.y);
    for (size_t i = 0; i + 1 < boundaries_.size() && clipY > 0; ++i) {
        const Boundary& n = boundaries_[i];
        const Boundary& f = boundaries_[i + 1];
        const auto pn = projection.project(0.0f, 0.0f, n.z, n.bend);
        const auto pf = projection.project(0.0f, 0.0f, f.z, f.bend);
        if (!pn || !pf) continue;
        // A row belongs to the segment when its centre lies between the projected edges. With
        // edges at 100.2 and 103.7 that is rows 100 to 103, whose centres run from 100.5 to 103.5.
        const int top = std::max(0, static_cast<int>(std::ceil(pf->y - 0.5f)));
        const int bottom = std::min(clipY - 1, static_cast<int>(std::floor(pn->y - 0.5f)));
        // Hidden by nearer ground, or too thin to hold a row's centre. clipY stays as it was, so a
        // farther segment can still take those rows.
        if (top > bottom) continue;
        clipY = top;

        const float midZ = (n.z + f.z) * 0.5f;
        // Taken at the segment's middle, where rounding at a grid line cannot tip it into the
        // neighbouring number, and where a shortened first segment gets the same number as when
        // whole. Stripes therefore do not flicker as the camera moves.
        const auto index = static_cast<int64_t>(std::floor(midZ / kSegment));
        const bool alternate = (index & 1) != 0;
        const float fog = fogAt(env, midZ - camera.position.z);
        auto shade = [&](Color c) { return mix(lit(c, env.sunColor), env.fogColor, fog); };

        const Color groundColor = shade(alternate ? look.groundA : look.groundB);
        const RoadStretch* s = stretchAt(view, midZ);
        // A gap between stretches: plain ground across the full width, less what the buildings
        // hide.
        if (!s) {
            const SDL_FRect ground{0.0f, static_cast<float>(top), screen.x,
                                   static_cast<float>(bottom - top + 1)};
            walls_.clear();
            cover_.visible(ground, walls_);
            fill(walls_, groundColor);
            continue;
        }
        const float half = s->laneCount * s->laneWidth * 0.5f;
        // The second bit of the number changes every two segments, so lane dashes run two segments
        // on and two off.
        const bool dashOn = (index & 2) == 0;
        const WorldGate* painted = nullptr;
        for (const WorldGate& g : view.gates) {
            // True for the segment that holds the gate and for the next full one, so the painted
            // band is two segments deep. With segments of 4 and a gate at 10, these are 8 to 12
            // and 12 to 16. If several gates match, the last in the list is painted.
            if (g.z >= n.z - kSegment && g.z < f.z) painted = &g;
        }
        grass.clear(), road.clear(), edgeA.clear(), edgeB.clear(), lines.clear(), centre.clear();
        std::vector<SDL_FRect>& edge = alternate ? edgeA : edgeB;
        for (int row = top; row <= bottom; ++row) {
            cover_.coversOfRow(row, rowCovers_);
            // Appends a fill of this row, less what the buildings hide. Its ends are rounded to
            // whole pixels, so that pieces meeting at an edge meet without a gap (the renderer
            // truncates a rect's start and width apart); a piece is at least a pixel wide.
            auto put = [this](std::vector<SDL_FRect>& to, const SDL_FRect& rect) {
                const float x0 = std::round(rect.x);
                const float x1 = std::max(x0 + 1.0f, std::round(rect.x + rect.w));
                const SDL_FRect whole{x0, rect.y, x1 - x0, 1.0f};
                if (rowCovers_.empty()) {
                    to.push_back(whole);
                } else {
                    cover_.subtract(whole, rowCovers_, to);
                }
            };
            const float span = pn->y - pf->y;
            // How far up the segment this row's centre is: 0 at the near edge, 1 at the far one.
            // Position and scale are blended by it, which tapers the road from row to row.
            const float t =
                span > 0.0f ? std::clamp((pn->y - (row + 0.5f)) / span, 0.0f, 1.0f) : 0.0f;
            const float x = lerp(pn->x, pf->x, t);
            const float scale = lerp(pn->scale, pf->scale, t);
            const float hw = half * scale;
            const float ew = 0.5f * scale;
            const float y = static_cast<float>(row);
            // The ground either side of the kerbs, so no pixel is filled twice.
            const float left = std::clamp(x - hw - ew, 0.0f, screen.x);
            const float right = std::clamp(x + hw + ew, 0.0f, screen.x);
            if (left > 0.0f) put(grass, {0.0f, y, left, 1.0f});
            if (right < screen.x) put(grass, {right, y, screen.x - right, 1.0f});
            put(road, {x - hw, y, 2.0f * hw, 1.0f});
            put(edge, {x - hw - ew, y, ew, 1.0f});
            put(edge, {x + hw, y, ew, 1.0f});
            // In the distance the line would fall below a pixel and vanish, so it is kept at least
            // one wide.
            const float lw = std::max(1.0f, 0.14f * scale);
            for (int lane = 1; lane < s->laneCount; ++lane) {
                const float lx = x - hw + lane * s->laneWidth * scale;
                // Only an even lane count has a divider exactly in the middle: with 4 lanes it is
                // lane 2. A two-way stretch with an odd count gets dashes alone.
                const bool middle = s->twoWay && lane * 2 == s->laneCount;
                if (middle) {
                    // The two stripes run from 1.6 to 0.6 line widths either side of the centre,
                    // leaving a gap of 1.2 widths between them.
                    put(centre, {lx - lw * 1.6f, y, lw, 1.0f});
                    put(centre, {lx + lw * 0.6f, y, lw, 1.0f});
                } else if (dashOn) {
                    put(lines, {lx - lw * 0.5f, y, lw, 1.0f});
                }
            }
            if (painted) {
                // The finish is chequered across the road; a checkpoint is a plain bright band.
                const int columns = painted->kind == GateKind::Finish ? 10 : 1;
                // Splits the segment's visible rows into an upper and a lower half: of four rows,
                // the last two count as odd.
                const bool oddRow = (row - top) * 2 >= (bottom - top + 1);
                for (int c = 0; c < columns; ++c) {
                    // The upper half paints the odd columns and the lower half the even ones,
                    // which makes the chequers.
                    if (painted->kind == GateKind::Finish && ((c & 1) != 0) == oddRow) continue;
                    const float cw = 2.0f * hw / columns;
                    put(lines, {x - hw + c * cw, y, cw, 1.0f});
                }
            }
        }
        fill(grass, groundColor);
        // The road goes down before the lines, which lie on top of it; the gate's band is in the
        // lines list for the same reason.
        fill(road, shade(alternate ? look.roadA : look.roadB));
        fill(edgeA, shade(look.edgeA));
        fill(edgeB, shade(look.edgeB));
        fill(lines, shade(look.lane));
        fill(centre, shade(kCentreLine));
    }
    return static_cast<float>(clipY);
}

// Places scenery in numbered slots fixed to the world, one on each side of the road. What stands
// in a slot is hashed from its number and side, so it stays the same while the camera passes, and
// nothing is kept between frames.
void WorldRenderer::collectScenery(const WorldView& view, const RoadProjection& projection) {
    const WorldCamera& camera = *view.camera;
    const WorldEnvironment& env = view.environment;
    const float reach = camera.cullDistance(env.sceneryLayer);
    const float spacing = env.scenery == Scenery::SnowyCity ? 14.0f
                          : env.scenery == Scenery::Desert  ? 16.0f
                                                            : 11.0f;
    // Scenery right beside the camera would fill the screen's edges for nothing.
    const float startZ = camera.position.z + std::max(camera.nearClip, 5.0f);
    const auto first = static_cast<int32_t>(std::ceil(startZ / spacing));
    const auto last = static_cast<int32_t>(std::floor((camera.position.z + reach) / spacing));
    for (int32_t n = first; n <= last; ++n) {
        const float z = n * spacing;
        const RoadStretch* s = stretchAt(view, z);
        // Half the road plus the 0.5 kerb, the edge from which offsets are measured. Where there
        // is no road it is 0, and scenery closes in on the centre.
        const float half = s ? s->laneCount * s->laneWidth * 0.5f + 0.5f : 0.0f;
        const float depth = z - camera.position.z;
        for (int side : {-1, 1}) {
            const float pick = hash01(n, side, 1);
            const float spread = hash01(n, side, 2);
            Billboard b;
            b.depth = depth;
            b.z = z + spacing * 0.5f * hash01(n, side, 3);
            float offset = 0.0f;
            switch (env.scenery) {
                case Scenery::Forest:
                    if (pick < 0.55f) {
                        b.body = Sprite::Pine, b.width = 4.5f, b.height = 9.0f;
                    } else if (pick < 0.85f) {
                        b.body = Sprite::LeafyTree, b.width = 6.4f, b.height = 8.0f;
                    } else {
                        b.body = Sprite::Bush, b.width = 3.4f, b.height = 2.0f;
                    }
                    offset = 3.0f + spread * 16.0f;
                    break;
                case Scenery::SnowyCity: {
                    if (pick < 0.8f) {
                        static constexpr Color kWalls[5] = {{0.76f, 0.62f, 0.52f, 1},
                                                            {0.62f, 0.68f, 0.80f, 1},
                                                            {0.84f, 0.80f, 0.72f, 1},
                                                            {0.56f, 0.58f, 0.64f, 1},
                                                            {0.80f, 0.56f, 0.50f, 1}};
                        b.body = Sprite::Building;
                        // The hash can be exactly 1, so the factor is 4.99 rather than 5: the
                        // index then tops out at 4, the last wall colour.
                        b.tint = kWalls[static_cast<int>(spread * 4.99f)];
                        b.width = 11.0f + 4.0f * spread;
                        b.height = b.width * (1.4f + 0.8f * hash01(n, side, 4));
                        // Houses drop the random shift along the road that other scenery gets, so
                        // they stand in an even row.
                        b.z = z;
                        offset = 5.0f;
                    } else {
                        b.body = Sprite::SnowyPine, b.width = 4.0f, b.height = 8.0f;
                        offset = 2.5f;
                    }
                    // Lamps line the kerb between the houses.
                    Billboard lamp;
                    lamp.depth = depth - spacing * 0.5f;
                    lamp.body = Sprite::StreetLamp, lamp.width = 0.9f, lamp.height = 6.0f;
                    lamp.z = z - spacing * 0.5f;
                    lamp.x = side * (half + 1.2f);
                    // The lamp stands half a spacing, 7, nearer than its slot. A slot only 5 ahead
                    // would put it at -2, behind the camera, so its depth needs a check of its
                    // own.
                    if (lamp.depth > 0.5f) billboards_.push_back(lamp);
                    break;
                }
                case Scenery::Desert:
                    // Leaves about three slots in ten empty; the continue goes on to the other
                    // side of the road.
                    if (pick < 0.3f) continue;
                    if (pick < 0.6f) {
                        b.body = Sprite::Cactus, b.width = 2.4f, b.height = 4.0f;
                    } else if (pick < 0.8f) {
                        b.body = Sprite::Rock, b.width = 4.0f + 3.0f * spread, b.height = 2.5f;
                    } else {
                        b.body = Sprite::DryBush, b.width = 2.6f, b.height = 1.5f;
                    }
                    offset = 3.0f + spread * 30.0f;
                    break;
            }
            // x is the middle of the sprite, so half its width is added: the inner edge then
            // stands at the offset from the kerb, and a wide sprite does not hang over the road.
            b.x = side * (half + offset + b.width * 0.5f);
            // Worked out again because z may have been shifted since, and the sort must go by
            // where the sprite really stands.
            b.depth = b.z - camera.position.z;
            // Only tests that the point can be projected at all. The bend is left out here;
            // place() projects again with it.
            if (projection.project(b.x, 0.0f, b.z)) billboards_.push_back(b);
        }
    }
}

// Turns the cars within the layer's cull distance into billboards. Tail lights, brake glow and
// flames are passed on only for cars seen from behind, because the front sprite has no place for
// them.
void WorldRenderer::collectCars(const WorldView& view, const RoadProjection&) {
    const WorldCamera& camera = *view.camera;
    for (const WorldCar& car : view.cars) {
        // The camera sees the face nearest to it.
        const float z = car.position.z - car.size.z * 0.5f;
        const float depth = z - camera.position.z;
        if (depth < camera.nearClip || depth > camera.cullDistance(car.layer)) continue;
        Billboard b;
        b.depth = depth;
        b.body = car.facingCamera ? Sprite::CarFrontBody : Sprite::CarRearBody;
        b.detail = car.facingCamera ? Sprite::CarFrontDetail : Sprite::CarRearDetail;
        b.tint = car.color;
        b.x = car.position.x;
        b.z = z;
        b.width = car.size.x * 1.02f;
        b.height = car.size.y;
        b.glow = car.brakeLights && !car.facingCamera;
        b.tailLights = car.facingCamera ? Color{0.0f, 0.0f, 0.0f, 0.0f} : car.tailLights;
        b.flames = car.flames && !car.facingCamera;
        billboards_.push_back(b);
    }
}

void WorldRenderer::collectGates(const WorldView& view, const RoadProjection&) {
    const WorldCamera& camera = *view.camera;
    for (const WorldGate& gate : view.gates) {
        const float depth = gate.z - camera.position.z;
        if (depth < camera.nearClip || depth > camera.cullDistance(gate.layer)) continue;
        Billboard b;
        b.depth = depth;
        b.z = gate.z;
        // Points into view.gates, which must outlive the frame's drawing. A set pointer is also
        // what marks the billboard as a gate, both in draw() and in coverBuildings().
        b.gate = &gate;
        billboards_.push_back(b);
    }
}

// Draws a sprite with tint and fog already in its texture. It tries the cache's texture for this
// size first, then a rung scaled to fit. False means neither was there and nothing was drawn, so
// the caller has to draw the sprite itself.
bool WorldRenderer::drawCached(Sprite sprite, const SDL_FRect& place, Color tint, Color fog,
                               float fogAmount) {
    // The texture's size may differ a little from the place, so it is centred across and lined up
    // with the bottom edge, which keeps the sprite's foot on the ground.
    if (const SpriteCache::Drawn drawn = cache_.get(sprite, place.w, place.h, tint, fog, fogAmount);
        drawn.texture) {
        // Whole pixels at the texture's own size: the blit needs no scaling.
        pixels_.copy(drawn.texture, nullptr,
                     static_cast<int>(std::round(place.x + (place.w - drawn.width) * 0.5f)),
                     static_cast<int>(std::round(place.y + place.h - drawn.height)));
        return true;
    }
    const SpriteCache::Drawn rung = cache_.rung(sprite, place.w, place.h, tint, fog, fogAmount);
    if (!rung.texture) return false;
    pixels_.copy(rung.texture, place, screen_);
    return true;
}

void WorldRenderer::drawBuilding(const Billboard& b, const SDL_FRect& dst, Color sun, Color fog,
                                 float fogAmount) {
    // Only the walls no nearer building hides are filled, and the windows on them.
    shown_.clear();
    // Covers were added from far to near, so those after this building's own are nearer. Starting
    // one past its own also keeps it from hiding itself. Without a cover the start is the end of
    // the list.
    const size_t nearer = b.cover == kNoCover ? cover_.size() : b.cover + 1;
    cover_.visibleParts(OpaqueCover::pixels(dst), nearer, shown_);
    // Wholly hidden. Leaving here is fine for the blend mode, which has not been changed yet.
    if (shown_.empty()) return;
    auto shade = [&](Color c) { return mix(lit(c, sun), fog, fogAmount); };
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    walls_.clear();
    for (const SDL_Rect& part : shown_) {
        walls_.push_back({static_cast<float>(part.x), static_cast<float>(part.y),
                          static_cast<float>(part.w), static_cast<float>(part.h)});
    }
    fill(walls_, shade(b.tint));
    // The snow on the roof is a twentieth of the height, but at least a pixel, so it does not
    // vanish on distant houses.
    const SDL_FRect roof{dst.x, dst.y, dst.w, std::max(1.0f, dst.h * 0.05f)};
    walls_.clear();
    OpaqueCover::clipTo(OpaqueCover::pixels(roof), shown_, walls_);
    fill(walls_, shade(rgb(0.95f, 0.97f, 1.0f)));
    // At 12 pixels a column is 3 wide and its window 1.5; on anything narrower the windows would
    // be mere specks.
    if (dst.w >= 12.0f) {
        // Four columns of windows, some lit, on floors of 2.5 m.
        const int floors = std::max(1, static_cast<int>(b.height / 2.5f) - 1);
        const float floorH = dst.h * 0.9f / (floors + 1);
        const float cell = dst.w / 4.0f;
        lit_.clear();
        dark_.clear();
        for (int f = 0; f < floors; ++f) {
            for (int c = 0; c < 4; ++c) {
                const SDL_FRect w{dst.x + cell * (c + 0.25f), dst.y + dst.h * 0.08f + floorH * f,
                                  cell * 0.5f, floorH * 0.55f};
                OpaqueCover::clipTo(
                    OpaqueCover::pixels(w), shown_,
                    hash01(static_cast<int32_t>(b.z), f * 4 + c, 7) > 0.6f ? lit_ : dark_);
            }
        }
        fill(lit_, shade(rgb(1.0f, 0.84f, 0.47f)));
        fill(dark_, shade(rgb(0.16f, 0.2f, 0.28f)));
    }
    // The sprite loop in draw() set blending once for the whole pass, so it has to be put back for
    // the sprites that follow.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The one place where a billboard becomes a screen rectangle. coverBuildings() and drawBillboard()
// both use it, so the area a house is said to hide matches the area it fills. Needs the boundaries
// from layRoad() and screen_.
std::optional<WorldRenderer::Placed> WorldRenderer::place(const Billboard& b,
                                                          const RoadProjection& projection) const {
    const auto p = projection.project(b.x, 0.0f, b.z, bendAt(b.z));
    if (!p) return std::nullopt;
    const float w = b.width * p->scale;
    const float h = b.height * p->scale;
    // Drops sprites narrower than 0.6 of a pixel and those wholly off the left or right of the
    // screen.
    if (w < 0.6f || p->x + w * 0.5f < 0.0f || p->x - w * 0.5f > screen_.x) return std::nullopt;
    // The projected point is the middle of the foot. At scale 20 a pine 4.5 wide and 9 high
    // becomes 90 x 180 pixels standing on it.
    return Placed{{p->x - w * 0.5f, p->y - h, w, h}, p->depth};
}

void WorldRenderer::coverBuildings(const RoadProjection& projection) {
    cover_.clear();
    // By reference, because the cover's index is stored in the billboard for drawBuilding() to
    // read later.
    for (Billboard& b : billboards_) {
        if (b.gate || b.body != Sprite::Building) continue;
        if (const auto placed = place(b, projection)) {
            b.cover = cover_.add(OpaqueCover::pixels(placed->dst));
        }
    }
}

void WorldRenderer::drawBillboard(const Billboard& b, const WorldView& view,
                                  const RoadProjection& projection) {
    const auto placed = place(b, projection);
    if (!placed) return;
    const SDL_FRect& dst = placed->dst;
    const WorldEnvironment& env = view.environment;
    const float fog = fogAt(env, placed->depth);
    if (b.body == Sprite::Building) {
        drawBuilding(b, dst, env.sunColor, env.fogColor, fog);
        return;
    }
    const Color sunlit = lit({1.0f, 1.0f, 1.0f, 1.0f}, env.sunColor);
    // The body takes the billboard's tint, the detail only the sunlight, so a car's paint does not
    // colour its detail layer.
    if (drawCached(b.body, dst, lit(b.tint, env.sunColor), env.fogColor, fog)) {
        // Sprite::Count serves as "no detail".
        if (b.detail != Sprite::Count) drawCached(b.detail, dst, sunlit, env.fogColor, fog);
        drawCarLights(b, dst);
        // The brake glow is drawn without fog or sun tint, so it stands out at a distance.
        if (b.glow)
            drawCached(Sprite::BrakeGlow, dst, {1.0f, 1.0f, 1.0f, 1.0f}, env.fogColor, 0.0f);
        return;
    }

    // Too big to cache: scaled and tinted as it is drawn, with the fog laid over its shape.
    if (SDL_Texture* body = sprites_.texture(b.body)) {
        tint(body, lit(b.tint, env.sunColor));
        ClippedCopy::draw(pixels_.direct(), body, dst, screen_);
    }
    if (b.detail != Sprite::Count) {
        if (SDL_Texture* detail = sprites_.texture(b.detail)) {
            tint(detail, sunlit);
            ClippedCopy::draw(pixels_.direct(), detail, dst, screen_);
        }
    }
    drawCarLights(b, dst);
    if (b.glow) {
        if (SDL_Texture* glow = sprites_.texture(Sprite::BrakeGlow)) {
            tint(glow, {1.0f, 1.0f, 1.0f, 1.0f});
            ClippedCopy::draw(pixels_.direct(), glow, dst, screen_);
        }
    }
    // Fog of 2% or less would hardly show, so the extra blended draw is saved.
    if (fog > 0.02f) {
        if (SDL_Texture* shape = sprites_.silhouette(b.body)) {
            // The silhouette in the fog colour, with the fog amount as its alpha, gives the same
            // blend as mix() does for cached sprites. It comes last, so here it also veils the
            // lights and the glow.
            tint(shape, {env.fogColor.r, env.fogColor.g, env.fogColor.b, fog});
            ClippedCopy::draw(pixels_.direct(), shape, dst, screen_);
        }
    }
}

void WorldRenderer::drawGate(const Billboard& b, const WorldView& view,
                             const RoadProjection& projection) {
    const WorldGate& gate = *b.gate;
    const RoadStretch* s = stretchAt(view, gate.z);
    // The posts stand 0.8 outside the lanes, beyond the 0.5 kerb.
    const float half = (s ? s->laneCount * s->laneWidth * 0.5f : 7.2f) + 0.8f;
    const float bend = bendAt(gate.z);
    const auto left = projection.project(-half, 0.0f, gate.z, bend);
    const auto right = projection.project(half, 0.0f, gate.z, bend);
    if (!left || !right) return;
    // Both posts are at the same z, so one scale serves for the whole gate.
    const float scale = left->scale;
    const WorldEnvironment& env = view.environment;
    const float fog = fogAt(env, left->depth);
    auto shade = [&](Color c) { return mix(lit(c, env.sunColor), env.fogColor, fog); };

    const float post = 0.5f * scale;
    const float top = left->y - 6.6f * scale;
    const SDL_FRect posts[2] = {{left->x - post * 0.5f, top, post, left->y - top},
                                {right->x - post * 0.5f, top, post, right->y - top}};
    pixels_.fill(posts, 2, toSdl(shade(rgb(0.85f, 0.86f, 0.88f))));

    const bool finish = gate.kind == GateKind::Finish;
    const Color banner = finish ? rgb(0.88f, 0.16f, 0.18f) : rgb(0.16f, 0.46f, 0.95f);
    // The banner reaches from the outer edge of one post to that of the other and hangs 1.5 down
    // from their tops.
    const SDL_FRect band{left->x - post * 0.5f, top, right->x - left->x + post, 1.5f * scale};
    pixels_.fill(band, toSdl(shade(banner)));
    // At scale 20 the banner is 30 pixels high and the label 18. At scale 8 it is 12, which leaves
    // 7, too small to read, and the label is left out.
    const int pixels = static_cast<int>(band.h * 0.62f);
    if (pixels >= 8) {
        drawGateLabel(finish ? "FINISH" : "CHECKPOINT", pixels, band, shade(rgb(1.0f, 1.0f, 1.0f)));
    }
}

// Takes the first listed size that is large enough, so the list must be in ascending order. A
// request beyond the last gets the last, and the label is then scaled up instead of down.
int WorldRenderer::gateLabelSize(int pixels) {
    for (int size : kGateLabelSizes) {
        if (size >= pixels) return size;
    }
    return kGateLabelSizes.back();
}

void WorldRenderer::drawGateLabel(const char* label, int pixels, const SDL_FRect& band,
                                  Color color) {
    // A gate nearing the camera grows every frame: its label is made at one of a few sizes and
    // scaled, or every frame would render the font at a new size.
    const int made = gateLabelSize(pixels);
    const float scale = static_cast<float>(pixels) / static_cast<float>(made);
    // Measured at the size the glyphs are made, so the height has to be scaled before it can be
    // centred in the banner.
    const Vec2 size = glyphs_.measure(label, made, true);
    const Vec2 origin{band.x, band.y + (band.h - size.y * scale) * 0.5f};
    // Captures the locals by reference and is handed on by address, so it is good only for the
    // draw call below.
    const GlyphCache::PointMap scaled = [&](Vec2 p) {
        return Vec2{origin.x + p.x * scale, origin.y + p.y * scale};
    };
    // Text is laid out in unscaled units, so the width is divided by the scale first: a band of
    // 300 at scale 0.75 is laid out as 400, and the mapping brings it back to 300 with the label
    // centred.
    glyphs_.draw(label, made, true, {0.0f, 0.0f}, band.w / scale, TextAlign::Center, color, 0.0f,
                 &scaled);
}

}  // namespace nm
