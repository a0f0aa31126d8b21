#pragma once
// SceneLink: a scene-data way to open another scene, for buttons that lead
// to a scene of their own (the card table, the salon). Bind a button's click
// to "Open".
#include <string>

#include "engine/core/component.h"

namespace engine {

class SceneLink : public Component {
public:
    std::string scene;

    static void reflect(Reflect<SceneLink>& r);
    void Open();
};

}  // namespace engine
