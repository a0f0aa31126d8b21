/*
 * Loads named assets from JSON once and hands the same object to each later caller. A lookup tries
 * the process-wide table first, then checks the name, reads and parses the file, and lets the new
 * asset load itself. Failures on that path leave as DataError.
 */
#include "engine/scene/data_asset.h"

#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/process_state.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_text.h"

namespace engine {

namespace {

std::map<std::string, std::shared_ptr<DataAsset>, std::less<>>& assets() {
    static std::map<std::string, std::shared_ptr<DataAsset>, std::less<>> a;
    return a;
}

std::string content_root() {
    World* w = World::current();
    return w ? SceneManager::of(*w).content_root() : std::string(".");
}

}  // namespace

COOKERY_PROCESS_STATE(DataAssets::clear);

bool DataAssets::is_valid_name(std::string_view name) {
    if (name.empty() || name.size() > 100) return false;
    // The cast matters: isalnum is undefined for negative char values. Refusing dots and slashes
    // keeps the path inside the assets folder.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

void DataAssets::put(const std::string& name, std::shared_ptr<DataAsset> asset) {
    asset->name_ = name;
    assets()[name] = std::move(asset);
}

// Drops only the table's references; whoever still holds an asset keeps it alive.
void DataAssets::clear() { assets().clear(); }

std::shared_ptr<DataAsset> DataAssets::find_or_load(const std::string& name,
                                                    const std::function<std::shared_ptr<DataAsset>()>& make) {
    // Comes before the name check, so an asset placed by put() is found whatever its name.
    if (auto it = assets().find(name); it != assets().end()) return it->second;
    if (!is_valid_name(name))
        throw DataError("'" + name + "' is no data asset name (letters, digits, '_' and '-')");
    const std::string file = file_of(name);
    std::ifstream in(content_root() + "/" + file, std::ios::binary);
    if (!in) throw DataError("no data asset '" + name + "' (" + file + ")");
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    DataDoc doc;
    if (std::string why = read_scene_json(std::move(text), doc); !why.empty()) throw DataError(file + ": " + why);
    std::shared_ptr<DataAsset> asset = make();
    asset->name_ = name;
    try {
        // The value points into doc, which ends with this call, so load must copy what it keeps.
        asset->load(DataValue(&doc.root()));
    } catch (const DataError& e) {
        throw DataError(file + ": " + e.what());
    }
    // Stored only after load succeeds; a failed asset is read afresh next time.
    assets()[name] = asset;
    return asset;
}

}  // namespace engine
