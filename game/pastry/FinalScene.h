#pragma once
// Bites in the final scene: a tap inside the bite rectangle plays
// "eatingsound" and leaves a copy of the scene object "DepthMask" there.
class FinalScene {
public:
    // World point; outside -2.4 < x < 2.4, -1.91 < y < 0 nothing happens.
    void AddMask(float x, float y);
};
