#pragma once
// Name: an interned string. Each distinct text is kept once for the whole
// run in a table that never shrinks; a Name points at it, so copying and
// comparing Names costs a pointer. For the names that every frame passes
// around (object names, sprite names in draw commands).
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

namespace engine {

class Name {
public:
    constexpr Name() = default;  // ""
    Name(std::string_view text) : text_(intern(text)) {}
    Name(const std::string& text) : Name(std::string_view(text)) {}
    Name(const char* text) : Name(std::string_view(text ? text : "")) {}

    const std::string& str() const { return text_ ? *text_ : empty_text(); }
    operator const std::string&() const { return str(); }
    const char* c_str() const { return str().c_str(); }
    bool empty() const { return !text_; }
    std::size_t size() const { return text_ ? text_->size() : 0; }

    friend bool operator==(const Name& a, const Name& b) { return a.text_ == b.text_; }
    friend bool operator==(const Name& a, std::string_view b) { return a.str() == b; }
    friend bool operator==(const Name& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const Name& a, const char* b) { return a.str() == b; }
    friend std::ostream& operator<<(std::ostream& os, const Name& n) { return os << n.str(); }
    friend std::string operator+(const std::string& a, const Name& b) { return a + b.str(); }
    friend std::string operator+(const char* a, const Name& b) { return a + b.str(); }
    friend std::string operator+(const Name& a, const std::string& b) { return a.str() + b; }
    friend std::string operator+(const Name& a, const char* b) { return a.str() + b; }

private:
    static const std::string& empty_text();
    // nullptr for "": the empty Name needs no table.
    static const std::string* intern(std::string_view text);
    const std::string* text_ = nullptr;
};

// The Name of a string field that seldom changes (a component's sprite): the
// text is looked up in the table only when it differs from last time.
class NameCache {
public:
    Name get(const std::string& text) const {
        if (!same(text, last_)) {
            // Two texts taking turns (a picture between two sprites) are
            // both kept: the one before is looked up again without a lock.
            std::swap(last_, before_);
            std::swap(name_, name_before_);
            if (!same(text, last_)) {
                last_ = text;
                name_ = Name(text);
            }
        }
        return name_;
    }
    // The Name get(text) gives where text is the one last asked for, else
    // nullptr (and nothing is looked up).
    const Name* kept(const std::string& text) const { return same(text, last_) ? &name_ : nullptr; }

private:
    // Short names compare faster in words than through a library call: the
    // last word is read from the end, overlapping the one before it.
    static bool same(const std::string& a, const std::string& b) {
        const std::size_t n = a.size();
        if (n != b.size()) return false;
        const char *p = a.data(), *q = b.data();
        if (n >= 8) {
            for (std::size_t i = 0; i + 8 < n; i += 8)
                if (word<uint64_t>(p + i) != word<uint64_t>(q + i)) return false;
            return word<uint64_t>(p + n - 8) == word<uint64_t>(q + n - 8);
        }
        if (n >= 4) return word<uint32_t>(p) == word<uint32_t>(q) && word<uint32_t>(p + n - 4) == word<uint32_t>(q + n - 4);
        for (std::size_t i = 0; i < n; ++i)
            if (p[i] != q[i]) return false;
        return true;
    }
    template <class W>
    static W word(const char* p) {
        W w;
        std::memcpy(&w, p, sizeof w);
        return w;
    }
    mutable std::string last_, before_;
    mutable Name name_, name_before_;
};

}  // namespace engine
