#pragma once
// StepController::Mix: the values of a mix (a mixer, a stirring spoon). A
// step calls
//
//   mix(index(), kMixer, &Self::Tool_777);          // effect on, tool hidden, layers fade
//   mix_done(index(), kMixer, &Self::Tool_7777);    // effect off, tool back, home
//   fade_layers(kMixer);                            // the layers' fade alone (Off_Fill_Imgs)
//
// The fields default to the pizza mixing step's values and are given in
// declaration order. The phases are in Mix.cpp.
#include "game/lines/common/StepController.h"

// A mix (mixer, stirring spoon): work effect on, tool hidden, the layers
// fade, a picture shows; the done phase follows by delayed call.
struct StepController::Mix {
    int shown = 5;                   // layer shown while mixing, hidden when done (-1: none)
    int fade_from = 0;               // layers [fade_from, fade_to) fade to alpha 0;
    int fade_to = -1;                // a negative end counts from the last (-1: all but the last)
    float fade_out_seconds = 10;
    int fade_in = -1;                // this layer fades to alpha 1 (-1: the last)
    float fade_in_seconds = 10;
    Sound sound = &NVK_SoundManager::Sound_1;
    int sound_times = 1;
    float sound_every = 2;
    float seconds = 10;              // until the done phase
    bool work_effect = true;         // effect 2 shown while mixing
    int bursts = 0;                  // in the done phase
    Home home = {.slot_angles = true};
};
