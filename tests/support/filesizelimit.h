#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Writing past a file size limit, as on a disk or quota that is full, for any user: a
// process whose RLIMIT_FSIZE is limitBytes and that ignores SIGXFSZ gets EFBIG from every
// write beyond that size.
inline void LimitFileSize(rlim_t limitBytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{limitBytes, limitBytes};
    setrlimit(RLIMIT_FSIZE, &limit);
}

// Runs work in a forked child process under the file size limit and returns the text it
// returned; the test process keeps its own limit.
inline std::string InChildWithFileSizeLimit(rlim_t limitBytes, const std::function<std::string()>& work) {
    int channel[2];
    if (pipe(channel) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        LimitFileSize(limitBytes);
        const std::string text = work();
        const ssize_t written = write(channel[1], text.data(), text.size());
        _exit(written == static_cast<ssize_t>(text.size()) ? 0 : 1);
    }
    close(channel[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child process failed";
    return text;
}
