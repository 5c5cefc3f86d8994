#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

// What a shell command wrote to its standard output, and its exit status (-1 when it
// did not exit normally).
struct CommandRun {
    std::string out;
    int status = -1;
};

inline CommandRun RunCommand(const std::string& command) {
    CommandRun run;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) run.out += buffer;
        const int status = ::pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return run;
}
