/*
 * Walks the widget tree in drawing order, finds each object's screen quad, skips what cannot be
 * seen, sets the mask's clip and passes the enabled widgets to a draw method each. Those methods
 * end in a few primitives: plain fills, rounded boxes, and pictures copied from the scaled cache
 * or, when it has none, drawn from the sprite's own texture. Cached pictures are asked for in an
 * opaque colour and get their alpha at the copy, so the warm-up pass and the drawing must round
 * sizes and colours alike. Both warm-up passes resume from an index the caller keeps.
 */
#include "platform/sdl/UiRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/World.h"
#include "platform/sdl/ClippedCopy.h"
#include "platform/sdl/FillGeometry.h"
#include "platform/sdl/GlyphCache.h"
#include "platform/sdl/SpriteSet.h"
#include "platform/sdl/TriangleByTriangle.h"
#include "platform/sdl/UiGeometry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiHitTest.h"

namespace nm {
namespace {

// Clamps before scaling, so a product above 1 stays at 255 instead of wrapping round; 0.5 gives
// 127.5, which rounds to 128.
Uint8 toByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color toSdl(Color c) {
    return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

// The cached pictures are made opaque and faded as they are drawn, so that one fading in or out
// is drawn from one picture.
Color opaque(Color c) {
    return {c.r, c.g, c.b, 1.0f};
}

Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The tint of the button whose graphic this image is: one on its own object or its parent.
Color buttonTint(const Image& image) {
    for (const GameObject* o = &image.gameObject(); o; o = o->parent()) {
        const Button* button = o->getComponent<Button>();
        // Matched by the graphic pointer, so an icon or label image that merely sits on a button
        // stays untinted.
        if (button && button->enabled() && button->graphic() == &image) return button->tint();
        // The first pass looks at the image's own object and the second at its parent; the walk
        // ends there.
        if (o != &image.gameObject()) break;
    }
    return {1.0f, 1.0f, 1.0f, 1.0f};
}

// Whether `rect`, widened by `margin` each way, reaches into `part`.
bool touches(const SDL_Rect& part, const UiRect& rect, float margin) {
    return rect.x - margin < part.x + part.w && rect.x + rect.width + margin > part.x &&
           rect.y - margin < part.y + part.h && rect.y + rect.height + margin > part.y;
}

// A picture's place in whole pixels.
SDL_Rect wholePixels(const UiRect& rect) {
    return {static_cast<int>(std::lround(rect.x)), static_cast<int>(std::lround(rect.y)),
            static_cast<int>(std::lround(rect.width)), static_cast<int>(std::lround(rect.height))};
}

// Scales with the interface but stays visible on small screens: a scale of 2 gives 8 pixels, a
// scale of 0.5 would give 2 and is raised to 3.
float highlightWidth(const UiQuad& quad) {
    return std::max(3.0f, 4.0f * quad.pixelsPerUnit);
}

}  // namespace

// `pictures_` is built from `pixels_`, so `pixels_` must stay declared before it in the class:
// members are initialised in declaration order, whatever order this list has.
UiRenderer::UiRenderer(SDL_Renderer* renderer, const SpriteSet& sprites, GlyphCache& glyphs,
                       PixelTarget& pixels)
    : renderer_(renderer),
      sprites_(sprites),
      glyphs_(glyphs),
      pixels_(pixels),
      pictures_(renderer, sprites, pixels_.lockable()) {}

void UiRenderer::draw(const World& world, Vec2 screenSize, const SDL_Rect* part) {
    // Opens the picture cache's frame before any draw method below asks it for a picture.
    pictures_.beginFrame();
    for (const GameObject* object : UiHitTest::drawOrder(world)) {
        if (!object->activeInHierarchy() || object->isDestroyed()) continue;
        // Comes before the quad, because finding the quad walks the parents and plain containers
        // have no use for it.
        if (!drawsSomething(*object)) continue;
        const Image* image = object->getComponent<Image>();
        const Slider* slider = object->getComponent<Slider>();
        const Scrollbar* bar = object->getComponent<Scrollbar>();
        const Text* text = object->getComponent<Text>();
        const bool drawsImage = image && image->enabled();
        const bool drawsText = text && text->enabled() && !text->text().empty();
        const auto quad = UiGeometry::quad(*object, screenSize);
        // A panel shown by growing it is still active while it is scaled to nothing.
        if (!quad || quad->bounds().width <= 0.0f || quad->bounds().height <= 0.0f) continue;
        // Pictures and fills stay in their rect (a slider's knob half its height past it); a
        // text's lines may overflow it, and are clipped anyway.
        const UiRect box = quad->bounds();
        // For a 200 x 40 slider this is 22 pixels: 20 for the half knob that hangs over at either
        // end, and 2 to spare for rounding to whole pixels.
        const float reach = std::min(box.width, box.height) * 0.5f + 2.0f;
        if (part && !drawsText && !touches(*part, box, reach)) continue;
        const auto clip = RectMask::clipOf(*object, screenSize);
        if (clip) {
            SDL_Rect pixels{static_cast<int>(std::floor(clip->x)),
                            static_cast<int>(std::floor(clip->y)),
                            static_cast<int>(std::ceil(clip->width)),
                            static_cast<int>(std::ceil(clip->height))};
            // From here `pixels` is the overlap of the mask and the redrawn part, so a masked
            // object cannot paint outside either one.
            if (part && !SDL_IntersectRect(&pixels, part, &pixels)) continue;
            if (pixels.w <= 0 || pixels.h <= 0) continue;
            // A list's rows scrolled out of its viewport.
            if (!drawsText && !touches(pixels, box, reach)) continue;
            SDL_RenderSetClipRect(renderer_, &pixels);
        }
        // The order matters when one object has several widgets: its text lies over its image.
        if (drawsImage) drawImage(*image, *quad);
        if (slider && slider->enabled()) drawSlider(*slider, *quad);
        if (bar && bar->enabled()) drawScrollbar(*bar, *quad);
        if (drawsText) drawText(*text, *quad);
        // Unmasked objects draw under whatever clip is current, so the mask must not outlast its
        // object. A null `part` turns clipping off.
        if (clip) SDL_RenderSetClipRect(renderer_, part);
    }
}

bool UiRenderer::prebuildText(const World& world, Vec2 screenSize, bool shownOnly,
                              const std::function<bool()>& enough, size_t& next) {
    // The order is built afresh at each call, so `next` points at the same object only while the
    // tree's drawing order is unchanged between calls.
    const std::vector<GameObject*> order = UiHitTest::drawOrder(world);
    for (; next < order.size(); ++next) {
        // Returning here leaves `next` on an object not yet handled, so the following call starts
        // with it and none is skipped.
        if (enough()) return false;
        const GameObject* object = order[next];
        if (object->isDestroyed() || (shownOnly && !object->activeInHierarchy())) continue;
        const Text* text = object->getComponent<Text>();
        if (!text || text->text().empty() || (shownOnly && !text->enabled())) continue;
        const auto quad = UiGeometry::quad(*object, screenSize);
        if (!quad) continue;
        const int pixels = pixelSize(*text, *quad);
        // Called for the glyphs it makes; the measured size is dropped. The pixel size is found as
        // in drawText, which draws nothing below 4, so a panel scaled to nothing makes no glyphs
        // here either.
        if (pixels >= 4) glyphs_.measure(text->text(), pixels, text->bold);
    }
    return true;
}

bool UiRenderer::drawsSomething(const GameObject& object) {
    const Image* image = object.getComponent<Image>();
    const Text* text = object.getComponent<Text>();
    const Slider* slider = object.getComponent<Slider>();
    const Scrollbar* bar = object.getComponent<Scrollbar>();
    return (image && image->enabled()) || (text && text->enabled() && !text->text().empty()) ||
           (slider && slider->enabled()) || (bar && bar->enabled());
}

Color UiRenderer::imageColor(const Image& image) {
    return times(image.color, buttonTint(image));
}

// At one pixel per unit the bars are 4 wide and the reach is 8, so a 100 x 40 button gets a 116 x
// 56 frame.
UiRect UiRenderer::highlightFrame(const UiQuad& quad) {
    const UiRect box = quad.bounds();
    // The frame's width, and as wide a gap inside it.
    const float reach = 2.0f * highlightWidth(quad);
    return {box.x - reach, box.y - reach, box.width + 2 * reach, box.height + 2 * reach};
}

bool UiRenderer::preparePictures(const World& world, Vec2 screenSize, size_t pixels, size_t& next) {
    const std::vector<GameObject*> order = UiHitTest::drawOrder(world);
    size_t made = 0;
    for (; next < order.size(); ++next) {
        // Checked before a picture is made, not after, so the last one may go over: with a budget
        // of 10000 and pictures of 8000, two are made. At least one picture can be made for any
        // budget above zero, however large the picture is.
        if (made >= pixels) return false;
        const GameObject* object = order[next];
        const Image* image = object->getComponent<Image>();
        if (object->isDestroyed() || !image || !image->enabled()) continue;
        // Only images that would reach drawPicture are prepared. Filled ones take another path and
        // ask the cache when they are drawn.
        if (image->type != ImageType::Simple) continue;
        const Sprite sprite = SpriteFactory::named(image->sprite);
        // White is drawn as a fill and Rounded from its corners, so neither needs a picture of the
        // whole rect.
        if (sprite == Sprite::White || sprite == Sprite::Rounded) continue;
        const auto quad = UiGeometry::quad(*object, screenSize);
        if (!quad || quad->rotated) continue;
        const UiRect b = quad->bounds();
        // The size is rounded and the colour made opaque exactly as drawPicture does it; a
        // difference in either would prepare a picture that drawing never asks for.
        made += pictures_.prepare(sprite, static_cast<int>(std::lround(b.width)),
                                  static_cast<int>(std::lround(b.height)),
                                  toSdl(opaque(imageColor(*image))));
    }
    return true;
}

void UiRenderer::drawHighlight(const GameObject& object, Vec2 screenSize) {
    const auto quad = UiGeometry::quad(object, screenSize);
    if (!quad) return;
    const UiRect frame = highlightFrame(*quad);
    const float width = highlightWidth(*quad);
    const float x = frame.x, y = frame.y, w = frame.width, h = frame.height;
    constexpr Color kHighlight{1.0f, 1.0f, 1.0f, 1.0f};
    fillRect({x, y, w, width}, kHighlight);
    fillRect({x, y + h - width, w, width}, kHighlight);
    // The side bars start below the top bar and end above the bottom one: in a frame 56 high with
    // bars of 4 they are 48 tall.
    fillRect({x, y + width, width, h - 2 * width}, kHighlight);
    fillRect({x + w - width, y + width, width, h - 2 * width}, kHighlight);
}

void UiRenderer::fillRect(const SDL_FRect& rect, Color color) {
    // Opaque fills skip blending, which is most of a software renderer's cost.
    SDL_SetRenderDrawBlendMode(renderer_,
                               color.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    pixels_.fill(rect, toSdl(color));
}

void UiRenderer::drawRounded(float x, float y, float w, float h, float radius, Color color) {
    if (w <= 0.0f || h <= 0.0f || color.a <= 0.0f) return;
    SDL_Texture* texture = sprites_.texture(Sprite::Rounded);
    // Whole pixels, so the corners and the fills between them meet without a seam.
    const float r = std::round(std::min({radius, w * 0.5f, h * 0.5f}));
    // Edges are rounded rather than the width, so boxes that share an edge still meet: x 10.4 and
    // width 20.3 run from 10 to 31.
    const float x0 = std::round(x), y0 = std::round(y);
    const float x1 = std::round(x + w), y1 = std::round(y + h);
    // A radius that rounds to zero, or a missing sprite, leaves a plain box.
    if (!texture || r < 1.0f) {
        fillRect({x0, y0, x1 - x0, y1 - y0}, color);
        return;
    }
    // The corners come from the rounded sprite; the cross between them is plain fill.
    if (!pixels_.software() || !drawCachedCorners(x0, y0, x1, y1, r, color)) {
        SDL_SetTextureColorMod(texture, toByte(color.r), toByte(color.g), toByte(color.b));
        SDL_SetTextureAlphaMod(texture, toByte(color.a));
        // `c` is the corner's size within the sprite and `r` its size on the screen; the copy
        // scales one to the other.
        const int s = SpriteFactory::kRoundedSize;
        const int c = static_cast<int>(SpriteFactory::kRoundedRadius);
        const SDL_Rect src[4] = {
            {0, 0, c, c}, {s - c, 0, c, c}, {0, s - c, c, c}, {s - c, s - c, c, c}};
        const SDL_FRect dst[4] = {
            {x0, y0, r, r}, {x1 - r, y0, r, r}, {x0, y1 - r, r, r}, {x1 - r, y1 - r, r, r}};
        SDL_Renderer* renderer = pixels_.direct();
        for (int i = 0; i < 4; ++i) SDL_RenderCopyF(renderer, texture, &src[i], &dst[i]);
    }
    // The middle column has the full height and the side strips only fill between the corners: 100
    // x 40 with a radius of 10 gives 80 x 40 and twice 10 x 20. Nothing overlaps there, so a
    // translucent colour is not blended twice.
    fillRect({x0 + r, y0, x1 - x0 - 2 * r, y1 - y0}, color);
    fillRect({x0, y0 + r, r, y1 - y0 - 2 * r}, color);
    fillRect({x1 - r, y0 + r, r, y1 - y0 - 2 * r}, color);
}

bool UiRenderer::drawCachedCorners(float x0, float y0, float x1, float y1, float r, Color color) {
    // The whole sprite at the corners' scale and in their colour: each corner is then a blit.
    const int c = static_cast<int>(r);
    // Keeps the sprite's ratio of size to radius, so that its corner arcs come out `r` pixels wide
    // and can be copied without scaling.
    const int s = static_cast<int>(
        std::lround(SpriteFactory::kRoundedSize * r / SpriteFactory::kRoundedRadius));
    SDL_Texture* scaled = pictures_.made(Sprite::Rounded, s, s, toSdl(opaque(color)));
    if (!scaled) return false;
    const SDL_Rect src[4] = {
        {0, 0, c, c}, {s - c, 0, c, c}, {0, s - c, c, c}, {s - c, s - c, c, c}};
    const int left = static_cast<int>(x0), top = static_cast<int>(y0);
    // These are the left and top edges of the far corners, hence one corner size back from the
    // box's end.
    const int right = static_cast<int>(x1) - c, bottom = static_cast<int>(y1) - c;
    const SDL_Rect dst[4] = {
        {left, top, c, c}, {right, top, c, c}, {left, bottom, c, c}, {right, bottom, c, c}};
    for (int i = 0; i < 4; ++i) pixels_.copy(scaled, &src[i], dst[i].x, dst[i].y, toByte(color.a));
    return true;
}

void UiRenderer::drawPicture(Sprite sprite, SDL_Texture* texture, const UiRect& rect, Color color) {
    // Whole pixels, the same whether the picture comes scaled from the cache or not.
    const SDL_Rect at = wholePixels(rect);
    // A null here is an ordinary miss: the code below then scales and tints the sprite's own
    // texture while drawing it.
    if (SDL_Texture* scaled = pictures_.get(sprite, at.w, at.h, toSdl(opaque(color)))) {
        pixels_.copy(scaled, nullptr, at.x, at.y, toByte(color.a));
        return;
    }
    // Pictures are drawn far larger than painted (a showroom car): smooth, not blocky.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(texture, toByte(color.r), toByte(color.g), toByte(color.b));
    SDL_SetTextureAlphaMod(texture, toByte(color.a));
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    ClippedCopy::draw(pixels_.direct(), texture,
                      {static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.w),
                       static_cast<float>(at.h)},
                      {static_cast<float>(width), static_cast<float>(height)});
}

// Turns the fill's shape into a box of whole pixels inside the picture and shows just that box.
// True means that nothing is left to draw, which includes an empty box.
bool UiRenderer::drawFilledPart(const FillShape& shape, Sprite sprite, const UiRect& rect,
                                Color color) {
    // The shown box, in the rect's unit square (y up).
    Vec2 low{1.0f, 1.0f}, high{0.0f, 0.0f};
    // `low` starts at 1 and `high` at 0, the wrong way round, so the first point sets both.
    for (const Vec2& p : shape.points) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    // Where drawPicture places the whole picture.
    const SDL_Rect at = wholePixels(rect);
    const int left = static_cast<int>(std::lround(low.x * static_cast<float>(at.w)));
    const int right = static_cast<int>(std::lround(high.x * static_cast<float>(at.w)));
    // The shape counts y upwards and pixels count down, so the highest point gives the top row: a
    // quarter fill from the bottom of a 40 pixel picture has `high.y` 0.25 and covers rows 30 to
    // 40.
    const int top = static_cast<int>(std::lround((1.0f - high.y) * static_cast<float>(at.h)));
    const int bottom = static_cast<int>(std::lround((1.0f - low.y) * static_cast<float>(at.h)));
    // Reported as drawn, or the caller would go on to draw a sliver with the slower methods.
    if (right <= left || bottom <= top) return true;
    const SDL_Rect part{left, top, right - left, bottom - top};
    if (sprite == Sprite::White) {
        fillRect({static_cast<float>(at.x + part.x), static_cast<float>(at.y + part.y),
                  static_cast<float>(part.w), static_cast<float>(part.h)},
                 color);
        return true;
    }
    SDL_Texture* scaled = pictures_.get(sprite, at.w, at.h, toSdl(opaque(color)));
    if (!scaled) return false;
    // `part` is both the source and the offset on the screen, because the cached picture has the
    // rect's own size. The fill therefore uncovers the picture instead of squeezing it.
    pixels_.copy(scaled, &part, at.x + part.x, at.y + part.y, toByte(color.a));
    return true;
}

// Tries the cheapest way first: upright simple images go straight to a fill, rounded box or
// picture; the rest becomes a shape that is tried as an upright box, then as a mapped picture, and
// last as triangles. Each attempt that returns false must have drawn nothing, or the next would
// paint over it.
void UiRenderer::drawImage(const Image& image, const UiQuad& quad) {
    const Color color = imageColor(image);
    if (color.a <= 0.0f) return;
    const Sprite sprite = SpriteFactory::named(image.sprite);
    const UiRect b = quad.bounds();

    if (image.type == ImageType::Simple && !quad.rotated) {
        if (sprite == Sprite::Rounded) {
            drawRounded(b.x, b.y, b.width, b.height, 20.0f * quad.pixelsPerUnit, color);
        } else if (sprite == Sprite::White) {
            fillRect({b.x, b.y, b.width, b.height}, color);
        } else if (SDL_Texture* texture = sprites_.texture(sprite)) {
            drawPicture(sprite, texture, b, color);
        }
        // Also reached when the sprite has no texture; such an image draws nothing.
        return;
    }

    const FillShape shape = FillGeometry::shape(image);
    if (shape.points.size() < 3) return;
    const bool alongAnAxis =
        image.fillMethod == FillMethod::Horizontal || image.fillMethod == FillMethod::Vertical;
    if (!quad.rotated && alongAnAxis && drawFilledPart(shape, sprite, b, color)) return;
    if (pixels_.software() && drawMappedPart(sprite, quad, shape, color)) return;

    // Otherwise the shown part as triangles, the sprite mapped over the whole rect.
    SDL_Texture* texture = sprite == Sprite::White ? nullptr : sprites_.texture(sprite);
    if (texture) {
        // The rounded box and picture methods leave their tint on these shared textures. The
        // vertices carry the colour here, so a leftover tint would be multiplied in as well.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    // Without a texture SDL blends geometry by the draw blend mode, which an opaque fillRect
    // leaves at none.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const SDL_Color vertexColor = toSdl(color);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(shape.points.size());
    for (const Vec2& p : shape.points) {
        const Vec2 s = quad.at(p.x, p.y);
        // Texture coordinates run downwards while the shape's y runs up: the bottom-left point (0,
        // 0) takes texture point (0, 1).
        vertices.push_back({{s.x, s.y}, vertexColor, {p.x, 1.0f - p.y}});
    }
    std::vector<int> indices;
    // Five points make the triangles 0 1 2, 0 2 3 and 0 3 4. A shape that is not a fan is read as
    // four corners, so it must have that many.
    if (shape.fan) {
        for (size_t i = 1; i + 1 < vertices.size(); ++i) {
            indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
        }
    } else {
        indices = {0, 1, 2, 0, 2, 3};
    }
    TriangleByTriangle::draw(pixels_.direct(), texture, vertices, indices);
}

bool UiRenderer::drawMappedPart(Sprite sprite, const UiQuad& quad, const FillShape& shape,
                                Color color) {
    // The corner limit is the size of the fixed array filled below; larger shapes go to the
    // triangles.
    if (sprite == Sprite::White || shape.points.size() > PixelBands::kMaxCorners) return false;
    // The picture's top left and its edges across and down.
    Vec2 origin = quad.at(0.0f, 1.0f);
    Vec2 across = quad.at(1.0f, 1.0f) - origin;
    Vec2 down = quad.at(0.0f, 0.0f) - origin;
    int width = 0, height = 0;
    if (quad.rotated) {
        // The edges are measured, not the bounds: a 100 x 40 picture turned by 45 degrees has
        // bounds of about 99 x 99. The edge lengths do not change with the angle, so a turning
        // picture can keep using one cached copy.
        width = static_cast<int>(std::lround(std::hypot(across.x, across.y)));
        height = static_cast<int>(std::lround(std::hypot(down.x, down.y)));
    } else {
        // On whole pixels, as drawPicture puts it, and still mirrored where it is.
        const SDL_Rect at = wholePixels(quad.bounds());
        const bool mirroredAcross = across.x < 0.0f, mirroredDown = down.y < 0.0f;
        // A mirrored picture starts at its far edge and runs back: at x 10 with width 100, the
        // origin is 110 and `across` is -100.
        origin = {static_cast<float>(mirroredAcross ? at.x + at.w : at.x),
                  static_cast<float>(mirroredDown ? at.y + at.h : at.y)};
        across = {static_cast<float>(mirroredAcross ? -at.w : at.w), 0.0f};
        down = {0.0f, static_cast<float>(mirroredDown ? -at.h : at.h)};
        width = at.w;
        height = at.h;
    }
    // With no whole pixel to cover there is nothing to draw, so this counts as done and the
    // triangles are not tried.
    if (width <= 0 || height <= 0) return true;
    const auto map = PixelBands::placing(origin, across, down, width, height);
    if (!map) return true;
    SDL_Texture* picture = pictures_.get(sprite, width, height, toSdl(opaque(color)));
    if (!picture) return false;
    std::array<Vec2, PixelBands::kMaxCorners> corners{};
    for (size_t i = 0; i < shape.points.size(); ++i) {
        const Vec2 p = shape.points[i];
        // Built from the whole-pixel origin and edges instead of quad.at, so the outline agrees
        // with the mapping. The point (0, 1) lands on the origin and (1, 0) on the opposite
        // corner.
        corners[i] = origin + across * p.x + down * (1.0f - p.y);
    }
    return pixels_.copyMapped(picture, corners.data(), static_cast<int>(shape.points.size()), *map,
                              toByte(color.a));
}

// Draws the track, then the filled part, then the knob, each over the one before. The longer side
// sets the direction, and a square counts as horizontal.
void UiRenderer::drawSlider(const Slider& slider, const UiQuad& quad) {
    const UiRect b = quad.bounds();
    const float fade = slider.interactable ? 1.0f : 0.5f;
    const bool vertical = b.height > b.width;
    // For a slider 40 pixels thick the track is 14.4 wide, centred, and the knob 40.
    const float thickness = (vertical ? b.width : b.height) * 0.36f;
    const float t = std::clamp(slider.normalizedValue(), 0.0f, 1.0f);
    const float knob = vertical ? b.width : b.height;
    if (vertical) {
        const float x = b.x + (b.width - thickness) * 0.5f;
        drawRounded(x, b.y, thickness, b.height, thickness * 0.5f,
                    {0.0f, 0.0f, 0.0f, 0.35f * fade});
        // Fills from the bottom, with y running down: a height of 200 at 0.25 fills 50, starting
        // 150 below the top. At 0 the filled part is empty and drawRounded skips it.
        const float filled = b.height * t;
        drawRounded(x, b.y + b.height - filled, thickness, filled, thickness * 0.5f,
                    {kAccent.r, kAccent.g, kAccent.b, fade});
        drawRounded(b.x, b.y + b.height - filled - knob * 0.5f, knob, knob, knob * 0.5f,
                    {1.0f, 1.0f, 1.0f, fade});
    } else {
        const float y = b.y + (b.height - thickness) * 0.5f;
        drawRounded(b.x, y, b.width, thickness, thickness * 0.5f, {0.0f, 0.0f, 0.0f, 0.35f * fade});
        const float filled = b.width * t;
        drawRounded(b.x, y, filled, thickness, thickness * 0.5f,
                    {kAccent.r, kAccent.g, kAccent.b, fade});
        // The knob is centred on the end of the filled part, so at 0 and 1 half of it lies outside
        // the rect.
        drawRounded(b.x + filled - knob * 0.5f, b.y, knob, knob, knob * 0.5f,
                    {1.0f, 1.0f, 1.0f, fade});
    }
}

void UiRenderer::drawScrollbar(const Scrollbar& bar, const UiQuad& quad) {
    const UiRect b = quad.bounds();
    const bool vertical = b.height > b.width;
    const float radius = (vertical ? b.width : b.height) * 0.5f;
    drawRounded(b.x, b.y, b.width, b.height, radius, {0.0f, 0.0f, 0.0f, 0.25f});
    const float length = vertical ? b.height : b.width;
    // Never shorter than the bar is thick, so it stays a full round shape: a bar of 200 x 20 with
    // size 0.05 would give 10 and gets 20.
    const float handle = std::max(length * bar.size(), radius * 2.0f);
    // The value moves the handle over the free length only, which keeps it inside the bar for
    // values from 0 to 1: 200 long with a handle of 20 starts at 90 for 0.5.
    const float start = (length - handle) * bar.value();
    const Color color{1.0f, 1.0f, 1.0f, bar.interactable ? 0.85f : 0.45f};
    if (vertical) {
        // Value 0 is the bottom, as scroll positions count.
        drawRounded(b.x, b.y + b.height - start - handle, b.width, handle, radius, color);
    } else {
        drawRounded(b.x + start, b.y, handle, b.height, radius, color);
    }
}

// Folds the canvas and local scales into the font size, so glyphs are made at the size they
// appear: 24 at 1.5 pixels per unit gives 36.
int UiRenderer::pixelSize(const Text& text, const UiQuad& quad) {
    return static_cast<int>(std::lround(text.fontSize * quad.pixelsPerUnit));
}

void UiRenderer::drawText(const Text& text, const UiQuad& quad) {
    const int pixels = pixelSize(text, quad);
    if (pixels < 4) return;
    if (quad.rotated) {
        drawRotatedText(text, quad, pixels);
        return;
    }
    const UiRect b = quad.bounds();
    const float wrap = text.wrap ? b.width : 0.0f;
    // Measured with the same size, weight and wrap as the draw call below, or the centring would
    // be off. Text taller than the rect gets a negative offset and overflows evenly: 50 in 30
    // starts 10 above.
    const Vec2 size = glyphs_.measure(text.text(), pixels, text.bold, wrap);
    // Centred vertically; lines wider than the rect overflow it evenly (or to the aligned side).
    const Vec2 origin{b.x, b.y + (b.height - size.y) * 0.5f};
    glyphs_.draw(text.text(), pixels, text.bold, origin, b.width, text.align, text.color, wrap);
}

// Laid out in the rect's own frame, then carried onto the screen with its corners.
void UiRenderer::drawRotatedText(const Text& text, const UiQuad& quad, int pixels) {
    const auto length = [](Vec2 a, Vec2 b) { return std::hypot(b.x - a.x, b.y - a.y); };
    // Corners 3 to 2 are the top edge and 3 to 0 the left one. Their lengths give the unturned
    // size, where the bounds would be too large for wrapping and alignment.
    const float width = length(quad.corners[3], quad.corners[2]);
    const float height = length(quad.corners[3], quad.corners[0]);
    // Also keeps the divisions in the map below from dividing by zero.
    if (width <= 0.0f || height <= 0.0f) return;
    const float wrap = text.wrap ? width : 0.0f;
    const Vec2 size = glyphs_.measure(text.text(), pixels, text.bold, wrap);
    // Layout points count down from the top-left corner, while quad.at takes fractions from the
    // bottom-left: (0, 0) becomes (0, 1), which is corner 3. The map refers to `quad` and lives
    // only as long as this call.
    const GlyphCache::PointMap map = [&quad, width, height](Vec2 p) {
        return quad.at(p.x / width, 1.0f - p.y / height);
    };
    glyphs_.draw(text.text(), pixels, text.bold, {0.0f, (height - size.y) * 0.5f}, width,
                 text.align, text.color, wrap, &map);
}

}  // namespace nm
