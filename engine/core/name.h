#pragma once
// Name: an interned string. Each distinct text is kept once for the whole
// run in a table that never shrinks; a Name points at it, so copying and
// comparing Names costs a pointer. For the names that every frame passes
// around (object names, sprite names in draw commands).
#include <ostream>
#include <string>
#include <string_view>

namespace engine {

class Name {
public:
    Name() : text_(&empty_text()) {}
    Name(std::string_view text) : text_(intern(text)) {}
    Name(const std::string& text) : Name(std::string_view(text)) {}
    Name(const char* text) : Name(std::string_view(text ? text : "")) {}

    const std::string& str() const { return *text_; }
    operator const std::string&() const { return *text_; }
    const char* c_str() const { return text_->c_str(); }
    bool empty() const { return text_->empty(); }
    std::size_t size() const { return text_->size(); }

    friend bool operator==(const Name& a, const Name& b) { return a.text_ == b.text_; }
    friend bool operator==(const Name& a, std::string_view b) { return *a.text_ == b; }
    friend bool operator==(const Name& a, const std::string& b) { return *a.text_ == b; }
    friend bool operator==(const Name& a, const char* b) { return *a.text_ == b; }
    friend std::ostream& operator<<(std::ostream& os, const Name& n) { return os << *n.text_; }
    friend std::string operator+(const std::string& a, const Name& b) { return a + *b.text_; }
    friend std::string operator+(const char* a, const Name& b) { return a + *b.text_; }
    friend std::string operator+(const Name& a, const std::string& b) { return *a.text_ + b; }
    friend std::string operator+(const Name& a, const char* b) { return *a.text_ + b; }

private:
    static const std::string& empty_text();
    static const std::string* intern(std::string_view text);
    const std::string* text_;
};

// The Name of a string field that seldom changes (a component's sprite): the
// text is looked up in the table only when it differs from last time.
class NameCache {
public:
    Name get(const std::string& text) const {
        if (text != last_) {
            last_ = text;
            name_ = Name(text);
        }
        return name_;
    }

private:
    mutable std::string last_;
    mutable Name name_;
};

}  // namespace engine
