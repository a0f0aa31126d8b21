/*
 * Checks whether a screenshot may go to a path, and puts its bytes there in one step. The writer
 * runs the check first, then fills a hidden temporary file, gives it its mode, closes it and
 * renames it over the target. Once the temporary file exists, a failure removes it and reports the
 * first reason met.
 */
#include "app/picture_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/data_folder.h"

namespace app {

namespace {

bool fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

}  // namespace

bool picture_place_ok(const std::string& path, const std::string& data_folder, std::string* error) {
    const char* only = "; a screenshot is written only to a new or a regular file";
    if (path.empty()) return fail(error, "it names no file");
    struct stat st {};
    // lstat looks at the name itself, so a link shows as a link and not as its target. A missing
    // name (ENOENT) is fine; other failures refuse the path.
    if (::lstat(path.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) return fail(error, std::string("it is a symbolic link, which is not followed") + only);
        if (S_ISFIFO(st.st_mode)) return fail(error, std::string("it is a FIFO") + only);
        if (S_ISDIR(st.st_mode)) return fail(error, std::string("it is a folder") + only);
        if (!S_ISREG(st.st_mode)) return fail(error, std::string("it is not a regular file (a device?)") + only);
    } else if (errno != ENOENT) {
        return fail(error, std::strerror(errno));
    }
    if (!data_folder.empty() && is_game_file(data_folder, path))
        return fail(error, "it is one of the game's own files in its data folder " + data_folder +
                               ", which a screenshot never replaces");
    return true;
}

bool write_picture_file(const std::string& path, const std::string& bytes, const std::string& data_folder,
                        std::string* error) {
    if (!picture_place_ok(path, data_folder, error)) return false;
    const std::filesystem::path p(path);
    // A bare name such as shot.png has no parent, so "." gives ./.shot.png.XXXXXX. Staying in one
    // folder keeps the rename within one file system.
    const std::string folder = p.parent_path().empty() ? std::string(".") : p.parent_path().string();
    // A name of its own beside the picture, made new (never an existing
    // file or link), hidden until it is whole.
    std::string temp = folder + "/." + p.filename().string() + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return fail(error, "cannot make a file in " + folder + ": " + std::strerror(errno));
    struct stat old {};
    // mkostemp makes the file 0600, so it takes the replaced file's mode bits, or 0644 when new;
    // fchmod ignores the umask.
    const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    std::string why;
    size_t done = 0;
    // write may take only part of the bytes, so the loop goes on from done; a return of 0 counts
    // as an I/O error.
    while (why.empty() && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) why = std::string("cannot write it: ") + std::strerror(n < 0 ? errno : EIO);
        else done += static_cast<size_t>(n);
    }
    if (why.empty() && ::fchmod(fd, mode) != 0) why = std::string("cannot set its mode: ") + std::strerror(errno);
    // Closed even after a failure; a late write error can surface here, but an earlier reason is
    // kept.
    if (::close(fd) != 0 && why.empty()) why = std::string("cannot write it: ") + std::strerror(errno);
    if (why.empty() && std::rename(temp.c_str(), path.c_str()) != 0)
        why = "cannot put it in place: " + std::string(std::strerror(errno));
    if (!why.empty()) {
        ::unlink(temp.c_str());
        return fail(error, why);
    }
    return true;
}

}  // namespace app
