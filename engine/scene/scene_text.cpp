#include "engine/scene/scene_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <charconv>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/value.h"

namespace engine {
namespace {

static_assert(DataDoc::kMaxNesting == kMaxSceneNesting);

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// True when the number text is out of a double's range by being too large
// (too small only rounds to 0, which the parser accepts).
bool too_large(std::string_view t) {
    double v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (r.ec != std::errc::result_out_of_range) return false;
    size_t i = t[0] == '-' ? 1 : 0;
    // The power of ten of the first digit that is not 0, before the exponent.
    long long order = 0;
    bool found = false;
    long long digits_before_point = 0;
    for (; i < t.size() && is_digit(t[i]); ++i) {
        if (!found && t[i] != '0') {
            found = true;
            digits_before_point = 0;
        }
        if (found) ++digits_before_point;
    }
    if (found) order = digits_before_point - 1;
    if (i < t.size() && t[i] == '.') {
        long long place = 0;
        for (++i; i < t.size() && is_digit(t[i]); ++i) {
            --place;
            if (!found && t[i] != '0') {
                found = true;
                order = place;
            }
        }
    }
    long long exponent = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool negative = i < t.size() && t[i] == '-';
        if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
        for (; i < t.size() && is_digit(t[i]); ++i) exponent = std::min(exponent * 10 + (t[i] - '0'), 1'000'000'000LL);
        if (negative) exponent = -exponent;
    }
    return found && order + exponent > 0;
}

}  // namespace

std::string prepare_scene_text(std::string& text) {
    std::string out;      // only made when something is rewritten
    size_t copied = 0;    // text before this is in `out`
    int depth = 0;
    int line = 1;
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        if (c == '"') {
            // A string, escapes and all; the parser judges it.
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\') ++i;
                else if (text[i] == '\n') ++line;
            }
            ++i;
            continue;
        }
        if (c == '{' || c == '[') {
            if (++depth > kMaxSceneNesting)
                return "line " + std::to_string(line) + ": arrays and objects nest deeper than " +
                       std::to_string(kMaxSceneNesting) + " levels";
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == '\n') {
            ++line;
        } else if (c == '-' || is_digit(c)) {
            size_t end = i + 1;
            while (end < text.size() && (is_digit(text[end]) || (text[end] != 0 && std::strchr(".eE+-", text[end])))) ++end;
            std::string_view token(text.data() + i, end - i);
            if (too_large(token)) {
                out.append(text, copied, i - copied);
                out += '"';
                for (const char* m = DataValue::kHugeNumber; *m; ++m) {
                    if (static_cast<unsigned char>(*m) < 0x20) {
                        char esc[8];
                        std::snprintf(esc, sizeof esc, "\\u%04x", *m);
                        out += esc;
                    } else {
                        out += *m;
                    }
                }
                out += token;
                out += '"';
                copied = end;
            }
            i = end;
            continue;
        }
        ++i;
    }
    if (copied > 0) {
        out.append(text, copied, std::string::npos);
        text = std::move(out);
    }
    return "";
}

bool read_text_file(const std::string& path, std::string& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    out.clear();
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        // The size it has now, in one read (or a few); then whatever it grew by.
        out.resize(static_cast<size_t>(st.st_size));
        size_t have = 0;
        while (have < out.size()) {
            ssize_t n = ::read(fd, out.data() + have, out.size() - have);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            have += static_cast<size_t>(n);
        }
        out.resize(have);
    }
    char more[4096];
    for (;;) {
        ssize_t n = ::read(fd, more, sizeof more);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        out.append(more, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

std::string read_scene_json(std::string text, DataDoc& doc) {
    // Plain text (all the game's own files) is read at once; anything else
    // is checked and parsed by the JSON library, which names what is wrong.
    if (doc.read_plain(std::move(text))) return "";
    return read_scene_json_with_library(doc.take_text(), doc);
}

std::string read_scene_json_with_library(std::string text, DataDoc& doc) {
    if (std::string why = prepare_scene_text(text); !why.empty()) return why;
    nlohmann::ordered_json j;
    try {
        j = nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        return std::string("not valid JSON: ") + e.what();
    }
    doc.copy_json(&j);
    return "";
}

}  // namespace engine
