/*
 * Passes a scene's ad wishes on to the AdsManager. start turns the flags into calls once, and the
 * reflected Show and Hide methods make the same calls singly. Nothing is kept here: whether an ad
 * appears is decided by the manager.
 */
#include "game/ads/Ads.h"

#include "game/ads/AdsManager.h"

COOKERY_COMPONENT(Ads);

namespace {
// Looked up at each call, so callers must check for null; a manager with withoutAds set does not
// register itself.
AdsManager* service() { return AdsManager::instance.get(); }
}  // namespace

void Ads::reflect(engine::Reflect<Ads>& r) {
    r.field("is_Interstitial", &Ads::is_Interstitial)
        .field("is_Top_Right_Banner", &Ads::is_Top_Right_Banner)
        .field("is_Top_Left_Banner", &Ads::is_Top_Left_Banner)
        .field("is_Rect_Banner", &Ads::is_Rect_Banner)
        .field("is_App_Open", &Ads::is_App_Open)
        .method("Show_Open_App", &Ads::Show_Open_App)
        .method("Show_Interstitial", &Ads::Show_Interstitial)
        .method("Show_Top_Right_Banner", &Ads::Show_Top_Right_Banner)
        .method("Hide_Top_Right_Banner", &Ads::Hide_Top_Right_Banner)
        .method("Show_Top_Left_Banner", &Ads::Show_Top_Left_Banner)
        .method("Hide_Top_Left_Banner", &Ads::Hide_Top_Left_Banner)
        .method("Show_Rect_Banner", &Ads::Show_Rect_Banner)
        .method("Hide_Rect_Banner", &Ads::Hide_Rect_Banner);
}

void Ads::start() {
    AdsManager* s = service();
    if (!s) return;
    if (is_Interstitial) {
        // The app-open ad goes first, because a ready interstitial forbids app-open ads until some
        // time after it has gone.
        s->ShowAppOpenAd();
        s->ShowZentaInterstitial();
    }
    // The hide branch is needed because the manager and its banners outlive a scene. Hiding a
    // missing banner also requests its load.
    if (is_Top_Right_Banner) s->ShowBanner2();
    else s->HideBanner2();
    if (is_Top_Left_Banner) s->ShowBanner1();
    else s->HideBanner1();
    if (is_Rect_Banner) s->ShowRectBanner(ads::AdPosition::BottomLeft);
    else s->HideRectBanner();
}

void Ads::Show_Open_App() {
    if (auto* s = service()) s->ShowAppOpenAd();
}
void Ads::Show_Interstitial() {
    if (auto* s = service()) s->ShowZentaInterstitial();
}
void Ads::Show_Top_Right_Banner() {
    if (auto* s = service()) s->ShowBanner2();
}
void Ads::Hide_Top_Right_Banner() {
    if (auto* s = service()) s->HideBanner2();
}
void Ads::Show_Top_Left_Banner() {
    if (auto* s = service()) s->ShowBanner1();
}
void Ads::Hide_Top_Left_Banner() {
    if (auto* s = service()) s->HideBanner1();
}
void Ads::Show_Rect_Banner() {
    if (auto* s = service()) s->ShowRectBanner(ads::AdPosition::BottomLeft);
}
void Ads::Hide_Rect_Banner() {
    if (auto* s = service()) s->HideRectBanner();
}
