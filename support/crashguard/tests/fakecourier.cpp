// Stands in for the crash reporter: writes its arguments, one a line, into
// "courier.args" beside itself.

#include <cstdio>
#include <string>

#include <unistd.h>

int main(int argc, char **argv)
{
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return 1;
    self[n] = '\0';
    std::string dir(self);
    dir.resize(dir.rfind('/') + 1);
    const std::string tmp = dir + "courier.args.tmp";
    FILE *out = std::fopen(tmp.c_str(), "w");
    if (!out)
        return 1;
    for (int i = 1; i < argc; ++i)
        std::fprintf(out, "%s\n", argv[i]);
    std::fclose(out);
    return std::rename(tmp.c_str(), (dir + "courier.args").c_str()) == 0 ? 0 : 1;
}
