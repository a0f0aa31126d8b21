#pragma once
// The game's data folder: one running game holds it at a time, and the game
// knows which of its files are its own.
//
// The hold is an advisory lock (flock) on "cookery.lock" in the folder, kept
// for the whole run. The system lets it go when the process ends, however it
// ends, so a killed game never keeps the next start out. The file holds the
// holder's process id, for the message a second game gives. Where no lock
// file can be made (a read-only folder) the game runs unlocked, as before.
#include <sys/types.h>

#include <string>

namespace app {

class FolderLock {
public:
    enum class State {
        Held,      // this game holds the folder
        InUse,     // another running game holds it
        Unlocked,  // no lock could be had here (why() says why); the run goes on without
    };

    // Creates the folder when it is missing, then tries the lock once
    // without waiting. A folder in use is not changed.
    static FolderLock take(const std::string& folder);

    FolderLock() = default;
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    ~FolderLock();

    State state() const { return state_; }
    // The holder's process id for a folder in use; 0 when it is not known.
    pid_t holder() const { return holder_; }
    const std::string& why() const { return why_; }
    // What a second game says of a folder in use, naming it and its holder.
    std::string in_use_message(const std::string& folder) const;

    static constexpr const char* kFileName = "cookery.lock";

private:
    void release();

    int fd_ = -1;
    bool writable_ = false;
    State state_ = State::Unlocked;
    pid_t holder_ = 0;
    std::string why_;
};

// True when `path` names one of the game's own files in `folder` (the
// settings store and its side files, its kept changes, its set-aside
// copies, the analytics file and its roll, the lock), whether or not the
// file is there now. A name in another folder, a folder that is not there,
// or a file of another name is not one.
bool is_game_file(const std::string& folder, const std::string& path);

// The files the game keeps in its data folder.
inline constexpr const char* kSettingsFile = "settings.db";
inline constexpr const char* kAnalyticsFile = "analytics.jsonl";

}  // namespace app
