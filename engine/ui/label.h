#pragma once
// Label: the text package's label; on screen it is a Text.
#include "engine/ui/text.h"

namespace engine {

class Label : public Text {
public:
    static void reflect(Reflect<Label>& r) { r.inherit<Text>(); }
};

}  // namespace engine
