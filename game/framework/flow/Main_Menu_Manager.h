#pragma once
// The mode menu: picks a line, or goes back to the title.
#include "engine/core/component.h"
#include "engine/core/ref.h"

class Main_Menu_Manager : public engine::Component {
public:
    static engine::Ref<Main_Menu_Manager> instance;

    static void reflect(engine::Reflect<Main_Menu_Manager>& r);
    void awake() override;

    void Mode_Select(int line);
    void BackToMain();
};
