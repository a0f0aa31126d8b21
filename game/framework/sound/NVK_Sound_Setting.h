#pragma once
// The sound on/off button, stored under "soundOn" and "musicOn". Its first
// child's image shows the "sound on" state; a second child's image, where
// the button has one, shows "sound off" (a struck-out speaker) in its place,
// exactly while the first is hidden.
#include "engine/core/component.h"
#include "engine/ui/image.h"

class NVK_Sound_Setting : public engine::Component {
public:
    static void reflect(engine::Reflect<NVK_Sound_Setting>& r);
    void start() override;

    void Sound_ON_OFF();

private:
    engine::Image* on_image() const;
    engine::Image* off_image() const;
    // The "on" image shown or hidden, the "off" image the other way.
    void show_on(bool on) const;
};
