#pragma once
// Scene supplies (both cutting components): this component on each of the
// four places "shape_collider" ... "shape_collider (3)" (trigger colliders on
// the rolled dough) and on the tray "shape_tray" (a trigger, with the slots
// "s1" ... "s4" and BgSoundScript); the cutters "circle", "flower", "star" and
// "heart" (Drag, box collider, animator with the states "s_1", "s2", "s3",
// "s4") with their pose objects (C + "_pos", "_pos_2", "_pos_3", "_pos_4");
// the pieces C + "_1" ... C + "_4" (hidden, colliders off, with Drag);
// "tray", "indication", the sounds "coin (1)", "taske", "nice", "yee", and
// "next", "next_Pos", "on_complete".
//
// The cutting scene's mechanics, shared by the scene's component and its
// variant: a cutter dropped on a free place stamps its piece out; after four
// cuts the tray comes in and takes the pieces into its slots, in order; the
// tray is then carried on to the following scenes.
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class Object;
}

class ShapeCutting : public engine::Component {
public:
    // The counters and the cutters used of one cutting component (each kind
    // has its own set, kept across scene loads).
    struct Shared {
        int shape_counter = 0;
        int tray_counter = 0;
        std::array<engine::Ref<engine::Object>, 4> cutters;  // ob1 ... ob4
    };

    // The four places in cutting order, and the cutters.
    static const std::array<const char*, 4> kPlaces;
    static const std::array<const char*, 4> kCutters;

    void start() override;
    void update() override;
    void on_trigger_enter(engine::Collider* other) override;

protected:
    virtual Shared& shared() = 0;
    // The piece a cut at place k (1 to 4) shows.
    virtual std::string piece_for(const std::string& cutter, int place) const = 0;
    // Where "tray" goes once the cuts are done.
    virtual float tray_away_x() const = 0;
    // Switches on the colliders of the cut pieces that the tray now takes.
    virtual void make_pieces_draggable() = 0;
    // Counts a piece entering the tray and gives the slot (1 to 4) it goes
    // to; 0: the tray does not take it.
    virtual int slot_for(engine::Object* piece) = 0;
    // Removes the cutting component T from the carried tray, so that it takes
    // no further pieces, then the next-button step.
    template <class T>
    static void leave(int scene_number);

private:
    engine::Routine cut(engine::Object* cutter, int place);
    engine::Routine take_piece(engine::Object* piece, int slot);
    engine::Routine bring_tray();
    static engine::Object* find_tray();
    static void set_free_places(bool open);
    static void close_cutters();
    static void next_button_step(int scene_number);
};

template <class T>
void ShapeCutting::leave(int scene_number) {
    if (engine::Object* tray = find_tray())
        if (auto* c = tray->get_component<T>()) tray->world().destroy(c);
    next_button_step(scene_number);
}
