#pragma once
// Finds for tests that go on to use what they find: a failed find fails the
// test where it was asked, naming the path (or the object and the component),
// and ends that test by an exception gtest reports, so a missing object never
// takes the whole test program down.
//
//   must_find(h, "Canvas/Mode_5_0/Tool_1")->set_active(false);
//   must_get<engine::Animator>(must_find(h, tool(0)))->get_bool("Pressed");
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <source_location>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/core/object.h"
#include "tests/support/harness.h"

namespace cookery::testing {

// What ends a test whose find failed (gtest reports it with its text).
struct MissingObject : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] inline void fail_missing(const std::string& what, const std::source_location& at) {
    ADD_FAILURE_AT(at.file_name(), static_cast<int>(at.line())) << what;
    throw MissingObject(what);
}

// The object at that path (Harness::find: active ones, by path from a root or by name).
inline engine::Object* must_find(const Harness& h, const std::string& path,
                                 std::source_location at = std::source_location::current()) {
    if (engine::Object* o = h.find(path)) return o;
    fail_missing("no object \"" + path + "\" in the scene", at);
}

// The object at that path, active or not (Harness::find_any).
inline engine::Object* must_find_any(const Harness& h, const std::string& path,
                                     std::source_location at = std::source_location::current()) {
    if (engine::Object* o = h.find_any(path)) return o;
    fail_missing("no object \"" + path + "\" in the scene, active or not", at);
}

// The object below `parent` at that path.
inline engine::Object* must_find(const engine::Object* parent, const std::string& path,
                                 std::source_location at = std::source_location::current()) {
    if (!parent) fail_missing("no object to find \"" + path + "\" below", at);
    if (engine::Object* o = parent->find(path)) return o;
    fail_missing("no object \"" + path + "\" below \"" + parent->path() + "\"", at);
}

template <class T>
std::string type_name_of() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? name.get() : typeid(T).name();
}

// A component of the object.
template <class T>
T* must_get(const engine::Object* o, std::source_location at = std::source_location::current()) {
    if (!o) fail_missing("no object to take a component from", at);
    if (T* c = o->get_component<T>()) return c;
    fail_missing("\"" + o->path() + "\" has no " + type_name_of<T>(), at);
}

}  // namespace cookery::testing
