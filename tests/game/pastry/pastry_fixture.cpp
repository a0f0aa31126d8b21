/*
 * Builds small scenes as JSON text and answers questions about them once they run. Small builders
 * write single components, obj and its relatives wrap them into objects, and scene joins the
 * objects into the text that load hands to the harness. The text is pasted together without
 * escaping, so names and extra fields must already be valid inside JSON. After loading, the query
 * helpers look objects up by name on every call and report a missing one as false, 0 or -1000;
 * only must records a test failure for it.
 */
#include "tests/game/pastry/pastry_fixture.h"

#include "engine/animation/animator.h"
#include "engine/animation/particle_system.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/colliders.h"
#include "engine/render/sprite_renderer.h"

namespace cookery::testing::pastry {

namespace {
// Prints fixed notation with six decimals, so 0.1f becomes 0.100000. There is never an exponent,
// and anything finer than a millionth is lost.
std::string num(float v) {
    std::string s = std::to_string(v);
    return s;
}
std::string vec(engine::Vec3 v) { return "[" + num(v.x) + ", " + num(v.y) + ", " + num(v.z) + "]"; }
std::string join(std::initializer_list<std::string> items) {
    std::string out;
    for (const auto& i : items) {
        // Skipping empty items avoids stray commas: "a", "" and "b" give "a, b". If all are empty
        // the result is empty too, which obj uses to leave a key out.
        if (i.empty()) continue;
        if (!out.empty()) out += ", ";
        out += i;
    }
    return out;
}
// The fragment starts with a comma, so it must follow at least one written field. Nothing is
// written for a component that is on.
std::string enabled(bool on) { return on ? "" : ", \"enabled\": false"; }
}  // namespace

std::string obj(const std::string& name, engine::Vec3 pos, std::initializer_list<std::string> components,
                std::initializer_list<std::string> children, const std::string& extra) {
    std::string s = "{\"name\": \"" + name + "\", \"position\": " + vec(pos);
    // The extra text must be bare key and value pairs, without a comma at either end, because the
    // separators are added here.
    if (!extra.empty()) s += ", " + extra;
    std::string cs = join(components);
    if (!cs.empty()) s += ", \"components\": [" + cs + "]";
    std::string ch = join(children);
    if (!ch.empty()) s += ", \"children\": [" + ch + "]";
    return s + "}";
}

std::string sprite(const std::string& picture, float w, float h, int order, bool on) {
    return "{\"type\": \"SpriteRenderer\", \"sprite\": \"" + picture + "\", \"size\": [" + num(w) + ", " + num(h) +
           "], \"sorting_order\": " + std::to_string(order) + enabled(on) + "}";
}

std::string box(float w, float h, bool trigger, bool on) {
    // The depth is fixed at 0.2. A piece at z 0 thus spans -0.1 to 0.1 and a trigger at z 0.1
    // spans 0 to 0.2, which leaves the piece's face nearer to the camera at z -10.
    return "{\"type\": \"BoxCollider\", \"size\": [" + num(w) + ", " + num(h) + ", 0.2], \"is_trigger\": " +
           (trigger ? "true" : "false") + enabled(on) + "}";
}

std::string comp(const std::string& type, const std::string& fields, bool on) {
    return "{\"type\": \"" + type + "\"" + (fields.empty() ? "" : ", " + fields) + enabled(on) + "}";
}

std::string sound(const std::string& clip) { return comp("AudioSource", "\"clip\": \"" + clip + "\""); }

std::string particles() { return comp("ParticleSystem", "\"play_on_awake\": false"); }

std::string animator(const std::string& state, float length, bool loop,
                     std::initializer_list<std::pair<float, std::string>> events, bool on,
                     const std::string& more_states) {
    std::string ev;
    for (const auto& [t, m] : events) ev += std::string(ev.empty() ? "" : ", ") + "[" + num(t) + ", \"" + m + "\"]";
    std::string st = "{\"name\": \"" + state + "\", \"loop\": " + (loop ? "true" : "false") +
                     ", \"length\": " + num(length) + ", \"events\": [" + ev + "]}";
    // Further states must come as complete JSON objects. They follow the first one, which stays
    // the default.
    if (!more_states.empty()) st += ", " + more_states;
    return "{\"type\": \"Animator\", \"default_state\": \"" + state + "\", \"states\": [" + st + "]" + enabled(on) +
           "}";
}

std::string camera() {
    return "{\"name\": \"Main Camera\", \"tag\": \"MainCamera\", \"position\": [0, 0, -10], \"components\": "
           "[{\"type\": \"Camera\", \"orthographic_size\": 5}]}";
}

std::string draggable(const std::string& name, float x, float y, const std::string& extra,
                      std::initializer_list<std::string> more) {
    // An initializer_list cannot be extended, so the fixed components and the additional ones are
    // joined as text here instead of going through obj.
    std::string cs = join({sprite(), box(), comp("Drag")});
    std::string rest = join(more);
    if (!rest.empty()) cs += ", " + rest;
    std::string s = "{\"name\": \"" + name + "\", \"position\": " + vec({x, y, 0});
    if (!extra.empty()) s += ", " + extra;
    return s + ", \"components\": [" + cs + "]}";
}

std::string target(const std::string& name, float x, float y, float w, float h, std::initializer_list<std::string> more) {
    // The trigger box comes first and there is no sprite, so a target is invisible unless one is
    // passed in.
    std::string cs = box(w, h, true);
    std::string rest = join(more);
    if (!rest.empty()) cs += ", " + rest;
    return "{\"name\": \"" + name + "\", \"position\": " + vec({x, y, 0.1f}) + ", \"components\": [" + cs + "]}";
}

std::string sounds(std::initializer_list<std::string> names) {
    std::string out;
    // Object and clip share one name, which lets plays search by clip and stops search by object
    // with the same string. The result is several objects in one string, and scene takes it as a
    // single item.
    for (const auto& n : names) out += std::string(out.empty() ? "" : ", ") + obj(n, {0, 0, 0}, {sound(n)});
    return out;
}

std::string particle_objects(std::initializer_list<std::string> names) {
    std::string out;
    for (const auto& n : names) out += std::string(out.empty() ? "" : ", ") + obj(n, {0, 0, 0}, {particles()});
    return out;
}

std::string next_button(const std::string& target_path, const std::string& method) {
    // Yields two objects: the button waiting at x 12 and the marker at x 6 that next_in measures
    // against.
    return obj("next", {12, -4, 0},
               {sprite(), box(),
                comp("PexaButton", "\"targetObject\": \"" + target_path + "\", \"ActionUp\": \"" + method + "\"")}) +
           ", " + obj("next_Pos", {6, -4, 0});
}

std::string scene(std::initializer_list<std::string> objects) { return "{\"objects\": [" + join(objects) + "]}"; }

void PastryTest::load(const std::string& json, const std::string& name) {
    h.load_text(json, name);
    // Runs one frame, so that a test's first query sees a scene that has already started.
    h.step();
}

engine::Object* PastryTest::must(const std::string& name) const {
    engine::Object* o = h.find(name);
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. The test
    // therefore goes on after a miss, and the caller receives the null pointer.
    EXPECT_NE(o, nullptr) << "no active object " << name;
    return o;
}

namespace {
// Whether the named object's component T is switched on.
template <class T>
bool switched_on(const Harness& h, const std::string& name) {
    // A missing object, a missing component and a disabled one all give false, so a false result
    // does not tell them apart.
    auto* o = h.find(name);
    auto* c = o ? o->get_component<T>() : nullptr;
    return c && c->enabled();
}
}  // namespace

bool PastryTest::drawn(const std::string& name) const { return switched_on<engine::SpriteRenderer>(h, name); }
bool PastryTest::collider_on(const std::string& name) const { return switched_on<engine::BoxCollider>(h, name); }
bool PastryTest::animating(const std::string& name) const { return switched_on<engine::Animator>(h, name); }

int PastryTest::order(const std::string& name) const {
    auto* o = h.find(name);
    auto* s = o ? o->get_component<engine::SpriteRenderer>() : nullptr;
    // The value for a missing sprite has to lie outside the orders in use, since -1 is a real
    // order that tests check for.
    return s ? s->sorting_order : -1000;
}

int PastryTest::plays(const std::string& clip) const { return engine::headless_audio()->plays_of(clip); }

int PastryTest::stops(const std::string& clip) const {
    auto* o = h.find(clip);
    auto* src = o ? o->get_component<engine::AudioSource>() : nullptr;
    int n = 0;
    if (!src) return 0;
    for (const auto& r : engine::headless_audio()->records)
        if (r.kind == engine::AudioRecord::Kind::Stop && r.voice == src->voice()) ++n;
    return n;
}

bool PastryTest::particle_playing(const std::string& name) const {
    auto* o = h.find(name);
    auto* ps = o ? o->get_component<engine::ParticleSystem>() : nullptr;
    return ps && ps->is_playing();
}

bool PastryTest::next_in() const {
    auto* n = h.find("next");
    auto* to = h.find("next_Pos");
    // The button starts 6 units from its marker, so the 0.01 tolerance accepts only a finished
    // slide, with room for rounding.
    return n && to && engine::distance(n->position(), to->position()) < 0.01f;
}

}  // namespace cookery::testing::pastry
