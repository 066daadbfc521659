/*
 * Runs a program in a forked child with standard input from /dev/null and its output and error
 * sent to files in a temporary directory. It can apply rlimits and switch away from root first.
 * The parent then waits and returns the exit status with both captured texts.
 */
#include "program_run.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "database/testing/record_file.h"

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A stream that failed to open yields no characters, so an unreadable file gives an empty
    // string.
    return {std::istreambuf_iterator<char>(in), {}};
}

ProgramResult runProgram(const std::string& dir, const std::vector<std::string>& argv,
                         ProgramLimits limits) {
    const testdata::TempDir capture;
    const std::string outName = capture.file("out"), errName = capture.file("err");
    const pid_t child = fork();
    if (child == 0) {
        const int in = open("/dev/null", O_RDONLY);
        // Without O_TRUNC, a given output file keeps any old bytes beyond what the program writes.
        const int out = limits.output.empty() ? open(outName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)
                                              : open(limits.output.c_str(), O_WRONLY | O_CREAT, 0644);
        const int err = open(errName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0 || chdir(dir.c_str()) != 0) _exit(127);
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        if (limits.memory != RLIM_INFINITY) {
            const rlimit limit{limits.memory, limits.memory};
            setrlimit(RLIMIT_AS, &limit);
        }
        if (limits.fileSize != RLIM_INFINITY) {
            const rlimit limit{limits.fileSize, limits.fileSize};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        // The groups and the group are set before the user, because once the user is no longer
        // root, setgroups and setgid would fail.
        if (limits.unprivileged && geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
            _exit(126);
        }
        // A name the test's directory lacks must not find a dictionary of
        // the user running the tests.
        setenv("XDG_DATA_HOME", "/nonexistent/lexaro-tests", 1);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        // execv does not search PATH, so argv[0] must be a path; reaching the next line means exec
        // failed.
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(outName), readFile(errName)};
}
