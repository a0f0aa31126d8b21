#pragma once
// Changes the store could not write before it closed (its file stayed
// locked by another program), kept in a small SQLite file beside the store,
// "<store>.kept", in their order, for the next start to write.
#include <string>
#include <vector>

#include "engine/store/store_change.h"

namespace engine {

class KeptChanges {
public:
    // The file beside a store.
    static std::string path_for(const std::string& store_path);
    // Adds `changes` after those already kept; false, with SQLite's reason,
    // when they could not be kept.
    static bool save(const std::string& file, const std::vector<StoreChange>& changes, std::string* why);
    // The kept changes in order (none when there is no file); false, with
    // the reason, for a file that is not one of ours.
    static bool load(const std::string& file, std::vector<StoreChange>* out, std::string* why);
};

}  // namespace engine
