// contentgen OUTPUT: writes the generated content set into OUTPUT/package, OUTPUT/server and
// OUTPUT/resources (the client's sound clips).
#include <cstdio>
#include <exception>

#include "tools/contentgen/ContentGen.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: contentgen OUTPUT\n");
        return 2;
    }
    try {
        const contentgen::Generated generated = contentgen::Generate(argv[1]);
        std::printf("package: %s\nserver: %s\n", generated.package.c_str(), generated.server.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
