// The nets the benchmarks time, made by cablenet-gen's own code and read by the program's own
// reader, exactly as a run would see them.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "gen/nets.hpp"
#include "mechanics/start.hpp"
#include "reader/input.hpp"
#include "support/model_text.hpp"

namespace bench {

// The model file of a saddle net of side x side nodes, as text.
inline std::string hypar_file(int side, int iterations = 10000) {
    gen::Options options;
    options.size = side;
    options.iterations = iterations;
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* file = open_memstream(&text, &size);
    if (file == nullptr || !gen::write(gen::build(options), options, file))
        throw std::runtime_error("cannot generate the net");
    std::fclose(file);
    std::string result(text, size);
    std::free(text);
    return result;
}

// A saddle net of side x side nodes after start.
inline void hypar(model::Model& model, int side) {
    std::string text = hypar_file(side);
    support::read_model(model, text);
    mechanics::start(model);
}

}  // namespace bench
