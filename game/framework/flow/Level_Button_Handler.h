#pragma once
// One mode button: shows its line's stars and selects the line.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class Level_Button_Handler : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> stars;
    std::string gray_Star;
    std::string gold_Star;
    int level_Nbr = 0;

    static void reflect(engine::Reflect<Level_Button_Handler>& r);
    void start() override;

    void SetMode(int line);

private:
    void set_star(std::size_t i, bool gold);
};
