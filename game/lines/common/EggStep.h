#pragma once
// The eggs of line 6's and line 9's bowls, cracked by two taps. A dropped egg
// turns to its work pose's tilt and moves onto it, and waits for a tap; the
// first tap cracks it (the cracked egg shows), the second sends the shell
// halves apart and the yolk into the bowl, where it lands as a content layer.
//
// An egg is a UI button with an image and a canvas group; its child 0 is the
// cracked egg, whose children 0 and 1 are the shell halves and child 2 the yolk.
//
//   void Mode_6_1::Egg(Object* egg) { place_egg(egg, 1, &Self::Brake_Egg); }
//   void Mode_6_1::Brake_Egg(Object* egg) { crack_egg(egg, &Self::Brake_Egg_0); }
//   void Mode_6_1::Brake_Egg_0(Object* egg) { open_egg(egg, layer(1), &Self::Yolk_In); }
#include "engine/ui/button.h"
#include "game/lines/common/StepController.h"

class EggStep : public StepController {
public:
    using StepController::StepController;

protected:
    template <class T>
    using EggTap = void (T::*)(engine::Object*);

    // The drop: the egg turns (local) to (0, 0, z of work pose `pose`) and
    // moves (world) onto it, 1 s each (OutQuad); its canvas group goes off,
    // so that taps reach it again; `first_tap` listens for the next tap.
    template <class T>
    void place_egg(engine::Object* egg, int pose, EggTap<T> first_tap) {
        if (!egg) return;
        settle_egg(egg, pose);
        listen(egg, first_tap);
    }
    // The first tap: Egg_Craker, the tap's listeners gone, the egg's own
    // picture off and the cracked egg shown; `second_tap` listens.
    template <class T>
    void crack_egg(engine::Object* egg, EggTap<T> second_tap) {
        if (!egg) return;
        crack(egg);
        listen(egg, second_tap);
    }
    // The second tap: its listeners gone (later taps do nothing), Egg_Craker,
    // the shell halves off to world x 100 and -100 (kitchen units) in 5 s, the
    // yolk shown and moved (world) onto `into` in 1 s. When it lands it hides,
    // `into` shows, a task burst comes at the work target, task coins are
    // paid, and `landed` follows.
    void open_egg(engine::Object* egg, engine::Object* into, Phase landed);

private:
    void settle_egg(engine::Object* egg, int pose);
    void crack(engine::Object* egg);
    template <class T>
    void listen(engine::Object* egg, EggTap<T> tap) {
        auto* b = egg->get_component<engine::Button>();
        if (!b) {
            engine::Log::error(type_name() + ": the egg " + egg->path() + " is no button to tap");
            return;
        }
        engine::Ref<StepController> self(this);
        engine::Ref<engine::Object> at(egg);
        b->onClick.add_listener([self, at, tap] {
            if (auto* t = dynamic_cast<T*>(self.get()); t && at) (t->*tap)(at.get());
        });
    }
};
