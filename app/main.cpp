// The client executable. Grows into the frame loop as the platform layer lands.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("cellrealm 0.1");
            return 0;
        }
    }
    std::puts("cellrealm: the platform layer is not built yet; nothing to show.");
    return 0;
}
