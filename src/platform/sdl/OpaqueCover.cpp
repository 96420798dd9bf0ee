#include "platform/sdl/OpaqueCover.h"

#include <algorithm>

namespace nm {
namespace {

bool overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Appends the up to four bands of `rect` outside `hole`, which overlaps it.
void subtract(const SDL_Rect& rect, const SDL_Rect& hole, std::vector<SDL_Rect>& out) {
    const int top = std::max(rect.y, hole.y);
    const int bottom = std::min(rect.y + rect.h, hole.y + hole.h);
    if (top > rect.y) out.push_back({rect.x, rect.y, rect.w, top - rect.y});
    if (bottom < rect.y + rect.h) out.push_back({rect.x, bottom, rect.w, rect.y + rect.h - bottom});
    if (hole.x > rect.x) out.push_back({rect.x, top, hole.x - rect.x, bottom - top});
    const int right = hole.x + hole.w;
    if (right < rect.x + rect.w) out.push_back({right, top, rect.x + rect.w - right, bottom - top});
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

void OpaqueCover::visibleParts(const SDL_Rect& rect, size_t from,
                               std::vector<SDL_Rect>& out) const {
    pending_.assign(1, rect);
    for (size_t i = from; i < covers_.size() && !pending_.empty(); ++i) {
        next_.clear();
        for (const SDL_Rect& part : pending_) {
            if (overlap(part, covers_[i])) {
                subtract(part, covers_[i], next_);
            } else {
                next_.push_back(part);
            }
        }
        std::swap(pending_, next_);
    }
    out.insert(out.end(), pending_.begin(), pending_.end());
}

void OpaqueCover::clipTo(const SDL_Rect& rect, const std::vector<SDL_Rect>& parts,
                         std::vector<SDL_FRect>& out) {
    for (const SDL_Rect& part : parts) {
        SDL_Rect shown;
        if (SDL_IntersectRect(&rect, &part, &shown)) {
            out.push_back({static_cast<float>(shown.x), static_cast<float>(shown.y),
                           static_cast<float>(shown.w), static_cast<float>(shown.h)});
        }
    }
}

}  // namespace nm
