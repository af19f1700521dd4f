// Solves the model file given by the library, prints the first two lines of cablenet's console
// and, with a second argument, writes the run's files in the working directory. A fault ends it
// as cablenet's failure path does.
#include <cablenet/cablenet.hpp>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) return 1;
    try {
        cablenet::Options options;
        options.write = argc > 2;
        const cablenet::Result result =
            cablenet::solve(cablenet::read_model_file(argv[1]), options);
        std::printf("%s\nMinor = %5d\n", result.optimal ? "Optimal" : "NOT Optimal",
                    result.iterations);
        return result.optimal ? 0 : 2;
    } catch (const cablenet::Error& error) {
        std::fprintf(stderr, "\nraised %s : %s\n", error.name(), error.what());
        return 1;
    }
}
