// Placeholder entry point until the engine and the headless loop exist.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::puts("usage: brindlewick [--headless] [--seconds N] [--data-dir DIR]");
            return 0;
        }
    }
    return 0;
}
