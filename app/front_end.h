#pragma once
// The window, its drawing, sound and input, behind one small interface.
//
// The program itself links no SDL: the SDL front end (app/sdl_front_end.cpp
// with the drawing, input, sound, fonts, pictures and catalogue it uses) is
// built as a module beside the program, and a run opens it only when it
// shows something: a window, a --screenshot, a script's screenshot. A
// headless run without pictures never loads it, nor the many libraries SDL
// and its image, font and sound libraries bring with them. The module links
// SDL only: the engine it calls (the log, the audio backend's interface, the
// draw list) is the program's, which exports its symbols for it, so there is
// one of each. Tests and benchmarks link the same front end in instead.
#include <memory>
#include <string>
#include <vector>

#include "app/screen_mapping.h"
#include "engine/input/input.h"
#include "engine/render/draw_list.h"

namespace engine {
class AudioBackend;
}

namespace app {

// Changes with every change to this interface (or to what it hands over): a
// module built for another version is refused, never called.
inline constexpr int kFrontEndVersion = 2;

// One thing the window saw, in the order it saw them.
struct WindowEvent {
    enum class Kind {
        Input,       // a pointer or key event on the game's screen
        Resized,     // the window's size changed, and with it the mapping
        Closed,      // the player closed the window
        NetworkKey,  // F8: the internet goes away, or comes back
    };
    Kind kind = Kind::Input;
    engine::InputEvent input;
};

class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    // A resizable 1280x720 window with a renderer that draws the pictures
    // of ROOT/assets (`assets`) as its catalogue paints them. False, with
    // what failed, when there is no window to be had.
    virtual bool open_window(const std::string& assets, std::string* error) = 0;
    // A picture of w x h in memory, drawn by software (headless screenshots).
    virtual bool open_picture(const std::string& assets, int w, int h, std::string* error) = 0;
    // The window's sound: an audio backend on the sound device, or nullptr
    // (and a log line) when there is none. Closed with the front end; the
    // caller gives the engine another backend before that.
    virtual std::unique_ptr<engine::AudioBackend> open_sound() = 0;

    // Adds the window's events since the last call (none for a picture).
    virtual void poll(std::vector<WindowEvent>* events) = 0;
    // Where the game's screen lies in the window (the picture: all of it).
    virtual const InputMapping& mapping() const = 0;
    // The display's refresh rate (60 when it does not say).
    virtual int refresh_hz() const = 0;

    // Draws a frame's list over the whole window or picture.
    virtual void draw(const engine::DrawList& list) = 0;
    // A line of small text at the top left of the game's screen, over what
    // was drawn (the frame times).
    virtual void draw_note(const std::string& text) = 0;
    // Puts what was drawn in the window.
    virtual void present() = 0;
    // What was drawn last, as the bytes of a PNG file; false with the
    // reason. (The program writes the file: app/picture_file.h.)
    virtual bool encode_png(std::string* png, std::string* error) = 0;

    // A message box with an OK button, for what stops the game before its
    // window opens; returns once it is closed (at once when none can be
    // shown).
    virtual void show_message(const std::string& title, const std::string& text) = 0;
};

// The front end, made once a run needs it: the module beside the program
// (app/front_end_module.cpp), or the one linked in (app/front_end_linked.cpp).
// Null, with a message for the player, when it cannot be had.
std::unique_ptr<FrontEnd> open_front_end(std::string* error);

}  // namespace app

// The module's one entry point: a new front end when the module was built
// for `version` (kFrontEndVersion), else null; `module_version` says what
// it was built for.
extern "C" app::FrontEnd* cookery_front_end(int version, int* module_version);
