// CPU time of drawing one busy frame (500 commands: sprites, texts, lines)
// through SDL's software renderer into an offscreen surface. The sprites are
// placeholders, or catalogue pictures (emoji and drawn shapes) whose cached
// textures must draw as fast as the placeholders did.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/sdl_draw.h"

namespace {

// Forty pictures: emoji, and shapes of each kind.
std::shared_ptr<const app::Catalogue> forty_pictures() {
    static const char* emoji[] = {"🍕", "🥣", "🧂", "🫒", "🥛", "🧈", "🥚", "🌽", "🍿", "🥟", "🍔", "🍩", "🧁", "🍰", "🍳", "🔪", "🥄", "🔥", "💧", "🧊"};
    static const char* shapes[] = {R"({"shape": "box", "colors": ["#ffcc80", "#fb8c00"], "gloss": true, "outline": 0.04})",
                                   R"({"shape": "circle", "colors": ["#ffffff", "#cccccc"], "radial": true})",
                                   R"({"shape": "blob", "colors": ["#fffaf0", "#e0bf8a"], "radial": true})",
                                   R"({"shape": "tiles", "colors": ["#ffffff", "#eeeeee"], "cells": [4, 3], "outline": 0.06})"};
    std::string text = R"({"sprites": {)";
    for (int i = 0; i < 40; ++i) {
        std::string entry = i % 2 == 0 ? std::string(R"({"emoji": ")") + emoji[i / 2] + R"(", "shadow": true})" : shapes[(i / 2) % 4];
        text += (i ? ", " : "") + std::string("\"item_") + std::to_string(i) + "\": " + entry;
    }
    text += "}}";
    auto c = std::make_shared<app::Catalogue>();
    c->add_text(text, "bench.json", nullptr);
    return c;
}

engine::DrawList busy_list(int n, int only = -1) {
    engine::DrawList list;
    list.screen_size = {1280, 720};
    for (int i = 0; i < n; ++i) {
        engine::DrawCommand c;
        float x = static_cast<float>((i * 37) % 1180), y = static_cast<float>((i * 53) % 640);
        c.corners = {engine::Vec2{x, y}, engine::Vec2{x, y + 80}, engine::Vec2{x + 100, y + 80},
                     engine::Vec2{x + 100, y}};
        if (only >= 0 && i % 5 != only) continue;
        switch (i % 5) {
            case 0:
            case 1:
            case 2:
                c.kind = engine::DrawCommand::Kind::Quad;
                c.sprite = "item_" + std::to_string(i % 40);  // no sprite files here: catalogue or placeholder
                c.label = c.sprite;
                break;
            case 3:
                c.kind = engine::DrawCommand::Kind::Text;
                c.text = "Coins " + std::to_string(i % 20);
                c.font_size = 24;
                break;
            default:
                c.kind = engine::DrawCommand::Kind::Line;
                list.set_points(c, {engine::Vec2{x, y}, engine::Vec2{x + 60, y + 30}, engine::Vec2{x + 120, y}});
                c.width = 3;
                break;
        }
        list.commands.push_back(std::move(c));
    }
    return list;
}

void draw_frames(benchmark::State& state, std::shared_ptr<const app::Catalogue> catalogue) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    {
        app::SdlDraw draw(r, "/nonexistent", std::move(catalogue));
        engine::DrawList list = busy_list(500, static_cast<int>(state.range(0)));
        draw.draw(list, {0, 0, 1280, 720});  // fill the caches first
        for (auto _ : state) {
            draw.draw(list, {0, 0, 1280, 720});
            benchmark::ClobberMemory();
        }
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
}
void BM_DrawFrame500(benchmark::State& state) { draw_frames(state, std::make_shared<app::Catalogue>()); }
void BM_DrawFrame500Pictures(benchmark::State& state) { draw_frames(state, forty_pictures()); }

// -1: the mixed frame; 0, 3, 4: only its sprites, texts or lines. The first
// draws placeholders, the second catalogue pictures.
BENCHMARK(BM_DrawFrame500)->Arg(-1)->Arg(0)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawFrame500Pictures)->Arg(-1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
