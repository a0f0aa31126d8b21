#include "game/pastry/main_script.h"

#include "engine/core/app.h"
#include "game/pastry/Config.h"
#include "game/pastry/pastry_steps.h"

COOKERY_COMPONENT(main_script);

using velkor_namespace::Config;

void main_script::reflect(engine::Reflect<main_script>& r) {
    r.method("play_button", &main_script::play_button).method("star", &main_script::star);
}

void main_script::start() {
    Config::_Move("title", -0.1f, 2.92f, 1, "bounce");
    Config::_Move_X("van", -1.51f, 1);
    start_routine(intro());
}

engine::Routine main_script::intro() {
    co_await engine::wait_seconds(1);
    Config::Rotate_To("van", -10, 0.3f);
    co_await engine::wait_seconds(0.7f);
    Config::Rotate_To("van", 0, 0.7f);
    Config::_Animation_Enable("star", true);
    Config::_Animation_Enable("play_button", true);
    co_await engine::wait_seconds(1.1f);
    Config::_Animation_Enable("play_button", "scaling_play");
    Config::_Button_Enable("play_button", true);
    pastry::scene_sound("coin_Collection (1)");
    pastry::scene_particle("Hit_03");
    pastry::scene_particle("leaf");
}

void main_script::play_button() {
    Config::_Button_Enable("play_button", false);
    Config::Load_Scene(2);
}

void main_script::star() { engine::Application::open_url(kStorePage); }
