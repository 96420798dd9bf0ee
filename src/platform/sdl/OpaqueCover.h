#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

namespace nm {

// Screen rectangles that fills drawn later paint over opaquely, in the order they are drawn.
// What lies under a later one is never seen, so a fill drawn before it may leave those pixels
// out: the picture is the same, and the software renderer fills each pixel once fewer.
class OpaqueCover {
  public:
    // The pixels the software renderer fills for `rect`: its position and size are truncated,
    // each side at least one pixel.
    static SDL_Rect pixels(const SDL_FRect& rect);

    void clear() { covers_.clear(); }
    // Returns the index of the cover added.
    size_t add(const SDL_Rect& cover);
    size_t size() const { return covers_.size(); }
    // Appends to `out` the parts of `rect` that no cover from index `from` on hides.
    void visibleParts(const SDL_Rect& rect, size_t from, std::vector<SDL_Rect>& out) const;
    // Appends to `out` the fills that leave out of `rect` what any cover hides.
    void visible(const SDL_FRect& rect, std::vector<SDL_FRect>& out) const;
    // The covers that reach row `y`, into `out` (cleared first).
    void coversOfRow(int y, std::vector<SDL_Rect>& out) const;
    // Appends to `out` the fills that leave out of `rect` what `covers` hide.
    void subtract(const SDL_FRect& rect, const std::vector<SDL_Rect>& covers,
                  std::vector<SDL_FRect>& out) const;
    // Appends to `out` each rectangle's overlap with each of `parts`, as fills.
    static void clipTo(const SDL_Rect& rect, const std::vector<SDL_Rect>& parts,
                       std::vector<SDL_FRect>& out);

  private:
    // Leaves in `pending` the parts of what it holds outside covers [first, last).
    static void cut(const SDL_Rect* first, const SDL_Rect* last, std::vector<SDL_Rect>& pending,
                    std::vector<SDL_Rect>& spare);

    std::vector<SDL_Rect> covers_;
    mutable std::vector<SDL_Rect> pending_;
    mutable std::vector<SDL_Rect> spare_;
};

}  // namespace nm
