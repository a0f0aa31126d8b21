#pragma once
// A tiny scene with the ads service (its cover and offline notice under it,
// on a canvas of their own) and the rewarded-video adapter, on the SDK
// stand-ins in their by-hand mode: every request waits until the test
// settles it. Consent is not required here unless a test says otherwise.
#include <gtest/gtest.h>

#include <string>

#include "game/ads/AdsManager.h"
#include "game/ads/AdsManager1.h"
#include "sdk/ads/ad_types.h"
#include "tests/support/harness.h"

namespace cookery::testing {

class AdsTest : public ::testing::Test {
protected:
    AdsTest();

    // The scene text: the service's component with `fields` added to its
    // settings (a JSON fragment such as R"("UseAppOpenAd": false)"), and
    // `more` objects after the adapter.
    static std::string scene(const std::string& fields = "", const std::string& more = "");
    // Loads that scene.
    void load(const std::string& fields = "", const std::string& more = "");
    AdsManager& service();

    // The first frame, the ads SDK's answer and the schedule's start: the
    // schedule's delayed calls are made when this returns.
    void initialise(bool succeed = true);
    // Settles the oldest load of the format and runs the frame that hands
    // the result over.
    void settle(ads::AdFormat format, bool fill = true);
    // Settles every pending load (each with an ad).
    void settle_all();
    // Loads one of the kind through the service and settles it.
    void load_ready(ads::AdFormat format);
    // Answers the consent update that a GDPRScript asked for.
    void consent_not_required();

    Harness h;
};

}  // namespace cookery::testing
