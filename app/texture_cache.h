#pragma once
// Textures by key, the least recently used dropped beyond a count or beyond
// a number of pixels (what the textures weigh in memory).
#include <SDL.h>

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace app {

struct Tex {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    bool opaque = false;  // every pixel fully opaque: drawn without blending where nothing shows through
};

class TextureCache {
public:
    explicit TextureCache(size_t limit, size_t pixel_limit = SIZE_MAX) : limit(limit), pixel_limit(pixel_limit) {}
    ~TextureCache() { clear(); }
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture under key (now the most recent), or nullptr.
    const Tex* find(const std::string& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        lru_.splice(lru_.begin(), lru_, it->second);
        return &it->second->second;
    }
    // Keeps t (the cache owns it from now on) and drops the oldest beyond the limit.
    const Tex* put(const std::string& key, Tex t) {
        if (auto it = index_.find(key); it != index_.end()) {
            pixels_ -= area(it->second->second);
            SDL_DestroyTexture(it->second->second.tex);
            lru_.erase(it->second);
        }
        lru_.emplace_front(key, t);
        index_[key] = lru_.begin();
        pixels_ += area(t);
        while ((lru_.size() > limit || pixels_ > pixel_limit) && lru_.size() > 1) {
            pixels_ -= area(lru_.back().second);
            SDL_DestroyTexture(lru_.back().second.tex);
            index_.erase(lru_.back().first);
            lru_.pop_back();
        }
        return &lru_.front().second;
    }
    void clear() {
        for (auto& [_, t] : lru_) SDL_DestroyTexture(t.tex);
        lru_.clear();
        index_.clear();
        pixels_ = 0;
    }
    size_t size() const { return lru_.size(); }
    // The pixels of every texture kept.
    size_t pixels() const { return pixels_; }

    size_t limit;
    size_t pixel_limit;

private:
    static size_t area(const Tex& t) { return static_cast<size_t>(t.w) * static_cast<size_t>(t.h); }
    size_t pixels_ = 0;
    std::list<std::pair<std::string, Tex>> lru_;
    std::unordered_map<std::string, std::list<std::pair<std::string, Tex>>::iterator> index_;
};

}  // namespace app
