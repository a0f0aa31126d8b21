#pragma once
// Play scripts (--script FILE): one timed action a line.
//
//   # a comment
//   wait 5                          run the game 5 seconds
//   tap Canvas/Play                 press and release on an object
//   expect-scene MainMenu within 6  that scene is active (now, or within 6 s)
//
// Every verb, with its usage, how its words are read and what it does, is
// one row of the table in script.cpp (kVerbs); the README lists the verbs
// in its order, with what each does (a test holds the two together).
// A line of the wrong shape fails with the verb's usage line.
// expect-stored and expect-change, when their time is up with coins still
// in the air, wait on for them to land (frames that run slow spawn them
// later, never fewer of them).
//
// Objects are named by path (or name) in the active scene; a name with
// spaces or '#' is written in double quotes (tap "Canvas/Play Button").
// Siblings that share a name are told apart by their place among those of
// that name: Canvas/Tray/Piece[1] is the second child named Piece.
// Seconds are finite, not negative and at most a day (kLongestSeconds).
// A script file is a regular file of at most kLargestScript bytes; its
// errors quote a short excerpt of the line, and reading stops after
// kMostErrors of them.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Script;

constexpr double kLongestSeconds = 24 * 60 * 60;
constexpr size_t kLargestScript = 1024 * 1024;
constexpr size_t kMostErrors = 5;

struct ScriptCommand {
    enum class Kind { Wait, Tap, Drag, Scrub, Back, ExpectScene, ExpectObject, ExpectArmed, ExpectTappable, ExpectStored,
                      ExpectSprite, ExpectChange, Unstored, Screenshot, Network, Seed, Play, PressAt, ExpectSound,
                      ExpectNoSound };
    Kind kind = Kind::Wait;
    int line = 0;
    std::string a, b;     // object paths, scene name or file; a stored key and its value; an object and a sprite
    double seconds = 0;   // wait / within
    int64_t number = 0;   // expect-change: the change; unstored: the value; seed: the seed
    double x = 0, y = 0;  // press-at: the window point
    // play: the named script, once load_script has read it.
    std::shared_ptr<const Script> script;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

struct Script {
    std::vector<ScriptCommand> commands;
    std::vector<ScriptError> errors;
    bool ok() const { return errors.empty(); }
};

// Every command word a script may start a line with, in the table's order.
const std::vector<std::string>& script_verbs();
// The verb's usage line ("drag OBJECT onto OBJECT"); "" for no verb.
std::string script_usage(const std::string& verb);

// The commands of one script's text; `play` lines name their files only.
Script parse_script(const std::string& text);

// A file's text; nullopt when it cannot be read.
using ScriptReader = std::function<std::optional<std::string>(const std::string& path)>;
// The script in the file, with the script of each `play` line read in turn
// (its path taken from the folder of the file that names it). An error in
// a played file is reported at the `play` line, with the file and its own
// line; so are a file that cannot be read and one that plays itself,
// directly or through others. A file played more than once is read once.
Script load_script(const std::string& path, const ScriptReader& read);
// Reads files from the disk: regular files of at most kLargestScript bytes,
// opened without waiting; nullopt for anything else.
std::optional<std::string> read_script_file(const std::string& path);

// "line 3: ..." for each error, one a line.
std::string describe(const std::vector<ScriptError>& errors);

// What a script acts through: the game it plays.
class ScriptPlayer {
public:
    virtual ~ScriptPlayer() = default;
    // Runs the game this many seconds (whole frames).
    virtual void run_seconds(double seconds) = 0;
    // Steps frames until pred() holds or the time passes; true when it held.
    virtual bool run_until(const std::function<bool()>& pred, double seconds) = 0;
    // Input like a player's. False, with a reason, when an object is missing.
    virtual bool tap(const std::string& path, std::string* error) = 0;
    virtual bool drag(const std::string& from, const std::string& onto, std::string* error) = 0;
    // Presses the object, drags it onto `over` and moves it to and fro there
    // until it is no longer armed; false when that takes longer than `seconds`.
    virtual bool scrub(const std::string& path, const std::string& over, double seconds, std::string* error) = 0;
    virtual void back() = 0;
    virtual std::string active_scene() const = 0;
    virtual bool has_object(const std::string& path) const = 0;
    // Whether the object is an armed tool (its drag item switched on).
    virtual bool armed(const std::string& path) const = 0;
    // Whether a tap would reach the object now; where on screen it is.
    virtual bool tappable(const std::string& path, float* x, float* y) const = 0;
    // The stored setting as text ("135", "0.5", "3,4,"); nullopt when the key is absent.
    virtual std::optional<std::string> stored(const std::string& key) const = 0;
    // The sprite an active object's image (or sprite renderer) shows; nullopt
    // when there is no such object or it shows no picture.
    virtual std::optional<std::string> sprite(const std::string& path) const = 0;
    virtual bool screenshot(const std::string& file, std::string* error) = 0;
    // Presses and releases at a point of the window (pixels, y down from
    // its top-left) through the window's picture mapping; a point off the
    // picture reaches nothing (the frames pass all the same).
    virtual void press_at(double x, double y) = 0;
    // The sound trace: a mark of where it stands now, the clips started
    // since a mark (in order), and whether a loop of the clip plays now
    // (started and not stopped).
    virtual uint64_t sound_mark() const = 0;
    virtual std::vector<std::string> sounds_since(uint64_t mark) const = 0;
    virtual bool sounding(const std::string& clip) const = 0;
    // Coins asked for that are still in the air (each raises the balance as
    // it lands); none by default.
    virtual int coins_in_flight() const { return 0; }
};

struct ScriptResult {
    bool ok = true;
    int line = 0;
    std::string message;  // "line N: ..." on failure
};

// Runs the commands in order; stops at the first failure. A `play` line runs
// its script the same way, to its end; a failure in it is reported at the
// `play` line ("line 4: in line10.play: line 12: ...").
ScriptResult run_script(const Script& script, ScriptPlayer& player);

}  // namespace app
