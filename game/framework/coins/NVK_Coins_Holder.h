#pragma once
// The coin counter: shows the balance and counts up to a new one.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

class NVK_Coins_Holder : public engine::Component {
public:
    engine::Ref<engine::Text> text;

    static void reflect(engine::Reflect<NVK_Coins_Holder>& r);

    void start() override;

    void Update_Coins_Direct();
    void Update_Coins();
    void Update_Coins_1();

private:
    engine::Routine Update_Coins_2();
};
