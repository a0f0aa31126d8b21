#pragma once
// The rolling slider of the pizza rolling step, line 6's rolling and line 10's
// rolling and cutting: the pin becomes `stick_Slider` (values 0 to 1), whose
// value-changed event the scene binds to the step's Tool_111. A swipe is the
// slider pushed to exactly 1 and back to exactly 0; each end plays Sound_8.
//
//   void Scene_Pizza_2::Tool_111() {
//       if (roll({}, dough(), &Self::Set_Animation_Off)) { put_slider_away(); ... step_end(); }
//   }
#include <string>
#include <vector>

#include "game/lines/common/StepController.h"

class RollingStep : public StepController {
public:
    std::vector<std::string> flour_Sprites;  // the dough pictures, swipe by swipe
    engine::Ref<engine::Object> stick_Slider;
    int stick_Slide_Count = 0;               // swipes counted
    bool isSwippedFull = false;              // the slider reached 1 since the last counted swipe

    using StepController::StepController;

    // The slider's fields (the field set comes separately).
    template <class T>
    static engine::Reflect<T>& rolling_fields(engine::Reflect<T>& r) {
        return r.field("flour_Sprites", &RollingStep::flour_Sprites)
            .field("stick_Slider", &RollingStep::stick_Slider)
            .field("stick_Slide_Count", &RollingStep::stick_Slide_Count)
            .field("isSwippedFull", &RollingStep::isSwippedFull);
    }

    struct Rolling {
        int swipes = 4;            // the swipe that ends the rolling
        bool count_first = false;  // count, then show flour_Sprites[count] (line 10); else show, then count
        bool native_size = true;   // the dough picture takes the sprite's native size
        bool hint = true;          // "Pressed" on the dough at each swipe, `animation_off` 0.2 s later
    };

protected:
    // One value change of the slider; true when it counted the last swipe.
    bool roll(const Rolling& r, engine::Object* dough, Phase animation_off);
    // The slider hidden and its run-time value-changed listeners cleared.
    void put_slider_away();
};
