/*
 * Owns textures by key, counts their pixels, and remembers which keys were asked for in this frame
 * and the last. find and add stamp an entry with the current frame; beginFrame advances the frame,
 * moves the asked keys back by one and trims by age when the pixels exceed the budget.
 */
#include "platform/sdl/TextureStore.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace nm {

TextureStore::~TextureStore() {
    for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture);
}

const TextureStore::Entry* TextureStore::find(uint64_t key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.lastUse = frame_;
    return &it->second;
}

const TextureStore::Entry& TextureStore::add(uint64_t key, SDL_Texture* texture, int width,
                                             int height) {
    Entry& entry = entries_[key];
    if (entry.texture) {
        pixels_ -= static_cast<size_t>(entry.width) * entry.height;
        SDL_DestroyTexture(entry.texture);
    }
    entry = {texture, width, height, frame_};
    pixels_ += static_cast<size_t>(width) * height;
    return entry;
}

bool TextureStore::askedAgain(uint64_t key) {
    // The insert happens whatever the answer, so that the next frame knows of this request.
    const bool thisFrame = !askedNow_.insert(key).second;
    return thisFrame || askedBefore_.contains(key);
}

void TextureStore::beginFrame() {
    ++frame_;
    std::swap(askedNow_, askedBefore_);
    askedNow_.clear();
    if (pixels_ > budget_) trim();
}

void TextureStore::trim() {
    std::vector<std::pair<uint64_t, uint64_t>> byAge;
    byAge.reserve(entries_.size());
    for (auto& [key, entry] : entries_) byAge.emplace_back(entry.lastUse, key);
    std::sort(byAge.begin(), byAge.end());
    for (auto& [lastUse, key] : byAge) {
        // Going down to three quarters leaves room before the next trim. What the last frame used
        // is spared even over budget: with frame_ at 10, an entry used in 9 stays and one used in
        // 8 may go.
        if (pixels_ <= budget_ * 3 / 4 || lastUse + 1 >= frame_) break;
        auto it = entries_.find(key);
        pixels_ -= static_cast<size_t>(it->second.width) * it->second.height;
        SDL_DestroyTexture(it->second.texture);
        entries_.erase(it);
    }
}

}  // namespace nm
