#pragma once
// The analytics SDK: a dependency check to run first, then the collection
// switch, user properties, the session time-out and events by name. Every
// call may come from any thread.
//
// Events are written only while collection is on; before that they are
// dropped. An event name must start with a letter and hold only letters,
// digits and underscores, at most 64 of them: any other name throws
// std::invalid_argument.
#include <chrono>
#include <memory>
#include <string_view>

#include "sdk/analytics/analytics_types.h"
#include "sdk/analytics/task.h"

namespace analytics {

class Analytics {
public:
    static std::shared_ptr<Task<DependencyStatus>> check_and_fix_dependencies_async();

    static void set_collection_enabled(bool on);
    static void set_user_property(std::string_view name, std::string_view value);
    static void set_session_timeout(std::chrono::milliseconds timeout);
    static void log_event(std::string_view name);
    static void log_event(std::string_view name, const Parameters& parameters);
};

}  // namespace analytics
