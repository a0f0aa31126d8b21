#pragma once
// StepController::Pour: the values of a pour, the recipe of bottles, jugs
// and packs. A step gives them as constants and calls the two phases:
//
//   void Tool_11() { pour(index(), kWater, &Self::Tool_111); }     // stream, sound, the layer fills
//   void Tool_111() { pour_done(index(), kWater, &Self::Tool_1111); } // bursts, stream off, home
//
// The fields default to the pizza mixing step's values and are given in
// declaration order. The phases are in Pour.cpp.
#include "game/lines/common/StepController.h"

// A pour (bottle, jug, pack): stream on, sound, the layer fills; its
// completion starts the done phase: bursts, stream off, sound stopped,
// home.
struct StepController::Pour {
    int layer = 0;                 // content layer k, unless the call names the layer object
    float seconds = 4;             // the layer fills in this time,
    float delay = 0;               // after this delay; its completion starts the done phase
    Fill fill = Fill::Scale;
    Stream stream = Stream::Shown; // work pose n's child 0
    Sound sound = nullptr;         // played as the pour starts
    Source stop = nullptr;         // the sound player's source stopped in the done phase
    Empty empty = Empty::None;     // the tool's own child 0
    float empty_seconds = 4;
    float empty_delay = 0;
    int bursts = 1;
    BurstAt burst_at = BurstAt::Target;
    bool coins = false;            // task coins in the done phase
    Home home = {};
};
