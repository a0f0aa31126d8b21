/*
 * Turns the errors of the scripted player into test failures, so that tests can write pointer
 * actions as plain statements. Actions pass through sync(), which hands the current
 * frames_per_event to the feed; the feed then steps the harness through the callback given at
 * construction.
 */
#include "tests/support/player.h"

#include <gtest/gtest.h>

namespace cookery::testing {

using engine::Vec2;

// The callback keeps a reference to the harness, so the harness must outlive the player.
Player::Player(Harness& h)
    : h_(h), feed_(h.world(), [&h](int frames) {
          h.step(frames);
          return true;
      }) {}

// This failure is not fatal: the test goes on after it.
void Player::fail(const std::string& error) { ADD_FAILURE() << error; }

Vec2 Player::screen_point_of(const std::string& path) {
    Vec2 p = feed_.pointer();
    std::string error;
    if (!feed_.locate(path, &p, &error)) fail(error);
    return p;
}

void Player::tap(const std::string& path) {
    std::string error;
    if (!sync().tap(path, &error)) fail(error);
}

void Player::press(const std::string& path) {
    std::string error;
    if (!sync().press(path, &error)) fail(error);
}

void Player::drag(const std::string& path, const std::string& onto_path, int steps) {
    std::string error;
    if (!sync().drag(path, onto_path, steps, &error)) fail(error);
}

void Player::drag_to(const std::string& path, Vec2 screen, int steps) {
    std::string error;
    if (!sync().drag_to(path, screen, steps, &error)) fail(error);
}

}  // namespace cookery::testing
