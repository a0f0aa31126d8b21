/*
 * Turns a scene's JSON into objects in two phases. Entries are first built recursively: each
 * object is made, adopted by its parent and given its transform and components, with prefabs
 * expanded in place, while the component fields are queued. Once the roots and templates exist,
 * the queue is played back in order, so a field may refer to an object that comes later. Errors
 * leave as SceneError with the place in the file, and unknown keys are gathered on the way and
 * logged at the end. The build list reader and the name check are independent of this.
 */
#include "engine/scene/scene_reader.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string_view>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/object_builder.h"
#include "engine/core/rect_transform.h"
#include "engine/core/world.h"
#include "engine/scene/scene_text.h"

namespace engine {
namespace {

using json = nlohmann::ordered_json;
using Node = DataNode;

// The deepest object hierarchy a scene may hold, and the longest name.
constexpr int kMaxDepth = 64;
// Counted in bytes, so a name in multi-byte UTF-8 holds fewer characters. A name of exactly 128
// bytes passes.
constexpr size_t kMaxName = 128;

// Counts one level of nesting for as long as it lives. The destructor undoes the count on a normal
// return and on a throw alike, so siblings start from the same depth.
struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
};

// The prefabs being expanded, outermost first; an entry leaves on return.
struct PrefabGuard {
    std::vector<std::string>& stack;
    // Stays false until enter(). A prefab refused as a cycle was never pushed, so the destructor
    // must not pop then, or it would remove the entry of an enclosing prefab.
    bool entered = false;
    explicit PrefabGuard(std::vector<std::string>& s) : stack(s) {}
    void enter(const std::string& name) {
        stack.push_back(name);
        entered = true;
    }
    ~PrefabGuard() {
        if (entered) stack.pop_back();
    }
};

// The keys an object entry may hold; a prefab instance adds "prefab" and
// "overrides", a scene file holds "objects" and "templates".
using Keys = std::initializer_list<std::string_view>;
// The list is bound directly to a namespace-scope constant, so its backing array lives as long as
// the constant. Assigning a braced list to a Keys variable later would leave it pointing at a dead
// array.
const Keys kEntryKeys = {"name", "tag", "active", "rotation", "scale",
                         "position", "rect", "components", "children"};
const Keys kRectKeys = {"anchor", "anchor_min", "anchor_max", "pivot", "size", "pos"};

// The unknown keys of each file read, in the order the files were first
// read; at most kMaxUnknownListed of each are named.
constexpr size_t kMaxUnknownListed = 8;
// One record per file that had unknown keys. Beyond the first kMaxUnknownListed, keys are only
// counted in `more`: 11 different ones give 8 named and "and 3 more".
struct UnknownKeys {
    std::string file;
    std::vector<std::string> keys;  // "Canvas/Panel: postion"
    size_t more = 0;
};

bool has_control_character(std::string_view s) { return std::any_of(s.begin(), s.end(), is_control_character); }

// The work left for the second phase. Both pointers are borrowed: the component belongs to its
// object, and the data lies in the scene's document or in a prefab document held by Reader::kept_,
// so those must outlive the queue.
struct PendingFields {
    Component* component;
    const Node* data;
    size_t path;  // in Reader::path_of_pending_
    Object* base;  // references are relative to this prefab root, or to the scene when none
};

// The prefabs read, by file, kept for the process: a prefab used again (in
// the same scene or the next) is parsed again only when its file's text is
// not the text it was parsed from. A few dozen files at most are kept.
class PrefabCache {
public:
    // Returns the parsed document for `text`, from the cache when the file's stored text is
    // identical. `refuse` must throw: if it returned, the document that failed to parse would be
    // stored and handed out.
    template <class Refuse>
    std::shared_ptr<const DataDoc> get(const std::string& file, std::string text, Refuse refuse) {
        {
            // Held for the lookup only. Parsing runs unlocked, so two threads may parse the same
            // file at once; each gets a valid document and the later one stays in the cache.
            std::lock_guard lock(mutex_);
            auto it = parsed_.find(file);
            if (it != parsed_.end() && it->second.text == text) return it->second.doc;
        }
        constexpr size_t kMaxKeptText = 1 << 20;
        // A text over 1 MiB is parsed on each use, as keeping it would mean holding a second copy
        // of it for the comparison.
        const bool keep = text.size() <= kMaxKeptText;
        // Copied before the parse, which takes `text` by move and leaves nothing to compare with
        // later.
        std::string kept_text = keep ? text : std::string();
        auto doc = std::make_shared<DataDoc>();
        if (std::string why = read_scene_json(std::move(text), *doc); !why.empty()) refuse(why);
        if (keep) {
            std::lock_guard lock(mutex_);
            // The whole cache is dropped when full rather than one entry chosen. Readers that
            // still use a dropped document hold it through their own shared_ptr.
            if (parsed_.size() >= kMaxFiles) parsed_.clear();
            parsed_[file] = Parsed{std::move(kept_text), doc};
        }
        return doc;
    }

private:
    static constexpr size_t kMaxFiles = 64;
    struct Parsed {
        std::string text;
        std::shared_ptr<const DataDoc> doc;
    };
    std::mutex mutex_;
    std::unordered_map<std::string, Parsed> parsed_;
};

template <class Refuse>
std::shared_ptr<const DataDoc> parsed_prefab(const std::string& file, std::string text, Refuse refuse) {
    // Being in a template, this static exists once per type of `refuse`. The single call in
    // load_prefab() makes it one cache; a second caller with its own lambda would get a separate
    // one.
    static PrefabCache cache;
    return cache.get(file, std::move(text), refuse);
}

// Reads one scene. The queue, the kept documents and the unknown keys are never reset, so a Reader
// serves for one read(). It is also the LoadContext given to field loaders, which is how they
// reach resolve_object().
class Reader : public LoadContext {
public:
    Reader(World& w, std::string file, std::string prefab_dir)
        : world_(w), file_(std::move(file)), prefab_dir_(std::move(prefab_dir)) {}

    SceneContents read(std::string text) {
        if (std::string why = read_scene_json(std::move(text), doc_); !why.empty()) fail("", "", why);
        const Node& doc = doc_.root();
        if (!doc.is_object()) fail("", "", "a scene file holds one JSON object");
        note_unknown_keys(doc, {"objects", "templates"}, "");
        SceneContents out;
        if (const Node* objs = doc.find("objects")) {
            if (!objs->is_array()) fail("", "objects", "expected an array of objects");
            out.roots.reserve(objs->size());
            for (size_t i = 0; i < objs->size(); ++i) out.roots.push_back(build(objs->item(i), nullptr, "", i, nullptr));
        }
        if (const Node* ts = doc.find("templates")) {
            if (!ts->is_array()) fail("", "templates", "expected an array of objects");
            for (size_t i = 0; i < ts->size(); ++i) {
                auto obj = build(ts->item(i), nullptr, "", i, nullptr);
                // Marked after the whole entry is built, children included, and before any field
                // is loaded.
                ObjectBuilder::mark_template(*obj);
                out.templates.push_back(std::move(obj));
            }
        }
        // Set only now that both lists are complete. They point into the local `out`, so the lists
        // must stay where they are until the queued fields have been applied.
        roots_ = &out.roots;
        templates_ = &out.templates;
        // Fields last, so references may point anywhere in the file.
        for (auto& p : pending_) apply_fields(p);
        base_ = nullptr;
        // Reached only when nothing threw, so a scene that is refused logs no unknown keys.
        warn();
        return out;
    }

    // Finds the object a field refers to. With base_ set the search stays inside that prefab;
    // otherwise the scene's roots come first, then its templates, then the world's roots. The
    // DataError thrown on failure carries no place; apply_fields() adds the object and field.
    Object* resolve_object(const std::string& path) override {
        if (path.empty()) throw DataError("an empty reference");
        if (base_) {
            if (path == ".") return base_;
            if (Object* o = base_->find(path)) return o;
            throw DataError("no object at '" + path + "' in prefab " + base_->name() +
                            " (references in a prefab are relative to its root)");
        }
        // "Canvas/Panel/Title" splits into the root name "Canvas" and the rest "Panel/Title",
        // which is looked up below that root. Without a slash the root itself is meant.
        auto slash = path.find('/');
        std::string first = path.substr(0, slash);
        std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
        for (auto* list : {roots_, templates_}) {
            if (!list) continue;
            for (auto& r : *list) {
                if (r->name() != first) continue;
                if (rest.empty()) return r.get();
                // A root with the right name but without the rest of the path does not end the
                // search: a later root of the same name may still have it.
                if (Object* o = r->find(rest)) return o;
            }
        }
        // Objects kept from earlier scenes can be referred to as well.
        for (auto* r : world_.roots()) {
            if (r->name() != first) continue;
            if (rest.empty()) return r;
            if (Object* o = r->find(rest)) return o;
        }
        throw DataError("no object at '" + path + "'");
    }

private:
    // Said once the file has been read: what was left out of it.
    void warn() const {
        if (!doc_.root().contains("objects")) Log::warning(file_ + ": " + kNoObjectsWarning);
        for (const UnknownKeys& u : unknown_) {
            std::string list;
            for (const std::string& k : u.keys) list += (list.empty() ? "" : "; ") + k;
            if (u.more) list += "; and " + std::to_string(u.more) + " more";
            Log::warning(u.file + ": unknown keys, ignored: " + list);
        }
    }

    // Keys of `e` that are not in `known` (nor in `also`), for the warning.
    void note_unknown_keys(const Node& e, Keys known, const std::string& path, Keys also = {}) {
        for (size_t m = 0; m < e.size(); ++m) {
            const std::string_view key = e.key(m);
            if (std::find(known.begin(), known.end(), key) != known.end() ||
                std::find(also.begin(), also.end(), key) != also.end())
                continue;
            // Charged to the innermost prefab file being read, or to the scene file when there is
            // none. build_prefab() pops its file before it checks the instance's own keys, so
            // those count for the file the instance is written in.
            const std::string& file = files_.empty() ? file_ : files_.back();
            auto u = std::find_if(unknown_.begin(), unknown_.end(), [&](const UnknownKeys& x) { return x.file == file; });
            if (u == unknown_.end()) u = unknown_.insert(unknown_.end(), UnknownKeys{file, {}, 0});
            std::string where = path.empty() ? std::string(key) : path + ": " + std::string(key);
            // Objects with the same path can yield the same text, for instance two siblings of one
            // name; it is listed once.
            if (std::find(u->keys.begin(), u->keys.end(), where) != u->keys.end()) continue;
            if (u->keys.size() < kMaxUnknownListed) u->keys.push_back(std::move(where));
            else ++u->more;
        }
    }

    // Joins the parts that are known, as in "scenes/Main.json: Canvas/Panel: rect.size: expected
    // [x, y]". The file is the scene's even for an error inside a prefab, so callers name the
    // prefab in the path or message where it matters.
    [[noreturn]] void fail(const std::string& object_path, const std::string& field, const std::string& msg) const {
        std::string where = file_;
        if (!object_path.empty()) where += ": " + object_path;
        if (!field.empty()) where += ": " + field;
        throw SceneError(where + ": " + msg);
    }

    std::string prefab_file(const std::string& name) const { return prefab_dir_ + "/" + name + ".json"; }

    // Returns the root node of a prefab's document. The name is checked before it becomes part of
    // a path; folders are allowed, so "UI/Button" reads UI/Button.json below the prefab directory.
    // The file is read on each use, since the cache needs the current text to compare.
    const Node& load_prefab(const std::string& name, const std::string& path) {
        if (std::string why = file_name_problem(name, true); !why.empty())
            fail(path, "prefab", "'" + name + "' is not a prefab name: " + why);
        std::string text;
        const std::string file = prefab_file(name);
        if (!read_text_file(file, text)) fail(path, "prefab", "no prefab '" + name + "' in " + prefab_dir_);
        std::shared_ptr<const DataDoc> doc = parsed_prefab(file, std::move(text), [&](const std::string& why) {
            fail(path, "prefab", "prefab '" + name + "': " + why);
        });
        if (!doc->root().is_object()) fail(path, "prefab", "prefab '" + name + "' must hold one object");
        // Keeps the document alive for the queued fields that point into it, even if the cache
        // drops it. The returned reference survives growth of kept_, because only the pointers
        // move.
        kept_.push_back(std::move(doc));
        return kept_.back()->root();
    }

    // A name of the file (an object's, a tag, a prefab's): a string of at
    // most kMaxName bytes.
    std::string name_field(const Node& e, const char* key, const std::string& path,
                           const std::string& field = "") const {
        // `field` is for callers whose key alone says too little: a bad component type is reported
        // as "components[2].type" rather than "type".
        const std::string& label = field.empty() ? std::string(key) : field;
        std::string s;
        try {
            s = DataValue(e.find(key)).as_string();
        } catch (const DataError& ex) {
            fail(path, label, ex.what());
        }
        if (s.size() > kMaxName)
            fail(path, label, "a name of " + std::to_string(s.size()) + " bytes, longer than the " +
                                  std::to_string(kMaxName) + " a name may have");
        if (has_control_character(s)) fail(path, label, "a name with a control character");
        return s;
    }
    bool bool_field(const Node& v, const char* key, const std::string& path) const {
        try {
            return DataValue(&v).as_bool();
        } catch (const DataError& ex) {
            fail(path, key, ex.what());
        }
    }
    // An array field ("components", "children"), or nullptr when absent.
    const Node* array_field(const Node& e, const char* key, const std::string& path) const {
        const Node* v = e.find(key);
        if (!v) return nullptr;
        if (!v->is_array()) fail(path, key, "expected an array, found " + DataValue(v).describe());
        return v;
    }

    // Missing trailing numbers come from `fallback`, not from the object's present value. With a
    // fallback of one, a scale of [2] gives (2, 1, 1); a position of [5] gives (5, 0, 0), in a
    // prefab override too. Items past the third are ignored.
    static Vec3 vec3(const Node& j, Vec3 fallback) {
        DataValue v(&j);
        if (!v.is_array()) throw DataError("expected [x, y, z]");
        Vec3 out = fallback;
        if (v.size() > 0) out.x = v.at(0).as_float();
        if (v.size() > 1) out.y = v.at(1).as_float();
        if (v.size() > 2) out.z = v.at(2).as_float();
        return out;
    }
    // Unlike vec3(), both numbers are required; there is no fallback for a missing one.
    static Vec2 vec2(const Node& j) {
        DataValue v(&j);
        if (!v.is_array() || v.size() < 2) throw DataError("expected [x, y]");
        return {v.at(0).as_float(), v.at(1).as_float()};
    }

    // Builds the entry at `index` of its list (for errors before its name is
    // known). `base` is the root of the prefab the entry was written in:
    // references there are relative to it ("." is the root itself); scene
    // entries have none.
    std::unique_ptr<Object> build(const Node& entry, Object* parent, const std::string& parent_path, size_t index,
                                  Object* base, Object** made = nullptr) {
        if (!entry.is_object()) fail(at_of(parent_path, index), "", "an object entry must be a JSON object");
        // depth_ is the number of entries being built around this one, 0 for a root. The 64th
        // level is built with depth_ at 63 and a 65th is refused. A prefab instance and its root
        // share one level, since build_prefab() calls build_object() directly.
        if (depth_ >= kMaxDepth)
            fail(at_of(parent_path, index), "children",
                 "objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
        DepthGuard deeper(depth_);
        if (entry.contains("prefab"))
            return build_prefab(entry, parent, parent_path, at_of(parent_path, index), index, base, made);
        return build_object(entry, parent, parent_path, index, base, false, made);
    }

    // Where the entry at `index` of a list stands, before its name is known.
    static std::string at_of(const std::string& parent_path, size_t index) {
        // The index counts from 0, so the third child of Canvas is "Canvas/#2".
        return (parent_path.empty() ? "" : parent_path + "/") + "#" + std::to_string(index);
    }

    // name_field() of the entry at `index` of a list: a sound name is taken
    // at once, anything else is judged (and named) there.
    std::string entry_name(const Node& e, const char* key, const std::string& parent_path, size_t index) const {
        // The "#index" path is needed only for an error, so the usual good name avoids making that
        // string.
        if (const Node* v = e.find(key); is_sound_name(v)) return std::string(v->str());
        return name_field(e, key, at_of(parent_path, index));
    }

    // What name_field() takes without a word: a string of at most kMaxName
    // bytes and no control character (a huge number's mark is one).
    static bool is_sound_name(const Node* v) {
        return v && v->is_string() && v->count <= kMaxName && !has_control_character(v->str());
    }

    // Makes one object and applies its keys. With a parent, the parent takes ownership and the
    // result is null, so a caller that needs the object gets it through `made`; without one, the
    // caller owns the result. For a prefab's root, the object itself becomes the base for
    // references below it.
    std::unique_ptr<Object> build_object(const Node& e, Object* parent, const std::string& parent_path, size_t index,
                                         Object* base, bool prefab_root, Object** made) {
        std::string name = e.contains("name") ? entry_name(e, "name", parent_path, index) : std::string("Object");
        std::string path = parent_path.empty() ? name : parent_path + "/" + name;
        note_unknown_keys(e, kEntryKeys, path);
        auto obj = ObjectBuilder::make(world_, std::move(name));
        Object* raw = obj.get();
        // Taken from `raw` before adopt() moves `obj` away.
        if (made) *made = raw;
        if (parent) ObjectBuilder::adopt(*parent, std::move(obj));
        // Gives errors about the root's lists a path such as "Canvas/Button (prefab 'UI/Button')",
        // because the scene's file name alone would not show which file holds the bad list.
        std::string label = prefab_root ? path + " (prefab '" + prefabs_.back() + "')" : std::string();
        apply_keys(*raw, e, path, prefab_root ? raw : base, false, label);
        return parent ? nullptr : std::move(obj);
    }

    // A prefab instance: {"prefab": NAME, ...keys on its root..., "overrides":
    // {"Path/In/Prefab": {...keys on that object...}}}. The keys set what they
    // name; a component whose type the object has already gets its fields set
    // on top, others are added; children are added. References in them are
    // those of the entry's own file.
    std::unique_ptr<Object> build_prefab(const Node& entry, Object* parent, const std::string& parent_path,
                                         const std::string& at, size_t index, Object* base, Object** made) {
        PrefabGuard prefab(prefabs_);
        std::string pname = name_field(entry, "prefab", at);
        std::string ppath = parent_path.empty() ? pname : parent_path + "/" + pname;
        // Compared with the prefabs still open, not with all used so far, so the same prefab may
        // appear many times side by side. If A contains B and B contains A, the message shows "A >
        // B > A".
        if (std::find(prefabs_.begin(), prefabs_.end(), pname) != prefabs_.end()) {
            std::string chain;
            for (auto& n : prefabs_) chain += n + " > ";
            fail(ppath, "prefab", "prefab '" + pname + "' includes itself (" + chain + pname + ")");
        }
        prefab.enter(pname);
        const Node& prefab_doc = load_prefab(pname, ppath);
        Object* root = nullptr;
        files_.push_back(prefab_file(pname));
        // The prefab's own content comes first, with its root as base. What follows here changes
        // the finished object, so the instance wins over the prefab. The call skips build(), so a
        // "prefab" key at the top of a prefab file is noted as unknown and not expanded.
        auto owned = build_object(prefab_doc, parent, parent_path, index, nullptr, true, &root);
        files_.pop_back();
        if (made) *made = root;
        // Renamed before `path` is made, so later errors use the instance's name. Override paths
        // start below the root and do not depend on it.
        if (entry.contains("name")) root->set_name(name_field(entry, "name", at));
        std::string path = parent_path.empty() ? root->name() : parent_path + "/" + root->name();
        note_unknown_keys(entry, kEntryKeys, path, {"prefab", "overrides"});
        // Passes the `base` of the surrounding entry, not the new root: references written in the
        // instance belong to the file that contains it.
        apply_keys(*root, entry, path, base, true);
        if (const Node* over = entry.find("overrides")) {
            if (!over->is_object()) fail(path, "overrides", "expected an object of paths in the prefab");
            for (size_t m = 0; m < over->size(); ++m) {
                const std::string key(over->key(m));
                const Node& value = over->value(m);
                // Looked up after the instance's own keys were applied, so an override can also
                // reach children the instance has just added. An empty key or "." means the root.
                Object* target = key.empty() || key == "." ? root : root->find(key);
                if (!target) fail(path, "overrides", "no object '" + key + "' in prefab '" + pname + "'");
                if (!value.is_object()) fail(path + "/" + key, "overrides", "expected an object entry");
                note_unknown_keys(value, kEntryKeys, path + "/" + key + " (overrides)");
                apply_keys(*target, value, path + "/" + key, base, true);
            }
        }
        return owned;
    }

    // The keys of an object entry, or of a prefab override (`patch`: only
    // what the keys name changes, and components of a type the object has
    // are set rather than added).
    void apply_keys(Object& o, const Node& e, const std::string& path, Object* base, bool patch,
                    const std::string& lists_label = {}) {
        // A prefab root's lists name the prefab in their errors.
        const std::string& lists = lists_label.empty() ? path : lists_label;
        // One pass over the keys, each in its slot.
        const Node* tag = nullptr;
        const Node* active = nullptr;
        const Node* rotation = nullptr;
        const Node* scale = nullptr;
        const Node* position = nullptr;
        const Node* rect = nullptr;
        const Node* components = nullptr;
        const Node* children = nullptr;
        for (size_t m = 0; m < e.size(); ++m) {
            const std::string_view k = e.key(m);
            const Node* v = &e.value(m);
            if (k == "tag") tag = v;
            else if (k == "active") active = v;
            else if (k == "rotation") rotation = v;
            else if (k == "scale") scale = v;
            else if (k == "position") position = v;
            else if (k == "rect") rect = v;
            else if (k == "components") components = v;
            else if (k == "children") children = v;
        }
        if (tag) o.set_tag(name_field(e, "tag", path));
        if (active) ObjectBuilder::set_active(o, bool_field(*active, "active", path));
        try {
            if (rotation) o.set_local_euler_angles(vec3(*rotation, {}));
        } catch (const DataError& ex) {
            fail(path, "rotation", ex.what());
        }
        try {
            if (scale) o.set_local_scale(vec3(*scale, Vec3::one()));
        } catch (const DataError& ex) {
            fail(path, "scale", ex.what());
        }
        // A new object without "position" is placed at zero; a patch starts from where the object
        // already is.
        Vec3 pos = patch ? o.local_position() : Vec3{};
        try {
            if (position) pos = vec3(*position, {});
        } catch (const DataError& ex) {
            fail(path, "position", ex.what());
        }
        if (rect) {
            const Node& r = *rect;
            if (!r.is_object()) fail(path, "rect", "expected an object of anchor, pivot, size and pos");
            note_unknown_keys(r, kRectKeys, path + ": rect");
            RectTransform* rt = o.rect_transform();
            if (!rt) rt = static_cast<RectTransform*>(ObjectBuilder::attach(o, std::make_unique<RectTransform>()));
            else if (patch && !position) pos = Vec3{rt->anchored_position().x, rt->anchored_position().y, pos.z};
            // Walks this list rather than the file's keys, so "anchor" is applied first and
            // "anchor_min" or "anchor_max" can then refine it. "pos" is last and replaces the x
            // and y of "position".
            for (const char* key : {"anchor", "anchor_min", "anchor_max", "pivot", "size", "pos"}) {
                const Node* kv = r.find(key);
                if (!kv) continue;
                try {
                    Vec2 v = vec2(*kv);
                    std::string_view k = key;
                    if (k == "anchor") rt->set_anchors(v);
                    else if (k == "anchor_min") rt->set_anchor_min(v);
                    else if (k == "anchor_max") rt->set_anchor_max(v);
                    else if (k == "pivot") rt->set_pivot(v);
                    else if (k == "size") rt->set_size_delta(v);
                    else pos = Vec3(v);
                } catch (const DataError& ex) {
                    fail(path, std::string("rect.") + key, ex.what());
                }
            }
            rt->set_anchored_position(pos.xy());
            // The anchored position has only x and y, so z is written separately, with x and y
            // read back as the rect has just set them.
            o.set_local_position({o.local_position().x, o.local_position().y, pos.z});
        } else if (!patch || position) {
            o.set_local_position(pos);
        }
        if (components) {
            const Node* cs = array_field(e, "components", lists);
            for (size_t i = 0; i < cs->size(); ++i) {
                const Node& c = cs->item(i);
                const Node* type_value = c.find("type");
                if (!c.is_object() || !type_value) fail(path, component_at(i), "each component needs a \"type\"");
                std::string type = is_sound_name(type_value) ? std::string(type_value->str())
                                                             : name_field(c, "type", path, component_at(i) + ".type");
                const TypeInfo* info = ComponentRegistry::instance().find(type);
                if (!info) fail(path, type, "unknown component type '" + type + "'");
                Component* comp = nullptr;
                // Applies outside patches too: if "rect" has already attached a RectTransform, a
                // component entry for it sets that one and no second is added.
                if (type == "RectTransform" && o.rect_transform()) comp = o.rect_transform();
                // Takes the first component of exactly this type; a derived type has another
                // TypeInfo and does not match.
                if (patch && !comp)
                    for (Component* have : o.get_components<Component>())
                        if (have->type_info() == info) {
                            comp = have;
                            break;
                        }
                if (!comp) comp = ObjectBuilder::attach(o, info->create());
                if (const Node* enabled = c.find("enabled"))
                    ObjectBuilder::set_enabled(*comp, bool_field(*enabled, "enabled", path + ": " + type));
                // Components of one object share a stored path. Three on "Canvas/Panel" add one
                // string, and their queue entries hold the same index.
                if (path_of_pending_.empty() || path_of_pending_.back() != path) path_of_pending_.push_back(path);
                // The order of the queue matters: a prefab's fields go in before those of its
                // instance, and overrides follow. A field set in several places is loaded several
                // times on the same component, the outermost last.
                pending_.push_back({comp, &c, path_of_pending_.size() - 1, base});
            }
        }
        if (children) {
            const Node* ch = array_field(e, "children", lists);
            // The result is null because &o owns the child, so nothing is lost by ignoring it.
            for (size_t i = 0; i < ch->size(); ++i) build(ch->item(i), &o, path, i, base);
        }
    }

    static std::string component_at(size_t i) { return "components[" + std::to_string(i) + "]"; }

    // Loads the queued fields of one component entry. base_ is set first, as a loader may call
    // back into resolve_object() and must search the prefab the entry was written in, or the
    // scene.
    void apply_fields(const PendingFields& p) {
        base_ = p.base;
        const TypeInfo* info = p.component->type_info();
        const std::string& object_path = path_of_pending_[p.path];
        for (size_t m = 0; m < p.data->size(); ++m) {
            const std::string_view key = p.data->key(m);
            if (key == "type" || key == "enabled") continue;
            const FieldInfo* f = info->find_field(key);
            // A field the type does not have stops the load, whereas an unknown key on an object
            // is only warned of.
            if (!f) fail(object_path, info->name + "." + std::string(key), "no such field");
            try {
                f->load(p.component, DataValue(&p.data->value(m)), *this);
            } catch (const SceneError&) {
                // Already names its place, so it passes unchanged. This handler must stay ahead of
                // the next one, which would catch SceneError as well and add the place a second
                // time.
                throw;
            } catch (const std::exception& ex) {
                // DataError above all; anything else a loader lets out is the data's fault too.
                fail(object_path, info->name + "." + std::string(key), ex.what());
            }
        }
    }

    World& world_;
    std::string file_;
    std::string prefab_dir_;
    DataDoc doc_;
    std::vector<std::shared_ptr<const DataDoc>> kept_;  // the prefabs read
    // Played back in the order filled, once all objects exist.
    std::vector<PendingFields> pending_;
    std::vector<std::string> path_of_pending_;  // the object paths of pending_
    // The prefab root for the field now being loaded, or null for one written in the scene;
    // meaningful only while apply_fields() runs.
    Object* base_ = nullptr;
    std::vector<std::string> prefabs_;
    std::vector<std::string> files_;  // the prefab files being read, innermost last
    std::vector<UnknownKeys> unknown_;
    int depth_ = 0;
    std::vector<std::unique_ptr<Object>>* roots_ = nullptr;
    std::vector<std::unique_ptr<Object>>* templates_ = nullptr;
};

}  // namespace

SceneContents read_scene(World& world, const std::string& file, std::string text, const std::string& prefab_dir) {
    Reader r(world, file, prefab_dir);
    return r.read(std::move(text));
}

std::vector<std::string> read_build_list(const std::string& file, const std::string& text) {
    json j;
    try {
        j = json::parse(text);
    } catch (const json::exception& e) {
        throw SceneError(file + ": not valid JSON: " + e.what());
    }
    if (!j.is_object()) throw SceneError(file + R"(: a build list holds one JSON object, {"scenes": [names]})");
    auto list = j.find("scenes");
    if (list == j.end() || !list->is_array()) throw SceneError(file + ": scenes: expected an array of scene names");
    std::vector<std::string> out;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& s = (*list)[i];
        std::string where = file + ": scenes[" + std::to_string(i) + "]: ";
        if (!s.is_string()) {
            // Converted only so that the error can describe the value in the same words as the
            // scene reader's errors.
            DataDoc d;
            d.copy_json(&s);
            throw SceneError(where + "expected a scene name, found " + DataValue(&d.root()).describe());
        }
        // Folders are not allowed here, so "Main" passes and "UI/Main" is refused.
        if (std::string why = file_name_problem(s.get<std::string>()); !why.empty())
            throw SceneError(where + "'" + s.get<std::string>() + "' is not a scene name: " + why);
        out.push_back(s.get<std::string>());
    }
    // Comes after the list has been checked, so a refused list throws without these warnings.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "scenes") Log::warning(file + ": unknown key, ignored: " + it.key());
    return out;
}

std::string file_name_problem(const std::string& name, bool folders) {
    if (name.empty()) return "it is empty";
    if (has_control_character(name)) return "it holds a control character";
    if (name.find('\\') != std::string::npos) return "it holds a backslash";
    if (!folders && name.find('/') != std::string::npos) return "it holds a '/'";
    size_t from = 0;
    for (;;) {
        size_t slash = name.find('/', from);
        // One part between slashes: "UI/Button" gives "UI", then "Button". A slash at the start or
        // end, or two in a row, gives an empty part; for "UI/" the second part starts at the end
        // of the name. Without `folders` there is no slash left by now and the loop runs once.
        std::string_view part(name.data() + from, (slash == std::string::npos ? name.size() : slash) - from);
        if (part.empty()) return "it has an empty part between '/'s";
        if (part == "." || part == "..") return "it has a part '" + std::string(part) + "'";
        if (slash == std::string::npos) return "";
        from = slash + 1;
    }
}

}  // namespace engine
