// The central difference that the tests hold a derivative to.
#pragma once

namespace support {

// (f(h) - f(-h)) / (2 h), where f(s) is the function at the point moved by s along one
// direction: a truncation of order h * h times the third derivative, a rounding of order
// 1e-16 * |f| / h.
template <class Moved>
double central(Moved&& f, double h) {
    const double plus = f(h);
    const double minus = f(-h);
    return (plus - minus) / (2.0 * h);
}

}  // namespace support
