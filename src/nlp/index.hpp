// Indexes held as int used as places in a std::vector. The sparse factorisations take their
// patterns as int arrays, and a model numbers its nodes, elements and dofs in int; where such a
// number picks an entry of a std::vector it is converted once, at the subscript.
#pragma once

#include <cstddef>

namespace NLP {

// i as a place in a std::vector. The caller's i is never negative (a node, an element, a row of
// a pattern): there is no check, for the conversion runs in the assembly loops, and it costs
// nothing over the implicit one.
constexpr std::size_t to_size(int i) { return static_cast<std::size_t>(i); }

}  // namespace NLP
