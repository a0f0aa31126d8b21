#pragma once
// A scene file's JSON text, checked before it is parsed:
// - nesting is bounded (copies and dumps of the parsed value recurse);
// - numbers beyond the range of a double, which the JSON parser refuses
//   without saying where they stand, become strings marked with
//   DataValue::kHugeNumber, so that the reader can name the object and the
//   field of each.
#include <string>

#include "engine/core/data_tree.h"

namespace engine {

// The deepest nesting of arrays and objects a scene file may hold.
constexpr int kMaxSceneNesting = 200;

// Rewrites `text` where needed; "" when it may be parsed, else what is wrong.
std::string prepare_scene_text(std::string& text);

// Reads the whole file at `path` into `out`; false when it cannot be opened.
bool read_text_file(const std::string& path, std::string& out);

// Parses a scene file's text into `doc`: "" when it could, else what is
// wrong (what prepare_scene_text says, or "not valid JSON: " and the JSON
// library's words).
std::string read_scene_json(std::string text, DataDoc& doc);

// The same through the JSON library alone, as read_scene_json reads any
// text the quick reader leaves (and as tests compare the quick reader with).
std::string read_scene_json_with_library(std::string text, DataDoc& doc);

}  // namespace engine
