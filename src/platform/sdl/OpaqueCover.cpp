/*
 * Keeps a list of opaque rectangles and cuts other rectangles down to what those leave showing.
 * Each query puts its rectangle in a pending list, which cut() splits against one cover after
 * another, and then appends the remaining pieces to the caller's list. The const queries share two
 * scratch vectors, so one object must not be queried from two threads at once.
 */
#include "platform/sdl/OpaqueCover.h"

#include <algorithm>

namespace nm {
namespace {

// Strict comparisons: rectangles that only touch along an edge do not overlap.
bool overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Appends the up to four bands of `rect` outside `hole`, which overlaps it.
void bandsOutside(const SDL_Rect& rect, const SDL_Rect& hole, std::vector<SDL_Rect>& out) {
    // The top and bottom bands take the full width and the side bands only the rows between, so no
    // pixel is in two bands. Cutting {2,3,4,5} from {0,0,10,10} gives {0,0,10,3}, {0,8,10,2},
    // {0,3,2,5} and {6,3,4,5}.
    const int top = std::max(rect.y, hole.y);
    const int bottom = std::min(rect.y + rect.h, hole.y + hole.h);
    if (top > rect.y) out.push_back({rect.x, rect.y, rect.w, top - rect.y});
    if (bottom < rect.y + rect.h) out.push_back({rect.x, bottom, rect.w, rect.y + rect.h - bottom});
    if (hole.x > rect.x) out.push_back({rect.x, top, hole.x - rect.x, bottom - top});
    const int right = hole.x + hole.w;
    if (right < rect.x + rect.w) out.push_back({right, top, rect.x + rect.w - right, bottom - top});
}

SDL_FRect toFill(const SDL_Rect& r) {
    return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
            static_cast<float>(r.h)};
}

}  // namespace

SDL_Rect OpaqueCover::pixels(const SDL_FRect& rect) {
    return {static_cast<int>(rect.x), static_cast<int>(rect.y),
            std::max(static_cast<int>(rect.w), 1), std::max(static_cast<int>(rect.h), 1)};
}

size_t OpaqueCover::add(const SDL_Rect& cover) {
    covers_.push_back(cover);
    return covers_.size() - 1;
}

void OpaqueCover::cut(const SDL_Rect* first, const SDL_Rect* last, std::vector<SDL_Rect>& pending,
                      std::vector<SDL_Rect>& spare) {
    // Stops early once nothing is left to hide.
    for (const SDL_Rect* cover = first; cover != last && !pending.empty(); ++cover) {
        spare.clear();
        for (const SDL_Rect& part : pending) {
            if (overlap(part, *cover)) {
                bandsOutside(part, *cover, spare);
            } else {
                spare.push_back(part);
            }
        }
        // Swapping keeps the storage of both vectors for the next round.
        std::swap(pending, spare);
    }
}

void OpaqueCover::visibleParts(const SDL_Rect& rect, size_t from,
                               std::vector<SDL_Rect>& out) const {
    pending_.assign(1, rect);
    // With `from` at the end there is no element to take the address of, and `rect` passes through
    // whole.
    if (from < covers_.size())
        cut(&covers_[from], covers_.data() + covers_.size(), pending_, spare_);
    out.insert(out.end(), pending_.begin(), pending_.end());
}

void OpaqueCover::visible(const SDL_FRect& rect, std::vector<SDL_FRect>& out) const {
    // Without covers the rectangle keeps its fractions; otherwise the parts come out in whole
    // pixels.
    if (covers_.empty()) {
        out.push_back(rect);
        return;
    }
    pending_.assign(1, pixels(rect));
    cut(covers_.data(), covers_.data() + covers_.size(), pending_, spare_);
    for (const SDL_Rect& part : pending_) out.push_back(toFill(part));
}

void OpaqueCover::coversOfRow(int y, std::vector<SDL_Rect>& out) const {
    out.clear();
    for (const SDL_Rect& cover : covers_) {
        if (y >= cover.y && y < cover.y + cover.h) out.push_back(cover);
    }
}

void OpaqueCover::subtract(const SDL_FRect& rect, const std::vector<SDL_Rect>& covers,
                           std::vector<SDL_FRect>& out) const {
    // Takes a list such as coversOfRow() gives, so that a one-row rect is cut against fewer
    // covers.
    pending_.assign(1, pixels(rect));
    cut(covers.data(), covers.data() + covers.size(), pending_, spare_);
    for (const SDL_Rect& part : pending_) out.push_back(toFill(part));
}

void OpaqueCover::clipTo(const SDL_Rect& rect, const std::vector<SDL_Rect>& parts,
                         std::vector<SDL_FRect>& out) {
    for (const SDL_Rect& part : parts) {
        SDL_Rect shown;
        if (SDL_IntersectRect(&rect, &part, &shown)) out.push_back(toFill(shown));
    }
}

}  // namespace nm
