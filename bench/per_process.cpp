// Runs one process per word and prints what one process costs on average:
// `per_process WORDS COMMAND ARG...` runs COMMAND ARG... for each line of the
// file WORDS, the word in place of "{}" in each ARG (a command without one
// simply runs once a line), output discarded, and prints "CPU_MS WALL_MS": the
// processor time of the whole process (user and system, the exec and the
// dynamic loader included) and the wall time from fork to exit, in
// milliseconds. An exit status above 1 (1: a word not found) stops it,
// unless --any-status comes first (dict says "no match" with 20).
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

double milliseconds(const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; }

double childrenCpu() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
}

}  // namespace

int main(int argc, char** argv) {
    const bool anyStatus = argc > 1 && std::string_view(argv[1]) == "--any-status";
    if (anyStatus) --argc, ++argv;
    if (argc < 3) {
        std::fprintf(stderr, "usage: per_process [--any-status] WORDS COMMAND [ARG]...\n");
        return 2;
    }
    std::ifstream wordsFile(argv[1]);
    std::vector<std::string> words;
    for (std::string word; std::getline(wordsFile, word);) words.push_back(word);
    if (words.empty()) {
        std::fprintf(stderr, "per_process: no words in %s\n", argv[1]);
        return 2;
    }
    const int devNull = open("/dev/null", O_WRONLY);
    const double cpuBefore = childrenCpu();
    const auto start = std::chrono::steady_clock::now();
    for (std::string& word : words) {
        std::vector<std::string> arguments(argv + 2, argv + argc);
        for (std::string& argument : arguments)
            for (size_t at; (at = argument.find("{}")) != std::string::npos;) argument.replace(at, 2, word);
        std::vector<char*> command;
        for (std::string& argument : arguments) command.push_back(argument.data());
        command.push_back(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
            execvp(command[0], command.data());
            _exit(127);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) < 0 || !WIFEXITED(status) ||
            (!anyStatus && WEXITSTATUS(status) > 1)) {
            std::fprintf(stderr, "per_process: %s failed on \"%s\"\n", argv[2], word.c_str());
            return 1;
        }
    }
    const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - start;
    const double count = static_cast<double>(words.size());
    std::printf("%.3f %.3f\n", (childrenCpu() - cpuBefore) / count, wall.count() / count);
    return 0;
}
