#pragma once
// Textures by key, the least recently used dropped beyond a count.
#include <SDL.h>

#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace app {

struct Tex {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
};

class TextureCache {
public:
    explicit TextureCache(size_t limit) : limit(limit) {}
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
            SDL_DestroyTexture(it->second->second.tex);
            lru_.erase(it->second);
        }
        lru_.emplace_front(key, t);
        index_[key] = lru_.begin();
        while (lru_.size() > limit && lru_.size() > 1) {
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
    }
    size_t size() const { return lru_.size(); }
    // The pixels of every texture kept.
    size_t pixels() const {
        size_t n = 0;
        for (auto& [_, t] : lru_) n += static_cast<size_t>(t.w) * static_cast<size_t>(t.h);
        return n;
    }

    size_t limit;

private:
    std::list<std::pair<std::string, Tex>> lru_;
    std::unordered_map<std::string, std::list<std::pair<std::string, Tex>>::iterator> index_;
};

}  // namespace app
