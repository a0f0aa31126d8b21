#pragma once
// Programs run as a player starts them: their arguments, their stderr kept
// in a file, their exit code or the signal that ended them.
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace cookery::testing {

struct ProgramExit {
    int rc = -1;      // the exit code; -1 when it did not exit
    int signal = 0;   // the signal that ended it, or 0
    std::string err;  // what it wrote to stderr
};

// Starts `program` with `args`, stderr into `err_file`, stdout to nowhere;
// `env` changes the environment (a value of nullopt takes a variable away).
// Returns its process id (-1 when it could not be started).
pid_t start_program(const std::string& program, const std::vector<std::string>& args, const std::string& err_file,
                    const std::map<std::string, std::optional<std::string>>& env = {});
// Waits for a started program to end.
ProgramExit wait_program(pid_t pid, const std::string& err_file);
// Both, with stderr in DIR/stderr.txt.
ProgramExit run_program(const std::string& program, const std::vector<std::string>& args,
                        const std::filesystem::path& dir,
                        const std::map<std::string, std::optional<std::string>>& env = {});

}  // namespace cookery::testing
