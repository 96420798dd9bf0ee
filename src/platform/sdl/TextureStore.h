#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace nm {

// Textures a cache made, by key, within a budget of pixels: past it, the least recently used go
// (never one used this frame or the last). Also remembers which keys were asked for without a
// texture in this frame and the one before, for caches that make one only for a key asked for
// again.
class TextureStore {
  public:
    explicit TextureStore(size_t budgetPixels) : budget_(budgetPixels) {}
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        uint64_t lastUse = 0;
    };

    // The entry, marked as used this frame; null when there is none.
    const Entry* find(uint64_t key);
    bool contains(uint64_t key) const { return entries_.contains(key); }
    // Keeps `texture` (the store destroys it) as used this frame.
    const Entry& add(uint64_t key, SDL_Texture* texture, int width, int height);
    // Whether `key` was asked for already, this frame or the last; this ask is remembered.
    bool askedAgain(uint64_t key);
    // Starts a frame: what the last frames did not use may now be dropped.
    void beginFrame();
    size_t size() const { return entries_.size(); }

  private:
    void trim();

    size_t budget_;
    std::unordered_map<uint64_t, Entry> entries_;
    std::unordered_set<uint64_t> askedNow_;
    std::unordered_set<uint64_t> askedBefore_;
    size_t pixels_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace nm
