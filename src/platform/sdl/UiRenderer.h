#pragma once

#include <SDL.h>

#include <functional>

#include "platform/Math.h"
#include "platform/sdl/PixelTarget.h"
#include "platform/sdl/ScaledSpriteCache.h"

namespace nm {

class GameObject;
class GlyphCache;
class Image;
class Scrollbar;
class Slider;
class SpriteSet;
class Text;
class World;
struct FillShape;
struct UiQuad;
struct UiRect;

// Draws the widget tree in hit-test order (UiHitTest::drawOrder), so what is drawn on top is
// what a touch lands on. Images take their colour, alpha, fill and sprite (a painted sprite by
// its name, see SpriteFactory::named; other names draw plain, and a picture drawn at a size of
// its own comes from the scaled sprite cache) and a button's state tint; sliders
// and scrollbars are drawn from their values; text uses the glyph cache. Inactive objects draw
// nothing.
class UiRenderer {
  public:
    // Draws through `pixels`, which outlives it.
    UiRenderer(SDL_Renderer* renderer, const SpriteSet& sprites, GlyphCache& glyphs,
               PixelTarget& pixels);

    // With `part`, only what falls in that part of the screen is drawn (the renderer keeps the
    // rest of the last frame).
    void draw(const World& world, Vec2 screenSize, const SDL_Rect* part = nullptr);
    // Makes the glyphs of the world's texts (only those shown, or hidden ones too) in drawing
    // order from the text at `next`, until `enough` says so (asked before each text); `next` is
    // left where to go on. True when the walk reached the last text.
    bool prebuildText(const World& world, Vec2 screenSize, bool shownOnly,
                      const std::function<bool()>& enough, size_t& next);
    // Makes the scaled pictures of the world's images (hidden ones too) at their size and tint
    // now, in drawing order from `next`, until they took `pixels` pixels; `next` is left where
    // to go on. True when the walk reached the last image.
    bool preparePictures(const World& world, Vec2 screenSize, size_t pixels, size_t& next);
    const ScaledSpriteCache& pictures() const { return pictures_; }
    // A frame around the gamepad's highlighted button.
    void drawHighlight(const GameObject& object, Vec2 screenSize);

    // The accent of sliders' filled part.
    static constexpr Color kAccent{1.0f, 0.6f, 0.12f, 1.0f};

    // Whether the object has an enabled image, text with something to say, slider or scrollbar.
    static bool drawsSomething(const GameObject& object);
    // An image's colour times the state tint of the button it is the graphic of.
    static Color imageColor(const Image& image);
    static int pixelSize(const Text& text, const UiQuad& quad);
    // The box the highlight frame covers around a button.
    static UiRect highlightFrame(const UiQuad& quad);

  private:
    void drawImage(const Image& image, const UiQuad& quad);
    void drawPicture(Sprite sprite, SDL_Texture* texture, const UiRect& rect, Color color);
    // An upright bar filled along one axis: the part of its picture the fill shows. False when
    // the picture is not cached yet.
    bool drawFilledPart(const FillShape& shape, Sprite sprite, const UiRect& rect, Color color);
    // A rotated picture, or the part of one a radial fill shows: the picture cached at its own
    // size, mapped onto the screen with the frame's other pixels. False when it is not cached
    // yet or cannot be blended by hand.
    bool drawMappedPart(Sprite sprite, const UiQuad& quad, const FillShape& shape, Color color);
    void drawSlider(const Slider& slider, const UiQuad& quad);
    void drawScrollbar(const Scrollbar& bar, const UiQuad& quad);
    void drawText(const Text& text, const UiQuad& quad);
    void drawRotatedText(const Text& text, const UiQuad& quad, int pixels);
    void drawRounded(float x, float y, float w, float h, float radius, Color color);
    // On a software renderer, the corners of a rounded box from the scaled sprite cache; false
    // when the texture could not be made.
    bool drawCachedCorners(float x0, float y0, float x1, float y1, float r, Color color);
    void fillRect(const SDL_FRect& rect, Color color);

    SDL_Renderer* renderer_;
    const SpriteSet& sprites_;
    GlyphCache& glyphs_;
    PixelTarget& pixels_;
    ScaledSpriteCache pictures_;
};

}  // namespace nm
