/*
 * Reads JSON text into a tree of DataNodes owned by a DataDoc, and copies such trees from and to
 * the JSON library's ordered values. read_plain accepts only text it can take on in full; on
 * false, the library's own parse can be brought in through copy_json. The Builder gathers children
 * on one stack and settles each finished container into a contiguous run, so a parent needs just a
 * pointer and a count. Both ways of filling a document clear it first, which ends the nodes and
 * strings of the previous tree.
 */
#include "engine/core/data_tree.h"

#include <algorithm>
#include <memory>
#include <type_traits>
#include <charconv>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>

namespace engine {
namespace {

using json = nlohmann::ordered_json;

// Nodes in a shared block; runs of a quarter of this (512) or more that do not fit the current
// block get their own.
constexpr std::size_t kBlockNodes = 2048;

// Byte classes: JSON's white space, and the bytes a string holds as they
// stand (not '"', '\\', a control character or the start of a UTF-8
// sequence).
struct ByteClasses {
    // Both tables are indexed by the byte as an unsigned char; a plain char may be negative from
    // 0x80 up.
    bool space[256] = {};
    bool plain[256] = {};
    constexpr ByteClasses() {
        space[0x20] = space[0x0A] = space[0x0D] = space[0x09] = true;  // ' ', '\n', '\r', '\t'
        for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
    }
};
constexpr ByteClasses kBytes;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_continuation(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

// The length of the well-formed UTF-8 sequence at `p` (a lead byte of 0x80
// or above), 0 when it is not one: the JSON library refuses those.
std::size_t utf8_length(const unsigned char* p, const unsigned char* end) {
    unsigned char c = *p;
    std::size_t n;
    unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
    // The narrowed second byte shuts out overlong forms (E0 80 80), surrogates (ED A0 80) and
    // values above U+10FFFF (F4 90 80 80). Lead bytes C0, C1 and F5 upwards fall through to 0.
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c == 0xE0) n = 3, lo = 0xA0;
    else if (c >= 0xE1 && c <= 0xEC) n = 3;
    else if (c == 0xED) n = 3, hi = 0x9F;
    else if (c >= 0xEE && c <= 0xEF) n = 3;
    else if (c == 0xF0) n = 4, lo = 0x90;
    else if (c >= 0xF1 && c <= 0xF3) n = 4;
    else if (c == 0xF4) n = 4, hi = 0x8F;
    else return 0;
    // Must come before the reads of p[1] and beyond, since the text may end inside a sequence.
    if (static_cast<std::size_t>(end - p) < n) return 0;
    if (p[1] < lo || p[1] > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (!is_continuation(p[k])) return 0;
    return n;
}

}  // namespace

// Keys stand at even places and their values right after them: member 1 has its key at items[2]
// and its value at items[3]. The search is linear, and nullptr means either no such key or a node
// that is no object.
const DataNode* DataNode::find(std::string_view k) const {
    if (kind != Kind::Object) return nullptr;
    for (std::uint32_t m = 0; m < count; ++m)
        if (items[2 * m].str() == k) return &items[2 * m + 1];
    return nullptr;
}

// Reads plain JSON text into the document's nodes; any step it does not
// take on makes it give up (ok = false).
class DataDoc::Builder {
public:
    Builder(DataDoc& doc, const char* begin, const char* end) : doc_(doc), p_(begin), end_(end) {
        stack_.reserve(256);
    }

    // One value with optional space around it must use up the whole text. A NUL inside the text
    // stops the last skip_space before end_, so such text is refused.
    bool run() {
        skip_space();
        if (!value(doc_.root_, 0)) return false;
        skip_space();
        return p_ == end_;
    }

private:
    // The text ends in a NUL (a std::string's), which no class holds: the
    // scans stop there without a bound of their own.
    void skip_space() {
        while (kBytes.space[static_cast<unsigned char>(*p_)]) ++p_;
    }

    // depth counts the brackets already open around this value; only objects and arrays raise it.
    bool value(DataNode& out, int depth) {
        if (p_ == end_) return false;
        switch (*p_) {
            case '{': return object(out, depth + 1);
            case '[': return array(out, depth + 1);
            case '"': return string(out);
            case 't': return literal("true", out, DataNode::Kind::Bool, true);
            case 'f': return literal("false", out, DataNode::Kind::Bool, false);
            case 'n': return literal("null", out, DataNode::Kind::Null, false);
            default:
                if (*p_ == '-' || is_digit(*p_)) return number(out);
                return false;
        }
    }

    bool literal(std::string_view word, DataNode& out, DataNode::Kind kind, bool flag) {
        // The length is compared first so that memcmp stays inside the text. What follows the word
        // is left to the caller: "truex" passes here and fails at the x.
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::memcmp(p_, word.data(), word.size()) != 0)
            return false;
        p_ += word.size();
        out.kind = kind;
        out.flag = flag;
        return true;
    }

    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?; a whole number is an
    // Int when negative and a Uint otherwise, as the JSON library has it.
    bool number(DataNode& out) {
        const char* start = p_;
        bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_ || !is_digit(*p_)) return false;
        // A leading zero ends the integer part, so "012" reads as 0 and the caller then refuses
        // the 1.
        if (*p_ == '0') ++p_;
        else
            while (p_ != end_ && is_digit(*p_)) ++p_;
        bool whole = true;
        if (p_ != end_ && *p_ == '.') {
            // A fraction or an exponent makes the number a Float even when its value is whole, as
            // in 1.0 or 1e3.
            whole = false;
            ++p_;
            if (p_ == end_ || !is_digit(*p_)) return false;
            while (p_ != end_ && is_digit(*p_)) ++p_;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !is_digit(*p_)) return false;
            while (p_ != end_ && is_digit(*p_)) ++p_;
        }
        if (whole) {
            std::uint64_t v = 0;
            for (const char* d = start + (negative ? 1 : 0); d != p_; ++d) {
                unsigned digit = static_cast<unsigned>(*d - '0');
                // Tests before multiplying, so v never wraps. With v at 1844674407370955161 a
                // further 5 gives exactly UINT64_MAX and passes; a further 6 lowers the limit to
                // 1844674407370955160 and is refused.
                if (v > (UINT64_MAX - digit) / 10) return false;  // beyond 64 bits: the library's turn
                v = v * 10 + digit;
            }
            if (negative) {
                if (v > static_cast<std::uint64_t>(INT64_MAX) + 1) return false;
                out.kind = DataNode::Kind::Int;
                // The magnitude 9223372036854775808 does not fit an int64_t, so it cannot be cast
                // and negated and is mapped to INT64_MIN directly. "-0" becomes the Int 0.
                out.i = v == static_cast<std::uint64_t>(INT64_MAX) + 1 ? INT64_MIN : -static_cast<std::int64_t>(v);
            } else {
                out.kind = DataNode::Kind::Uint;
                out.u = v;
            }
            return true;
        }
        double d = 0;
        // The grammar was checked above because from_chars differs from JSON's; it also ignores
        // the locale, so the decimal point is always a dot.
        auto r = std::from_chars(start, p_, d);
        if (r.ec != std::errc() || r.ptr != p_) return false;  // out of range: the library's turn
        out.kind = DataNode::Kind::Float;
        out.d = d;
        return true;
    }

    bool string(DataNode& out) {
        ++p_;  // the opening quote
        const char* start = p_;
        bool escaped = false;
        while (true) {
            while (kBytes.plain[static_cast<unsigned char>(*p_)]) ++p_;
            // The closing NUL is not plain, so the scan halts on it. Comparing with end_ tells
            // that NUL from one inside the text, which is refused below as a control character.
            if (p_ == end_) return false;
            unsigned char c = static_cast<unsigned char>(*p_);
            if (c == '"') break;
            if (c < 0x20) return false;
            if (c == '\\') {
                if (p_ + 1 == end_) return false;
                char e = p_[1];
                // strchr also finds the terminator of its list, so a NUL after the backslash needs
                // the test of its own.
                if (!std::strchr("\"\\/bfnrt", e) || e == 0) return false;  // \u and the rest: the library's turn
                escaped = true;
                // Steps over both bytes, so an escaped quote does not end the string.
                p_ += 2;
            } else if (c >= 0x80) {
                std::size_t n = utf8_length(reinterpret_cast<const unsigned char*>(p_),
                                            reinterpret_cast<const unsigned char*>(end_));
                if (!n) return false;
                p_ += n;
            } else {
                ++p_;
            }
        }
        std::size_t length = static_cast<std::size_t>(p_ - start);
        if (length > UINT32_MAX) return false;
        out.kind = DataNode::Kind::String;
        if (!escaped) {
            // Without escapes the node points straight into the document's text and copies
            // nothing. It has no terminator: the next byte is the closing quote, so readers must
            // go by count.
            out.s = start;
            out.count = static_cast<std::uint32_t>(length);
        } else {
            // The raw length is enough room, as each escape shrinks from two bytes to one: a\nb
            // takes 4 bytes in the text and leaves a count of 3.
            char* to = doc_.allocate_chars(length);
            std::size_t n = 0;
            for (const char* q = start; q != p_; ++q) {
                if (*q != '\\') {
                    to[n++] = *q;
                    continue;
                }
                // Moves on to the escaped character before the loop's own step, so the second
                // backslash of a pair is not read as a new escape.
                switch (*++q) {
                    case 'b': to[n++] = '\b'; break;
                    case 'f': to[n++] = '\f'; break;
                    case 'n': to[n++] = '\n'; break;
                    case 'r': to[n++] = '\r'; break;
                    case 't': to[n++] = '\t'; break;
                    default: to[n++] = *q; break;  // " \ /
                }
            }
            out.s = to;
            out.count = static_cast<std::uint32_t>(n);
        }
        ++p_;  // the closing quote
        return true;
    }

    // Moves the nodes made since `mark` into one run of the document.
    const DataNode* settle(std::size_t mark) {
        std::size_t n = stack_.size() - mark;
        if (n == 0) return nullptr;
        // A container's size is known only at its closing bracket, so its children wait on the
        // stack until then. For [1,[2,3]] the inner run of 2 and 3 is copied out first and the
        // stack cut back to the 1; the inner array's node is pushed next, and the outer run is
        // then 1 and that node.
        DataNode* to = doc_.allocate(n);
        std::uninitialized_copy(stack_.begin() + static_cast<std::ptrdiff_t>(mark), stack_.end(), to);
        stack_.resize(mark);
        return to;
    }

    // The items of an array or the members of an object, from its opening
    // bracket to `close`, separated by commas; `item` reads one (after the
    // space before it) and pushes what it made.
    template <class Item>
    bool items(char close, Item item) {
        ++p_;
        skip_space();
        // An empty container is accepted only here. After a comma the loop demands another item,
        // so "[1,]" fails.
        if (p_ != end_ && *p_ == close) {
            ++p_;
            return true;
        }
        for (;;) {
            skip_space();
            if (!item()) return false;
            skip_space();
            if (p_ == end_) return false;
            if (*p_ == ',') {
                ++p_;
                continue;
            }
            if (*p_ != close) return false;
            ++p_;
            return true;
        }
    }

    bool array(DataNode& out, int depth) {
        // Bounds the recursion through value, array and object, so deeply nested text is refused
        // instead of exhausting the call stack.
        if (depth > kMaxNesting) return false;
        // Nodes below the mark belong to containers still open further out and must stay
        // untouched.
        std::size_t mark = stack_.size();
        const bool read = items(']', [&] {
            DataNode v;
            if (!value(v, depth)) return false;
            stack_.push_back(v);
            return true;
        });
        if (!read) return false;
        std::size_t n = stack_.size() - mark;
        if (n > UINT32_MAX) return false;
        out.kind = DataNode::Kind::Array;
        out.count = static_cast<std::uint32_t>(n);
        out.items = settle(mark);
        return true;
    }

    bool object(DataNode& out, int depth) {
        if (depth > kMaxNesting) return false;
        std::size_t mark = stack_.size();
        const bool read = items('}', [&] {
            if (p_ == end_ || *p_ != '"') return false;
            DataNode k;
            if (!string(k)) return false;
            skip_space();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            skip_space();
            DataNode v;
            if (!value(v, depth)) return false;
            // Key and value go on side by side, which gives the even and odd places that find()
            // relies on.
            stack_.push_back(k);
            stack_.push_back(v);
            return true;
        });
        if (!read) return false;
        // Counts members, not nodes: two members take four places on the stack. The check for
        // repeated keys has to run before settle, while the keys are still on the stack.
        std::size_t n = (stack_.size() - mark) / 2;
        if (n > UINT32_MAX || has_twice(mark, n)) return false;
        out.kind = DataNode::Kind::Object;
        out.count = static_cast<std::uint32_t>(n);
        out.items = settle(mark);
        return true;
    }

    // Whether a key stands twice among the n members from `mark` (the
    // library keeps the last value at the first place: its turn).
    bool has_twice(std::size_t mark, std::size_t n) {
        if (n < 2) return false;
        // Up to 16 members are compared pair by pair, at most 120 comparisons with no allocation.
        // Larger objects sort a separate list of views, so the members keep their order in the
        // text.
        if (n <= 16) {
            for (std::size_t a = 1; a < n; ++a)
                for (std::size_t b = 0; b < a; ++b)
                    if (stack_[mark + 2 * a].str() == stack_[mark + 2 * b].str()) return true;
            return false;
        }
        std::vector<std::string_view> keys;
        keys.reserve(n);
        for (std::size_t m = 0; m < n; ++m) keys.push_back(stack_[mark + 2 * m].str());
        std::sort(keys.begin(), keys.end());
        return std::adjacent_find(keys.begin(), keys.end()) != keys.end();
    }

    DataDoc& doc_;
    const char* p_;
    const char* end_;
    // Shared by all nesting levels; each container owns the part from its mark up and removes it
    // when it settles.
    std::vector<DataNode> stack_;
};

DataDoc::DataDoc() = default;
DataDoc::~DataDoc() = default;
DataDoc::DataDoc(DataDoc&&) noexcept = default;
DataDoc& DataDoc::operator=(DataDoc&&) noexcept = default;

// block_left_ and block_next_ are reset along with blocks_, or the next allocate would hand out
// memory from a freed block. text_ is left alone.
void DataDoc::clear() {
    root_ = DataNode();
    blocks_.clear();
    strings_.clear();
    block_left_ = 0;
    block_next_ = nullptr;
}

DataNode* DataDoc::allocate(std::size_t n) {
    // Raw memory: DataNode is trivially copied and destroyed, and each run is
    // copied in (settle) or made (copy_json) by the caller.
    static_assert(std::is_trivially_copyable_v<DataNode> && std::is_trivially_destructible_v<DataNode>);
    auto block = [this](std::size_t count) {
        std::unique_ptr<DataNode, FreeBlock> owned(static_cast<DataNode*>(::operator new(count * sizeof(DataNode))));
        DataNode* p = owned.get();
        blocks_.push_back(std::move(owned));
        return p;
    };
    // With 100 nodes left, a run of 600 gets its own block and the 100 stay usable, while a run of
    // 200 starts a fresh shared block and gives up the 100. A run is never split, because nodes
    // index their items as one array.
    if (n > block_left_) {
        if (n >= kBlockNodes / 4) {
            // A long run gets a block of its own; the current one goes on.
            return block(n);
        }
        block_next_ = block(kBlockNodes);
        block_left_ = kBlockNodes;
    }
    DataNode* out = block_next_;
    block_next_ += n;
    block_left_ -= n;
    return out;
}

// Each string has an allocation of its own, so earlier pointers hold as strings_ grows. Callers
// write at most n bytes and keep the length in the node; no terminator is added.
char* DataDoc::allocate_chars(std::size_t n) {
    strings_.push_back(std::make_unique<char[]>(n ? n : 1));
    return strings_.back().get();
}

bool DataDoc::read_plain(std::string text) {
    clear();
    // The text is moved into the document before the Builder starts, since unescaped strings will
    // point into it.
    text_ = std::move(text);
    Builder b(*this, text_.data(), text_.data() + text_.size());
    if (b.run()) return true;
    clear();
    return false;
}

namespace {

// Copies one value and, by recursion, everything below it. A container's whole run is allocated
// before its children are filled in, so siblings stay adjacent while their own children go
// elsewhere. The two function pointers supply memory from the document.
void copy_value(const json& j, DataNode& out, DataDoc& doc,
                DataNode* (*allocate)(DataDoc&, std::size_t), char* (*chars)(DataDoc&, std::size_t)) {
    switch (j.type()) {
        case json::value_t::null:
        case json::value_t::discarded: out.kind = DataNode::Kind::Null; break;
        case json::value_t::boolean:
            out.kind = DataNode::Kind::Bool;
            out.flag = j.get<bool>();
            break;
        case json::value_t::number_integer:
            out.kind = DataNode::Kind::Int;
            out.i = j.get<std::int64_t>();
            break;
        case json::value_t::number_unsigned:
            out.kind = DataNode::Kind::Uint;
            out.u = j.get<std::uint64_t>();
            break;
        case json::value_t::number_float:
            out.kind = DataNode::Kind::Float;
            out.d = j.get<double>();
            break;
        // Binary values have no node kind and come out as Null.
        case json::value_t::binary: out.kind = DataNode::Kind::Null; break;
        case json::value_t::string: {
            const std::string& s = j.get_ref<const std::string&>();
            char* to = chars(doc, s.size());
            std::memcpy(to, s.data(), s.size());
            out.kind = DataNode::Kind::String;
            out.s = to;
            out.count = static_cast<std::uint32_t>(s.size());
            break;
        }
        case json::value_t::array: {
            DataNode* items = j.empty() ? nullptr : allocate(doc, j.size());
            for (std::size_t k = 0; k < j.size(); ++k) copy_value(j[k], items[k], doc, allocate, chars);
            out.kind = DataNode::Kind::Array;
            out.count = static_cast<std::uint32_t>(j.size());
            out.items = items;
            break;
        }
        case json::value_t::object: {
            // Two nodes per member, key then value, the same layout the Builder makes. An empty
            // object keeps a null items pointer.
            DataNode* items = j.empty() ? nullptr : allocate(doc, 2 * j.size());
            std::size_t m = 0;
            for (auto it = j.begin(); it != j.end(); ++it, ++m) {
                const std::string& key = it.key();
                char* to = chars(doc, key.size());
                std::memcpy(to, key.data(), key.size());
                items[2 * m].kind = DataNode::Kind::String;
                items[2 * m].s = to;
                items[2 * m].count = static_cast<std::uint32_t>(key.size());
                copy_value(it.value(), items[2 * m + 1], doc, allocate, chars);
            }
            out.kind = DataNode::Kind::Object;
            out.count = static_cast<std::uint32_t>(j.size());
            out.items = items;
            break;
        }
    }
}

}  // namespace

void DataDoc::copy_json(const void* p) {
    clear();
    // Strings are copied into strings_ here, so no node needs the old text or the source value
    // afterwards.
    text_.clear();
    copy_value(
        *static_cast<const json*>(p), root_, *this,
        [](DataDoc& d, std::size_t n) {
            DataNode* p = d.allocate(n);
            // copy_value assigns single fields, so the nodes must already exist in the raw memory.
            // settle needs no such step, as it copies whole nodes in.
            std::uninitialized_default_construct_n(p, n);
            return p;
        },
        [](DataDoc& d, std::size_t n) { return d.allocate_chars(n); });
}

// p must point to a live nlohmann::ordered_json, the type the cast assumes; whatever it held is
// replaced. Children are built in a value of their own and moved in.
void data_to_json(const DataNode& node, void* p) {
    json& out = *static_cast<json*>(p);
    switch (node.kind) {
        case DataNode::Kind::Null: out = nullptr; break;
        case DataNode::Kind::Bool: out = node.flag; break;
        case DataNode::Kind::Int: out = node.i; break;
        case DataNode::Kind::Uint: out = node.u; break;
        case DataNode::Kind::Float: out = node.d; break;
        case DataNode::Kind::String: out = std::string(node.str()); break;
        case DataNode::Kind::Array:
            out = json::array();
            for (std::size_t k = 0; k < node.count; ++k) {
                json item;
                data_to_json(node.item(k), &item);
                out.push_back(std::move(item));
            }
            break;
        case DataNode::Kind::Object:
            // Set before the loop, so an object without members comes out as {} and not as null.
            out = json::object();
            for (std::size_t m = 0; m < node.count; ++m) {
                json v;
                data_to_json(node.value(m), &v);
                // The ordered type appends a new key at the end, so members keep the order of the
                // nodes.
                out[std::string(node.key(m))] = std::move(v);
            }
            break;
    }
}

}  // namespace engine
