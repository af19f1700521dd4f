// cablenet-gen: writes a model file for one of the nets engineers start from.
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "gen/nets.hpp"

namespace {

const char* const kHelp =
    "usage: cablenet-gen KIND [SIZE] [OPTION VALUE ...] [-o FILE]\n"
    "Writes a cablenet model file (input.txt format) to standard output or FILE.\n"
    "\n"
    "KIND\n"
    "  hypar   saddle over a square plan: boundary held, cables both ways, pretension by\n"
    "          shortening, a uniform load on the plan\n"
    "  flat    flat pretensioned square net under a point load at the centre\n"
    "  radial  rings and radial cables between an inner and an outer ring (outer ring held)\n"
    "  cable   one cable in N segments hanging between two supports\n"
    "\n"
    "SIZE      the same as --size N: cablenet-gen hypar 400\n"
    "\n"
    "OPTIONS (units kN and m; defaults in brackets)\n"
    "  --size N          nodes per side (hypar, flat), spokes (radial), segments (cable) [30]\n"
    "  --rings N         rings of a radial net [size / 4, at least 2]\n"
    "  --span L          side of the square, outer diameter, or cable span [30]\n"
    "  --rise H          saddle rise or cable sag [span / 5]\n"
    "  --inner D         inner ring diameter of a radial net [span / 5]\n"
    "  --modulus E       elastic modulus [1.6e8]\n"
    "  --area A          cable cross-section [1.5e-4]\n"
    "  --weight W        cable self-weight per length [0.012]\n"
    "  --pretension T    tension of every cable in the drawn geometry [30]\n"
    "  --load Q          downward load per plan area (hypar, radial) or per node (cable) [0.5]\n"
    "  --point P         downward point load at the centre (flat) [10]\n"
    "  --curvature C     line search curvature factor [0.9]\n"
    "  --line-search N   line search trial limit [20]\n"
    "  --tolerance F     tolerance factor [1e-3]\n"
    "  --force-scale S   force scale of the tolerance; 0 = relative to the start [1]\n"
    "  --iterations N    iteration limit [10000]\n"
    "  --memory M        correction pairs kept by L-BFGS [5]\n"
    "  -o FILE           write to FILE instead of standard output\n";

double real(const std::string& option, const char* text) {
    double value = 0.0;
    const char* end = text + std::strlen(text);
    const auto result = std::from_chars(text, end, value);
    if (result.ec != std::errc() || result.ptr != end)
        throw std::invalid_argument(option + " expects a number, not '" + text + "'");
    return value;
}

int integer(const std::string& option, const char* text) {
    int value = 0;
    const char* end = text + std::strlen(text);
    const auto result = std::from_chars(text, end, value);
    if (result.ec != std::errc() || result.ptr != end)
        throw std::invalid_argument(option + " expects an integer, not '" + text + "'");
    return value;
}

int generate(int argc, char** argv) {
    gen::Options options;
    std::string file;
    if (argc < 2) throw std::invalid_argument("no kind of net given (try --help)");
    options.kind = argv[1];
    int i = 2;
    if (i < argc && argv[i][0] != '-') options.size = integer("the size", argv[i++]);
    for (; i < argc; i += 2) {
        const std::string option = argv[i];
        if (i + 1 >= argc) throw std::invalid_argument(option + " needs a value");
        const char* value = argv[i + 1];
        if (option == "--size")
            options.size = integer(option, value);
        else if (option == "--rings")
            options.rings = integer(option, value);
        else if (option == "--span")
            options.span = real(option, value);
        else if (option == "--rise")
            options.rise = real(option, value);
        else if (option == "--inner")
            options.inner = real(option, value);
        else if (option == "--modulus")
            options.modulus = real(option, value);
        else if (option == "--area")
            options.area = real(option, value);
        else if (option == "--weight")
            options.weight = real(option, value);
        else if (option == "--pretension")
            options.pretension = real(option, value);
        else if (option == "--load")
            options.load = real(option, value);
        else if (option == "--point")
            options.point = real(option, value);
        else if (option == "--curvature")
            options.curvature = real(option, value);
        else if (option == "--line-search")
            options.line_search = integer(option, value);
        else if (option == "--tolerance")
            options.tolerance = real(option, value);
        else if (option == "--force-scale")
            options.force_scale = real(option, value);
        else if (option == "--iterations")
            options.iterations = integer(option, value);
        else if (option == "--memory")
            options.memory = integer(option, value);
        else if (option == "-o")
            file = value;
        else
            throw std::invalid_argument("unknown option " + option + " (try --help)");
    }
    const gen::Net net = gen::build(options);
    std::FILE* out = file.empty() ? stdout : std::fopen(file.c_str(), "wb");
    if (out == nullptr)
        throw std::runtime_error(file + ": cannot be created (" + std::strerror(errno) + ")");
    const bool written = gen::write(net, options, out);
    const bool closed = out == stdout || std::fclose(out) == 0;
    if (!written || !closed)
        throw std::runtime_error((file.empty() ? std::string("standard output") : file) +
                                 ": cannot be written");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    try {
        return generate(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "cablenet-gen: %s\n", error.what());
        return 1;
    }
}
