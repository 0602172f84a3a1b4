#pragma once
// Captures what the code under test writes to a standard stream (stdout or
// stderr) through a temporary file.

#include <cstdio>
#include <string>
#include <unistd.h>

class Capture
{
public:
    explicit Capture(FILE *stream) : stream(stream), fd(fileno(stream))
    {
        std::fflush(stream);
        file = std::tmpfile();
        saved = dup(fd);
        dup2(fileno(file), fd);
    }
    ~Capture() { finish(); }

    // Restores the stream and returns what was written.
    std::string finish()
    {
        if (saved < 0)
            return text;
        std::fflush(stream);
        dup2(saved, fd);
        close(saved);
        saved = -1;
        std::rewind(file);
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            text.append(buffer, n);
        std::fclose(file);
        return text;
    }

private:
    FILE *stream;
    int fd;
    int saved = -1;
    FILE *file = nullptr;
    std::string text;
};
