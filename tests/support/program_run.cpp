/*
 * Starts a program as a child process with its own arguments and environment, then collects how it
 * ended and what it wrote to stderr. The two halves meet in the stderr file: the start truncates
 * it, and the wait reads it back once the child has ended.
 */
#include "tests/support/program_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>

extern char** environ;

namespace cookery::testing {

pid_t start_program(const std::string& program, const std::vector<std::string>& args, const std::string& err_file,
                    const std::map<std::string, std::optional<std::string>>& env) {
    std::vector<std::string> all = {program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of `all`, which must not grow or go before the spawn; the
    // same holds for `vars` below.
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e) {
        const std::string var = *e;
        // Variables named in `env` are left out here and added below if they have a value, so none
        // appears twice. With "HOME" set to nullopt, an inherited "HOME=/root" is dropped and not
        // replaced.
        if (!env.count(var.substr(0, var.find('=')))) vars.push_back(var);
    }
    for (const auto& [name, value] : env)
        if (value) vars.push_back(name + "=" + *value);
    std::vector<char*> envp;
    for (std::string& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // posix_spawn returns its error, and pid is not to be relied on after a failure, so -1 is put
    // back.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

ProgramExit wait_program(pid_t pid, const std::string& err_file) {
    ProgramExit out;
    int status = 0;
    // waitpid takes -1 as "any child", so the pid of a failed start must not reach it.
    if (pid > 0 && waitpid(pid, &status, 0) == pid) {
        if (WIFEXITED(status)) out.rc = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) out.signal = WTERMSIG(status);
    }
    std::stringstream ss;
    ss << std::ifstream(err_file).rdbuf();
    out.err = ss.str();
    return out;
}

ProgramExit run_program(const std::string& program, const std::vector<std::string>& args,
                        const std::filesystem::path& dir, const std::map<std::string, std::optional<std::string>>& env) {
    const std::string err_file = (dir / "stderr.txt").string();
    return wait_program(start_program(program, args, err_file, env), err_file);
}

}  // namespace cookery::testing
