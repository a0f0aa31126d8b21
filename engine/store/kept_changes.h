#pragma once
// Changes the store could not write before it closed (its file stayed
// locked by another program, or could not be written), kept in a small
// SQLite file beside the store, "<store>.kept", in their order, for the next
// start to write. Only the last change of each key matters, so a long list
// is kept and written merged. A save makes the new file beside it
// ("<store>.kept-new") and renames it into place, so a save that fails
// leaves the file before (or none), never a broken one.
#include <string>
#include <vector>

#include "engine/store/store_change.h"

namespace engine {

class KeptChanges {
public:
    // The file beside a store.
    static std::string path_for(const std::string& store_path);
    // The name a save makes its file under before renaming it into place.
    static std::string temp_for(const std::string& file);
    // Adds `changes` after those already kept; false, with the reason, when
    // they could not be kept (the file is then as it was before).
    static bool save(const std::string& file, const std::vector<StoreChange>& changes, std::string* why);
    // The kept changes in order (none when there is no file); false, with
    // the reason, for a file that is not one of ours. A value that does not
    // fit its kind (an int that is no number, a float that is not finite)
    // is left out with a warning naming its key.
    static bool load(const std::string& file, std::vector<StoreChange>* out, std::string* why);
    // The same end state in fewer changes: what came before the last
    // delete-all is dropped, then each key keeps its last change, and a
    // delete after that delete-all (of a key already gone) is dropped.
    static std::vector<StoreChange> merged(std::vector<StoreChange> changes);
};

}  // namespace engine
