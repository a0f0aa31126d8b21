/*
 * Carries typed settings to and from the store; the setting's type picks the int, float or string
 * call at compile time.
 */
#include "game/framework/state/StoredKeys.h"

#include "engine/store/prefs.h"

using engine::Prefs;

template <class T>
bool StoredKey<T>::has() const {
    return Prefs::has_key(key_);
}

template <class T>
T StoredKey<T>::get() const {
    if constexpr (std::is_same_v<T, int>) return Prefs::get_int(key_, def_);
    else if constexpr (std::is_same_v<T, float>) return Prefs::get_float(key_, def_);
    else return Prefs::get_string(key_, def_);
}

template <class T>
void StoredKey<T>::set(const T& value) const {
    if constexpr (std::is_same_v<T, int>) Prefs::set_int(key_, value);
    else if constexpr (std::is_same_v<T, float>) Prefs::set_float(key_, value);
    else Prefs::set_string(key_, value);
}

// The member bodies above live in this .cpp, so other files can link only against the kinds
// instantiated here.
template class StoredKey<int>;
template class StoredKey<float>;
template class StoredKey<std::string>;

void StoredKeys::save() { Prefs::save(); }
