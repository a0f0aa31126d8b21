#pragma once
// Data assets: named records that scene data names by their asset name,
// read from scenes/assets/NAME.json the first time any scene names them and
// kept for the rest of the process. Every scene that names an asset gets the
// one object, so what one scene changes in it holds in the next.
//
//   class Category : public engine::DataAsset {
//   public:
//       std::vector<Item> items;
//       void load(const engine::DataValue& data) override;  // throws DataError naming the field
//   };
//
//   std::shared_ptr<Category> dresses;   // a component's field; in scene data "dresses": "Dresses"
//
// An asset name is letters, digits, '_' and '-' (it names a file). A missing
// or broken asset file fails the scene that names it; the error names the
// asset's file and what is wrong in it (the scene reader adds the scene
// file, the object and the field).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/reflect.h"

namespace engine {

class DataAsset {
public:
    virtual ~DataAsset() = default;
    const std::string& name() const { return name_; }
    // Reads the asset file's JSON value; throws DataError naming the field.
    virtual void load(const DataValue& data) = 0;

private:
    friend class DataAssets;
    std::string name_;
};

class DataAssets {
public:
    // The asset of that name, read from its file on first use; throws
    // DataError when the name, the file or its contents are no such asset.
    template <class T>
    static std::shared_ptr<T> get(const std::string& name) {
        static_assert(std::is_base_of_v<DataAsset, T>);
        auto asset = find_or_load(name, [] { return std::make_shared<T>(); });
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (!typed) throw DataError("data asset '" + name + "' is of another kind");
        return typed;
    }
    // Puts an asset in place under `name` (tests): later gets return it.
    static void put(const std::string& name, std::shared_ptr<DataAsset> asset);
    // Forgets every asset (a new run of the game; the process state does this).
    static void clear();

    static bool is_valid_name(std::string_view name);
    // Where an asset's file is, relative to the content root.
    static std::string file_of(const std::string& name) { return "scenes/assets/" + name + ".json"; }

private:
    static std::shared_ptr<DataAsset> find_or_load(const std::string& name,
                                                   const std::function<std::shared_ptr<DataAsset>()>& make);
};

// A field naming a data asset: its name in scene data, null for none.
template <class T>
struct FieldTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<DataAsset, T>>> {
    static void load(std::shared_ptr<T>& f, const DataValue& v, LoadContext&) {
        if (v.is_null()) f.reset();
        else f = DataAssets::get<T>(v.as_string());
    }
    static void copy(std::shared_ptr<T>& d, const std::shared_ptr<T>& s, const CloneMap&) { d = s; }
};

}  // namespace engine
