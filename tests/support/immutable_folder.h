#pragma once
// A folder in which no file can be made or taken away for as long as this
// lives (the file system's immutable flag), as a read-only folder is to a
// player; file modes stop no one here, since the tests run as root. ok() is
// false where the file system or the process cannot set the flag.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>

namespace cookery::testing {

class ImmutableFolder {
public:
    explicit ImmutableFolder(const std::string& dir) : fd_(::open(dir.c_str(), O_RDONLY | O_DIRECTORY)) {
        if (fd_ < 0 || ::ioctl(fd_, FS_IOC_GETFLAGS, &flags_) != 0) return;
        int on = flags_ | FS_IMMUTABLE_FL;
        set_ = ::ioctl(fd_, FS_IOC_SETFLAGS, &on) == 0;
    }
    ~ImmutableFolder() {
        if (set_) ::ioctl(fd_, FS_IOC_SETFLAGS, &flags_);
        if (fd_ >= 0) ::close(fd_);
    }
    ImmutableFolder(const ImmutableFolder&) = delete;
    ImmutableFolder& operator=(const ImmutableFolder&) = delete;
    bool ok() const { return set_; }

private:
    int fd_;
    int flags_ = 0;
    bool set_ = false;
};

}  // namespace cookery::testing
