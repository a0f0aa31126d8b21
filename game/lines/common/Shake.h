#pragma once
// StepController::Shake: the values of a shake (a salt shaker). A step calls
//
//   shake(index(), kSalt, shake_point, &Self::Tool_55);   // swings, grains, the layer fills
//   shake_done(index(), kSalt, &Self::Tool_555);          // bursts, grains off, home
//
// The fields default to the pizza mixing step's values and are given in
// declaration order. The phases are in Shake.cpp.
#include "game/lines/common/StepController.h"

// A shake (salt shaker): the tool swings between its pose and the shake
// point (local) while its grains run and a layer fills.
struct StepController::Shake {
    float swing_seconds = 0.3f;
    int swings = 14;                // Yoyo loops, Linear
    Stream grains = Stream::Played; // the tool's child 0
    Sound sound = nullptr;
    int sound_times = 1;            // the sound repeats this often,
    float sound_every = 0.7f;       // this far apart, the first at once
    int layer = 0;                  // -1: no layer
    float seconds = 4;
    float delay = 0;
    Fill fill = Fill::Scale;
    bool done_on_swings = false;    // the swings' end starts the done phase, not the layer's
    int bursts = 1;
    BurstAt burst_at = BurstAt::Target;
    bool coins = false;
    Home home = {};
};
