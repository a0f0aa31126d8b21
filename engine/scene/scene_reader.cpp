#include "engine/scene/scene_reader.h"

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/object_builder.h"
#include "engine/core/rect_transform.h"
#include "engine/core/world.h"

namespace engine {
namespace {

using json = nlohmann::ordered_json;

struct PendingFields {
    Component* component;
    const json* data;
    std::string object_path;
    Object* base;  // references are relative to this prefab root, or to the scene when none
};

class Reader : public LoadContext {
public:
    Reader(World& w, std::string file, std::string prefab_dir)
        : world_(w), file_(std::move(file)), prefab_dir_(std::move(prefab_dir)) {}

    SceneContents read(const std::string& text) {
        try {
            doc_ = json::parse(text);
        } catch (const json::parse_error& e) {
            fail("", "", std::string("not valid JSON: ") + e.what());
        }
        if (!doc_.is_object()) fail("", "", "a scene file holds one JSON object");
        SceneContents out;
        if (doc_.contains("objects")) {
            const json& objs = doc_["objects"];
            if (!objs.is_array()) fail("", "objects", "expected an array of objects");
            for (auto& o : objs) out.roots.push_back(build(o, nullptr, "", nullptr));
        }
        if (doc_.contains("templates")) {
            const json& ts = doc_["templates"];
            if (!ts.is_array()) fail("", "templates", "expected an array of objects");
            for (auto& t : ts) {
                auto obj = build(t, nullptr, "", nullptr);
                ObjectBuilder::mark_template(*obj);
                out.templates.push_back(std::move(obj));
            }
        }
        roots_ = &out.roots;
        templates_ = &out.templates;
        // Fields last, so references may point anywhere in the file.
        for (auto& p : pending_) apply_fields(p);
        base_ = nullptr;
        return out;
    }

    Object* resolve_object(const std::string& path) override {
        if (path.empty()) throw DataError("an empty reference");
        if (base_) {
            if (path == ".") return base_;
            if (Object* o = base_->find(path)) return o;
            throw DataError("no object at '" + path + "' in prefab " + base_->name() +
                            " (references in a prefab are relative to its root)");
        }
        auto slash = path.find('/');
        std::string first = path.substr(0, slash);
        std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
        for (auto* list : {roots_, templates_}) {
            if (!list) continue;
            for (auto& r : *list) {
                if (r->name() != first) continue;
                if (rest.empty()) return r.get();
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
    [[noreturn]] void fail(const std::string& object_path, const std::string& field, const std::string& msg) const {
        std::string where = file_;
        if (!object_path.empty()) where += ": " + object_path;
        if (!field.empty()) where += ": " + field;
        throw SceneError(where + ": " + msg);
    }

    json load_prefab(const std::string& name, const std::string& path) {
        std::ifstream f(prefab_dir_ + "/" + name + ".json");
        if (!f) fail(path, "prefab", "no prefab '" + name + "' in " + prefab_dir_);
        std::stringstream ss;
        ss << f.rdbuf();
        try {
            json j = json::parse(ss.str());
            if (!j.is_object()) fail(path, "prefab", "prefab '" + name + "' must hold one object");
            return j;
        } catch (const json::parse_error& e) {
            fail(path, "prefab", "prefab '" + name + "' is not valid JSON: " + e.what());
        }
    }

    static Vec3 vec3(const json& j, Vec3 fallback) {
        if (!j.is_array()) throw DataError("expected [x, y, z]");
        Vec3 v = fallback;
        if (j.size() > 0) v.x = j[0].get<float>();
        if (j.size() > 1) v.y = j[1].get<float>();
        if (j.size() > 2) v.z = j[2].get<float>();
        return v;
    }
    static Vec2 vec2(const json& j) {
        if (!j.is_array() || j.size() < 2) throw DataError("expected [x, y]");
        return {j[0].get<float>(), j[1].get<float>()};
    }

    // `base` is the root of the prefab the entry was written in: references
    // there are relative to it ("." is the root itself). Scene entries have none.
    std::unique_ptr<Object> build(const json& e, Object* parent, const std::string& parent_path, Object* base,
                                  Object** made = nullptr, bool prefab_root = false) {
        if (!e.is_object()) fail(parent_path, "", "an object entry must be a JSON object");
        if (e.contains("prefab")) return build_prefab(e, parent, parent_path, base, made);
        std::string name = e.value("name", std::string("Object"));
        std::string path = parent_path.empty() ? name : parent_path + "/" + name;
        auto obj = ObjectBuilder::make(world_, name);
        Object* raw = obj.get();
        if (made) *made = raw;
        if (parent) ObjectBuilder::adopt(*parent, std::move(obj));
        Object* own_base = prefab_root ? raw : base;
        apply_keys(*raw, e, path, own_base, false);
        return parent ? nullptr : std::move(obj);
    }

    // A prefab instance: {"prefab": NAME, ...keys on its root..., "overrides":
    // {"Path/In/Prefab": {...keys on that object...}}}. The keys set what they
    // name; a component whose type the object has already gets its fields set
    // on top, others are added; children are added. References in them are
    // those of the entry's own file.
    std::unique_ptr<Object> build_prefab(const json& e, Object* parent, const std::string& parent_path, Object* base,
                                         Object** made) {
        if (!e["prefab"].is_string()) fail(parent_path, "prefab", "expected the prefab's name");
        std::string pname = e["prefab"].get<std::string>();
        kept_.push_back(std::make_unique<json>(load_prefab(pname, parent_path.empty() ? pname : parent_path + "/" + pname)));
        Object* root = nullptr;
        auto owned = build(*kept_.back(), parent, parent_path, nullptr, &root, true);
        if (made) *made = root;
        if (e.contains("name")) {
            if (!e["name"].is_string()) fail(parent_path, "name", "expected a string");
            root->set_name(e["name"].get<std::string>());
        }
        std::string path = parent_path.empty() ? root->name() : parent_path + "/" + root->name();
        apply_keys(*root, e, path, base, true);
        if (e.contains("overrides")) {
            const json& ov = e["overrides"];
            if (!ov.is_object()) fail(path, "overrides", "expected an object of paths in the prefab");
            for (auto it = ov.begin(); it != ov.end(); ++it) {
                Object* target = it.key().empty() || it.key() == "." ? root : root->find(it.key());
                if (!target) fail(path, "overrides", "no object '" + it.key() + "' in prefab '" + pname + "'");
                if (!it.value().is_object()) fail(path + "/" + it.key(), "overrides", "expected an object entry");
                apply_keys(*target, it.value(), path + "/" + it.key(), base, true);
            }
        }
        return owned;
    }

    // The keys of an object entry (or of a prefab override: `patch`).
    void apply_keys(Object& o, const json& e, const std::string& path, Object* base, bool patch) {
        try {
            if (e.contains("tag")) o.set_tag(e["tag"].get<std::string>());
            if (e.contains("active")) ObjectBuilder::set_active(o, e["active"].get<bool>());
            if (e.contains("rotation")) o.set_local_euler_angles(vec3(e["rotation"], {}));
            if (e.contains("scale")) o.set_local_scale(vec3(e["scale"], Vec3::one()));
        } catch (const std::exception& ex) {
            fail(path, "", ex.what());
        }
        Vec3 pos = patch ? o.local_position() : Vec3{};
        try {
            if (e.contains("position")) pos = vec3(e["position"], {});
        } catch (const std::exception& ex) {
            fail(path, "position", ex.what());
        }
        if (e.contains("rect")) {
            const json& r = e["rect"];
            RectTransform* rt = o.rect_transform();
            if (!rt) rt = static_cast<RectTransform*>(ObjectBuilder::attach(o, std::make_unique<RectTransform>()));
            else if (patch && !e.contains("position")) pos = Vec3{rt->anchored_position.x, rt->anchored_position.y, pos.z};
            try {
                if (r.contains("anchor")) rt->anchor_min = rt->anchor_max = vec2(r["anchor"]);
                if (r.contains("anchor_min")) rt->anchor_min = vec2(r["anchor_min"]);
                if (r.contains("anchor_max")) rt->anchor_max = vec2(r["anchor_max"]);
                if (r.contains("pivot")) rt->pivot = vec2(r["pivot"]);
                if (r.contains("size")) rt->size_delta = vec2(r["size"]);
                if (r.contains("pos")) pos = Vec3(vec2(r["pos"]));
            } catch (const std::exception& ex) {
                fail(path, "rect", ex.what());
            }
            rt->anchored_position = pos.xy();
            o.set_local_position({o.local_position().x, o.local_position().y, pos.z});
        } else if (!patch || e.contains("position")) {
            o.set_local_position(pos);
        }
        if (e.contains("components")) {
            const json& cs = e["components"];
            if (!cs.is_array()) fail(path, "components", "expected an array");
            for (auto& c : cs) {
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                    fail(path, "components", "each component needs a \"type\"");
                std::string type = c["type"].get<std::string>();
                const TypeInfo* info = ComponentRegistry::instance().find(type);
                if (!info) fail(path, type, "unknown component type '" + type + "'");
                Component* comp = nullptr;
                if (type == "RectTransform" && o.rect_transform()) comp = o.rect_transform();
                if (patch && !comp)
                    for (Component* have : o.get_components<Component>())
                        if (have->type_info() == info) {
                            comp = have;
                            break;
                        }
                if (!comp) comp = ObjectBuilder::attach(o, info->create());
                if (c.contains("enabled")) ObjectBuilder::set_enabled(*comp, c["enabled"].get<bool>());
                pending_.push_back({comp, &c, path, base});
            }
        }
        if (e.contains("children")) {
            const json& ch = e["children"];
            if (!ch.is_array()) fail(path, "children", "expected an array");
            for (auto& c : ch) build(c, &o, path, base);
        }
    }

    void apply_fields(const PendingFields& p) {
        base_ = p.base;
        const TypeInfo* info = p.component->type_info();
        for (auto it = p.data->begin(); it != p.data->end(); ++it) {
            const std::string& key = it.key();
            if (key == "type" || key == "enabled") continue;
            const FieldInfo* f = info->find_field(key);
            std::string where = info->name + "." + key;
            if (!f) fail(p.object_path, where, "no such field");
            try {
                f->load(p.component, DataValue(&it.value()), *this);
            } catch (const DataError& ex) {
                fail(p.object_path, where, ex.what());
            } catch (const json::exception& ex) {
                fail(p.object_path, where, ex.what());
            }
        }
    }

    World& world_;
    std::string file_;
    std::string prefab_dir_;
    json doc_;
    std::vector<std::unique_ptr<json>> kept_;
    std::vector<PendingFields> pending_;
    Object* base_ = nullptr;
    std::vector<std::unique_ptr<Object>>* roots_ = nullptr;
    std::vector<std::unique_ptr<Object>>* templates_ = nullptr;
};

}  // namespace

SceneContents read_scene(World& world, const std::string& file, const std::string& text,
                         const std::string& prefab_dir) {
    Reader r(world, file, prefab_dir);
    return r.read(text);
}

std::vector<std::string> read_build_list(const std::string& file, const std::string& text) {
    try {
        json j = json::parse(text);
        std::vector<std::string> out;
        for (auto& s : j.at("scenes")) out.push_back(s.get<std::string>());
        return out;
    } catch (const json::exception& e) {
        throw SceneError(file + ": " + e.what());
    }
}

}  // namespace engine
