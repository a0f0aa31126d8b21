#pragma once
// A scene's ad hook: when the scene starts it asks for an interstitial (with
// an app-open ad first) and shows or hides each banner by its flags; its
// button operations do the same one at a time. Everything goes to the ads
// service; without one nothing happens.
#include "engine/engine.h"

class Ads : public engine::Component {
public:
    bool is_Interstitial = false;
    bool is_Top_Right_Banner = false;
    bool is_Top_Left_Banner = false;
    bool is_Rect_Banner = false;
    bool is_App_Open = false;  // read by nothing

    static void reflect(engine::Reflect<Ads>& r);

    void start() override;

    void Show_Open_App();
    void Show_Interstitial();
    void Show_Top_Right_Banner();
    void Hide_Top_Right_Banner();
    void Show_Top_Left_Banner();
    void Hide_Top_Left_Banner();
    void Show_Rect_Banner();
    void Hide_Rect_Banner();
};
