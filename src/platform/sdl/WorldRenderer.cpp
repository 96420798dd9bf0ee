// The world renderer, in drawing order:
//   sky       gradient bands, the sun, the stage's horizon strip, fog below the horizon
//   road      segments from near to far, each filling only the screen rows still empty
//   sprites   scenery, cars and gates, far to near, with fog laid over them
#include "platform/sdl/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/sdl/GlyphCache.h"
#include "platform/sdl/SpriteSet.h"

namespace nm {
namespace {

struct Look {
    Color groundA, groundB, roadA, roadB, edgeA, edgeB, lane, horizon;
    Sprite horizonSprite;
};

constexpr Color rgb(float r, float g, float b) {
    return {r, g, b, 1.0f};
}

const Look& lookOf(Scenery scenery) {
    static const Look forest{
        rgb(0.36f, 0.62f, 0.28f), rgb(0.32f, 0.57f, 0.25f), rgb(0.36f, 0.37f, 0.40f),
        rgb(0.34f, 0.35f, 0.38f), rgb(0.80f, 0.16f, 0.15f), rgb(0.95f, 0.95f, 0.95f),
        rgb(0.94f, 0.94f, 0.94f), rgb(0.20f, 0.40f, 0.26f), Sprite::Hills};
    static const Look city{
        rgb(0.92f, 0.94f, 0.98f), rgb(0.87f, 0.90f, 0.95f), rgb(0.42f, 0.44f, 0.48f),
        rgb(0.40f, 0.42f, 0.46f), rgb(0.62f, 0.64f, 0.68f), rgb(0.90f, 0.91f, 0.93f),
        rgb(0.96f, 0.96f, 0.96f), rgb(0.46f, 0.52f, 0.62f), Sprite::Skyline};
    static const Look desert{
        rgb(0.88f, 0.75f, 0.50f), rgb(0.84f, 0.71f, 0.46f), rgb(0.45f, 0.42f, 0.40f),
        rgb(0.43f, 0.40f, 0.38f), rgb(0.80f, 0.16f, 0.15f), rgb(0.95f, 0.95f, 0.95f),
        rgb(0.96f, 0.94f, 0.88f), rgb(0.78f, 0.58f, 0.40f), Sprite::Dunes};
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
const RoadStretch kDefaultRoad{-1e9f, 2e9f, 0.0f, 4, 3.6f, false};

Color mix(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

Color lit(Color c, Color sun) {
    return {c.r * sun.r, c.g * sun.g, c.b * sun.b, c.a};
}

Uint8 toByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

void setColor(SDL_Renderer* r, Color c) {
    SDL_SetRenderDrawColor(r, toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a));
}

void fill(SDL_Renderer* r, const std::vector<SDL_FRect>& rects, Color c) {
    if (rects.empty()) return;
    setColor(r, c);
    SDL_RenderFillRectsF(r, rects.data(), static_cast<int>(rects.size()));
}

float hash01(int32_t a, int32_t b, uint32_t salt) {
    uint32_t n = static_cast<uint32_t>(a) * 73856093u ^ static_cast<uint32_t>(b) * 19349663u ^
                 salt * 83492791u;
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    return static_cast<float>(n & 0xffffu) / 65535.0f;
}

void tint(SDL_Texture* texture, Color c) {
    SDL_SetTextureColorMod(texture, toByte(c.r), toByte(c.g), toByte(c.b));
    SDL_SetTextureAlphaMod(texture, toByte(c.a));
}

}  // namespace

float WorldRenderer::fogAt(const WorldEnvironment& env, float depth) const {
    if (env.fogEnd <= env.fogStart) return depth >= env.fogEnd ? 1.0f : 0.0f;
    return std::clamp((depth - env.fogStart) / (env.fogEnd - env.fogStart), 0.0f, 1.0f);
}

const RoadStretch* WorldRenderer::stretchAt(const WorldView& view, float z) const {
    if (view.road.empty()) return &kDefaultRoad;
    auto it = std::upper_bound(sorted_.begin(), sorted_.end(), z,
                               [](float value, const RoadStretch* s) { return value < s->startZ; });
    if (it == sorted_.begin()) return nullptr;
    const RoadStretch* s = *(it - 1);
    return z < s->startZ + s->length ? s : nullptr;
}

float WorldRenderer::bendAt(float z) const {
    if (boundaries_.empty() || z <= boundaries_.front().z) return 0.0f;
    auto it = std::lower_bound(boundaries_.begin(), boundaries_.end(), z,
                               [](const Boundary& b, float value) { return b.z < value; });
    if (it == boundaries_.end()) return boundaries_.back().bend;
    const Boundary& far = *it;
    const Boundary& near = *(it - 1);
    const float t = far.z > near.z ? (z - near.z) / (far.z - near.z) : 0.0f;
    return lerp(near.bend, far.bend, t);
}

void WorldRenderer::draw(const WorldView& view, Vec2 screen) {
    if (!view.camera) return;
    screenWidth_ = screen.x;
    const RoadProjection projection(*view.camera, screen);
    drawSky(view, projection, screen);

    const float horizon = std::clamp(projection.horizonY(), 0.0f, screen.y);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    setColor(renderer_, view.environment.fogColor);
    const SDL_FRect below{0.0f, horizon, screen.x, screen.y - horizon};
    SDL_RenderFillRectF(renderer_, &below);
    if (view.camera->farClip <= 1.0f) return;

    drawRoad(view, projection, screen);
    billboards_.clear();
    collectScenery(view, projection);
    collectCars(view, projection);
    collectGates(view, projection);
    std::stable_sort(billboards_.begin(), billboards_.end(),
                     [](const Billboard& a, const Billboard& b) { return a.depth > b.depth; });
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const Billboard& b : billboards_) {
        if (b.gate) {
            drawGate(b, view, projection);
        } else {
            drawBillboard(b, view, projection);
        }
    }
}

void WorldRenderer::drawSky(const WorldView& view, const RoadProjection& projection, Vec2 screen) {
    const WorldEnvironment& env = view.environment;
    const float horizon = std::clamp(projection.horizonY(), 0.0f, screen.y);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    constexpr int kBands = 48;
    for (int i = 0; i < kBands && horizon > 0.0f; ++i) {
        const float y0 = std::floor(horizon * i / kBands);
        const float y1 = std::floor(horizon * (i + 1) / kBands);
        setColor(renderer_, mix(env.skyTop, env.skyHorizon, (i + 0.5f) / kBands));
        const SDL_FRect band{0.0f, y0, screen.x, y1 - y0};
        SDL_RenderFillRectF(renderer_, &band);
    }

    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const float sunX = screen.x * 0.76f + projection.yawShift();
    const float sunY = projection.horizonY() - screen.y * 0.26f;
    const float glowSize = screen.y * 0.42f;
    if (SDL_Texture* glow = sprites_.texture(Sprite::Glow)) {
        tint(glow, {env.sunColor.r, env.sunColor.g, env.sunColor.b, 0.9f});
        const SDL_FRect rect{sunX - glowSize * 0.5f, sunY - glowSize * 0.5f, glowSize, glowSize};
        SDL_RenderCopyF(renderer_, glow, nullptr, &rect);
    }
    if (SDL_Texture* disc = sprites_.texture(Sprite::Circle)) {
        const float size = screen.y * 0.09f;
        tint(disc, mix(env.sunColor, {1.0f, 1.0f, 1.0f, 1.0f}, 0.55f));
        const SDL_FRect rect{sunX - size * 0.5f, sunY - size * 0.5f, size, size};
        SDL_RenderCopyF(renderer_, disc, nullptr, &rect);
    }

    const Look& look = lookOf(env.scenery);
    SDL_Texture* strip = sprites_.texture(look.horizonSprite);
    if (!strip || view.camera->farClip <= 1.0f) return;
    const float height = screen.y * 0.13f;
    const float width = height * static_cast<float>(sprites_.width(look.horizonSprite)) /
                        static_cast<float>(sprites_.height(look.horizonSprite));
    tint(strip, mix(lit(look.horizon, env.sunColor), env.fogColor, 0.35f));
    float x = std::fmod(projection.yawShift(), width);
    if (x > 0.0f) x -= width;
    for (; x < screen.x; x += width) {
        const SDL_FRect rect{x, projection.horizonY() - height + 1.0f, width + 1.0f, height};
        SDL_RenderCopyF(renderer_, strip, nullptr, &rect);
    }
}

void WorldRenderer::drawRoad(const WorldView& view, const RoadProjection& projection, Vec2 screen) {
    const WorldCamera& camera = *view.camera;
    const WorldEnvironment& env = view.environment;
    const Look& look = lookOf(env.scenery);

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
    float grid = (std::floor(nearZ / kSegment) + 1.0f) * kSegment;
    while (true) {
        boundaries_.push_back({z, bend, stretchAt(view, z)});
        if (z >= farZ) break;
        const float next = std::min(grid, farZ);
        const RoadStretch* s = stretchAt(view, z);
        const float dz = next - z;
        if (s) slope += s->curvature * dz;
        bend += slope * dz;
        z = next;
        grid += kSegment;
    }

    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    std::vector<SDL_FRect> road, edgeA, edgeB, lines, centre;
    int clipY = static_cast<int>(screen.y);
    for (size_t i = 0; i + 1 < boundaries_.size() && clipY > 0; ++i) {
        const Boundary& n = boundaries_[i];
        const Boundary& f = boundaries_[i + 1];
        const auto pn = projection.project(0.0f, 0.0f, n.z, n.bend);
        const auto pf = projection.project(0.0f, 0.0f, f.z, f.bend);
        if (!pn || !pf) continue;
        const int top = std::max(0, static_cast<int>(std::ceil(pf->y - 0.5f)));
        const int bottom = std::min(clipY - 1, static_cast<int>(std::floor(pn->y - 0.5f)));
        if (top > bottom) continue;
        clipY = top;

        const float midZ = (n.z + f.z) * 0.5f;
        const auto index = static_cast<int64_t>(std::floor(midZ / kSegment));
        const bool alternate = (index & 1) != 0;
        const float fog = fogAt(env, midZ - camera.position.z);
        auto shade = [&](Color c) { return mix(lit(c, env.sunColor), env.fogColor, fog); };

        setColor(renderer_, shade(alternate ? look.groundA : look.groundB));
        const SDL_FRect ground{0.0f, static_cast<float>(top), screen.x,
                               static_cast<float>(bottom - top + 1)};
        SDL_RenderFillRectF(renderer_, &ground);

        const RoadStretch* s = stretchAt(view, midZ);
        if (!s) continue;
        const float half = s->laneCount * s->laneWidth * 0.5f;
        const bool dashOn = (index & 2) == 0;
        const WorldGate* painted = nullptr;
        for (const WorldGate& g : view.gates) {
            if (g.z >= n.z - kSegment && g.z < f.z) painted = &g;
        }
        road.clear(), edgeA.clear(), edgeB.clear(), lines.clear(), centre.clear();
        std::vector<SDL_FRect>& edge = alternate ? edgeA : edgeB;
        for (int row = top; row <= bottom; ++row) {
            const float span = pn->y - pf->y;
            const float t =
                span > 0.0f ? std::clamp((pn->y - (row + 0.5f)) / span, 0.0f, 1.0f) : 0.0f;
            const float x = lerp(pn->x, pf->x, t);
            const float scale = lerp(pn->scale, pf->scale, t);
            const float hw = half * scale;
            const float ew = 0.5f * scale;
            const float y = static_cast<float>(row);
            road.push_back({x - hw, y, 2.0f * hw, 1.0f});
            edge.push_back({x - hw - ew, y, ew, 1.0f});
            edge.push_back({x + hw, y, ew, 1.0f});
            const float lw = std::max(1.0f, 0.14f * scale);
            for (int lane = 1; lane < s->laneCount; ++lane) {
                const float lx = x - hw + lane * s->laneWidth * scale;
                const bool middle = s->twoWay && lane * 2 == s->laneCount;
                if (middle) {
                    centre.push_back({lx - lw * 1.6f, y, lw, 1.0f});
                    centre.push_back({lx + lw * 0.6f, y, lw, 1.0f});
                } else if (dashOn) {
                    lines.push_back({lx - lw * 0.5f, y, lw, 1.0f});
                }
            }
            if (painted) {
                // The finish is chequered across the road; a checkpoint is a plain bright band.
                const int columns = painted->kind == GateKind::Finish ? 10 : 1;
                const bool oddRow = (row - top) * 2 >= (bottom - top + 1);
                for (int c = 0; c < columns; ++c) {
                    if (painted->kind == GateKind::Finish && ((c & 1) != 0) == oddRow) continue;
                    const float cw = 2.0f * hw / columns;
                    lines.push_back({x - hw + c * cw, y, cw, 1.0f});
                }
            }
        }
        fill(renderer_, road, shade(alternate ? look.roadA : look.roadB));
        fill(renderer_, edgeA, shade(look.edgeA));
        fill(renderer_, edgeB, shade(look.edgeB));
        fill(renderer_, lines, shade(look.lane));
        fill(renderer_, centre, shade(kCentreLine));
    }
}

void WorldRenderer::collectScenery(const WorldView& view, const RoadProjection& projection) {
    const WorldCamera& camera = *view.camera;
    const WorldEnvironment& env = view.environment;
    const float reach = camera.cullDistance(env.sceneryLayer);
    const float spacing = env.scenery == Scenery::SnowyCity ? 14.0f
                          : env.scenery == Scenery::Desert  ? 16.0f
                                                            : 8.0f;
    const float startZ = camera.position.z + std::max(camera.nearClip, 0.5f);
    const auto first = static_cast<int32_t>(std::ceil(startZ / spacing));
    const auto last = static_cast<int32_t>(std::floor((camera.position.z + reach) / spacing));
    for (int32_t n = first; n <= last; ++n) {
        const float z = n * spacing;
        const RoadStretch* s = stretchAt(view, z);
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
                    offset = 2.0f + spread * 14.0f;
                    break;
                case Scenery::SnowyCity: {
                    if (pick < 0.8f) {
                        static constexpr Color kWalls[5] = {{0.76f, 0.62f, 0.52f, 1},
                                                            {0.62f, 0.68f, 0.80f, 1},
                                                            {0.84f, 0.80f, 0.72f, 1},
                                                            {0.56f, 0.58f, 0.64f, 1},
                                                            {0.80f, 0.56f, 0.50f, 1}};
                        b.body = Sprite::Building, b.detail = Sprite::BuildingWindows;
                        b.tint = kWalls[static_cast<int>(spread * 4.99f)];
                        b.width = 11.0f + 4.0f * spread;
                        b.height = b.width * (1.4f + 0.8f * hash01(n, side, 4));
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
                    if (lamp.depth > 0.5f) billboards_.push_back(lamp);
                    break;
                }
                case Scenery::Desert:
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
            b.x = side * (half + offset + b.width * 0.5f);
            b.depth = b.z - camera.position.z;
            if (projection.project(b.x, 0.0f, b.z)) billboards_.push_back(b);
        }
    }
}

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
        b.gate = &gate;
        billboards_.push_back(b);
    }
}

void WorldRenderer::drawBillboard(const Billboard& b, const WorldView& view,
                                  const RoadProjection& projection) {
    const auto p = projection.project(b.x, 0.0f, b.z, bendAt(b.z));
    if (!p) return;
    const float w = b.width * p->scale;
    const float h = b.height * p->scale;
    if (w < 0.6f || p->x + w * 0.5f < 0.0f || p->x - w * 0.5f > screenWidth_) return;
    const SDL_FRect dst{p->x - w * 0.5f, p->y - h, w, h};
    const WorldEnvironment& env = view.environment;
    if (SDL_Texture* body = sprites_.texture(b.body)) {
        tint(body, lit(b.tint, env.sunColor));
        SDL_RenderCopyF(renderer_, body, nullptr, &dst);
    }
    if (b.detail != Sprite::Count) {
        if (SDL_Texture* detail = sprites_.texture(b.detail)) {
            tint(detail, lit({1.0f, 1.0f, 1.0f, 1.0f}, env.sunColor));
            SDL_RenderCopyF(renderer_, detail, nullptr, &dst);
        }
    }
    if (b.glow) {
        if (SDL_Texture* glow = sprites_.texture(Sprite::BrakeGlow)) {
            tint(glow, {1.0f, 1.0f, 1.0f, 1.0f});
            SDL_RenderCopyF(renderer_, glow, nullptr, &dst);
        }
    }
    const float fog = fogAt(env, p->depth);
    if (fog > 0.02f) {
        if (SDL_Texture* shape = sprites_.silhouette(b.body)) {
            tint(shape, {env.fogColor.r, env.fogColor.g, env.fogColor.b, fog});
            SDL_RenderCopyF(renderer_, shape, nullptr, &dst);
        }
    }
}

void WorldRenderer::drawGate(const Billboard& b, const WorldView& view,
                             const RoadProjection& projection) {
    const WorldGate& gate = *b.gate;
    const RoadStretch* s = stretchAt(view, gate.z);
    const float half = (s ? s->laneCount * s->laneWidth * 0.5f : 7.2f) + 0.8f;
    const float bend = bendAt(gate.z);
    const auto left = projection.project(-half, 0.0f, gate.z, bend);
    const auto right = projection.project(half, 0.0f, gate.z, bend);
    if (!left || !right) return;
    const float scale = left->scale;
    const WorldEnvironment& env = view.environment;
    const float fog = fogAt(env, left->depth);
    auto shade = [&](Color c) { return mix(lit(c, env.sunColor), env.fogColor, fog); };

    const float post = 0.5f * scale;
    const float top = left->y - 6.6f * scale;
    setColor(renderer_, shade(rgb(0.85f, 0.86f, 0.88f)));
    const SDL_FRect posts[2] = {{left->x - post * 0.5f, top, post, left->y - top},
                                {right->x - post * 0.5f, top, post, right->y - top}};
    SDL_RenderFillRectsF(renderer_, posts, 2);

    const bool finish = gate.kind == GateKind::Finish;
    const Color banner = finish ? rgb(0.88f, 0.16f, 0.18f) : rgb(0.16f, 0.46f, 0.95f);
    setColor(renderer_, shade(banner));
    const SDL_FRect band{left->x - post * 0.5f, top, right->x - left->x + post, 1.5f * scale};
    SDL_RenderFillRectF(renderer_, &band);
    const int pixels = static_cast<int>(band.h * 0.62f);
    if (pixels >= 8) {
        const char* label = finish ? "FINISH" : "CHECKPOINT";
        const Vec2 size = glyphs_.measure(label, pixels, true);
        glyphs_.draw(label, pixels, true, {band.x, band.y + (band.h - size.y) * 0.5f}, band.w,
                     TextAlign::Center, shade(rgb(1.0f, 1.0f, 1.0f)));
    }
}

}  // namespace nm
