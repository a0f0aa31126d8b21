#include "app/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>

namespace app {

namespace fs = std::filesystem;

FolderLock FolderLock::take(const std::string& folder) {
    FolderLock lock;
    std::error_code ec;
    fs::create_directories(folder, ec);  // the store would make it too; a failure shows below
    const std::string file = folder + "/" + kFileName;
    // Never through a link, never waiting on a FIFO, and not handed to a
    // program the game starts (a link opener would keep the lock).
    const int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    lock.fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | flags, 0644);
    lock.writable_ = lock.fd_ >= 0;
    const int made = errno;
    // A folder the game may only read may still hold the file: a lock
    // needs no write access.
    if (lock.fd_ < 0 && (made == EACCES || made == EROFS || made == EPERM))
        lock.fd_ = ::open(file.c_str(), O_RDONLY | flags);
    if (lock.fd_ < 0) {
        lock.why_ = "cannot make " + file + ": " + std::strerror(made);
        return lock;
    }
    struct stat st {};
    if (::fstat(lock.fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        lock.why_ = file + " is not a regular file";
        lock.release();
        return lock;
    }
    if (::flock(lock.fd_, LOCK_EX | LOCK_NB) == 0) {
        lock.state_ = State::Held;
        if (lock.writable_) {
            const std::string pid = std::to_string(::getpid()) + "\n";
            if (::ftruncate(lock.fd_, 0) == 0) (void)!::pwrite(lock.fd_, pid.data(), pid.size(), 0);
        }
        return lock;
    }
    if (errno != EWOULDBLOCK) {
        lock.why_ = "cannot lock " + file + ": " + std::strerror(errno);
        lock.release();
        return lock;
    }
    lock.state_ = State::InUse;
    // The holder writes its id just after it takes the lock: it may not be
    // there yet, or not be a number (another program's lock).
    char text[32] = {};
    const ssize_t n = ::pread(lock.fd_, text, sizeof text - 1, 0);
    long long pid = 0;
    bool digits = n > 0;
    for (ssize_t i = 0; i < n && text[i] != '\n'; ++i) {
        if (text[i] < '0' || text[i] > '9') digits = false;
        else pid = pid * 10 + (text[i] - '0');
        if (pid > 1 << 30) digits = false;
    }
    lock.holder_ = digits ? static_cast<pid_t>(pid) : 0;
    lock.release();
    return lock;
}

FolderLock::FolderLock(FolderLock&& other) noexcept { *this = std::move(other); }

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        writable_ = other.writable_;
        state_ = std::exchange(other.state_, State::Unlocked);
        holder_ = other.holder_;
        why_ = std::move(other.why_);
    }
    return *this;
}

FolderLock::~FolderLock() { release(); }

void FolderLock::release() {
    if (fd_ < 0) return;
    // The id goes with the hold; the file stays (taking it away could let
    // two games lock two files of one name).
    if (state_ == State::Held && writable_) (void)!::ftruncate(fd_, 0);
    ::close(fd_);  // lets the lock go
    fd_ = -1;
}

std::string FolderLock::in_use_message(const std::string& folder) const {
    return "the data folder " + folder + " is in use by another running game (" +
           (holder_ > 0 ? "process " + std::to_string(holder_) : std::string("its process id is not known")) +
           "); close that game first, or give this one another --data-dir";
}

bool is_game_file(const std::string& folder, const std::string& path) {
    const fs::path p(path);
    const std::string name = p.filename().string();
    if (name.empty() || name == "." || name == "..") return false;
    const std::string parent = p.parent_path().empty() ? std::string(".") : p.parent_path().string();
    struct stat here {}, data {};
    if (::stat(parent.c_str(), &here) != 0 || ::stat(folder.c_str(), &data) != 0) return false;
    if (here.st_dev != data.st_dev || here.st_ino != data.st_ino) return false;
    auto is_or_begins = [&](std::string_view own, std::string_view seps) {
        if (name == own) return true;
        if (name.size() <= own.size() || name.compare(0, own.size(), own) != 0) return false;
        return seps.find(name[own.size()]) != std::string_view::npos;
    };
    // settings.db-wal, -shm, -journal; settings.db.kept, .damaged-<time>;
    // analytics.jsonl.1.
    return is_or_begins(kSettingsFile, "-.") || is_or_begins(kAnalyticsFile, ".") || name == FolderLock::kFileName;
}

}  // namespace app
