/*
 * Turns axial loads and utilisations into the "#rrggbb" strings of a drawing. A scale is gathered
 * first, by widening it with one load after another, with positive and negative loads kept on
 * separate ends. shade then finds how far a load lies along the scale of its sign and blends
 * between that sign's two colours. For a grouped drawing, band cuts the same scale into svg_bands
 * steps and band_load gives the load at the middle of a step, which shade can colour in turn.
 */
#include "drawing/colours.hpp"

#include <cmath>

#include "post/summary.hpp"

namespace drawing {

using model::Model;

namespace {

// Channel i (0 to 2) starts at character 1 + 2 * i, after the '#'. Only lower-case digits are
// understood: "fd" gives 15 * 16 + 13 = 253.
int channel(const char* hex, int i) {
    const auto digit = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
    return digit(hex[1 + 2 * i]) * 16 + digit(hex[2 + 2 * i]);
}

// The colour a fraction t (0..1) of the way from one colour to another.
std::string blend(const char* from, const char* to, double t) {
    if (t > 1.0) t = 1.0;
    // The negated test also takes a NaN to 0, so that the digits looked up below stay within the
    // table.
    if (!(t > 0.0)) t = 0.0;
    static const char digits[] = "0123456789abcdef";
    std::string result = "#";
    for (int i = 0; i < 3; ++i) {
        const double start = channel(from, i);
        // Halfway from #fdae61 to #67001f the first channel is 253 + 0.5 * (103 - 253) = 178,
        // written "b2".
        const long value = std::lround(start + t * (channel(to, i) - start));
        result += digits[value / 16];
        result += digits[value % 16];
    }
    return result;
}

// Takes a finite load n into the scale of its sign.
void widen(Scale& scale, double n) {
    if (!std::isfinite(n)) return;
    if (n > 0.0) {
        // The flag is tested before it is set, so the first load of a sign replaces both zero
        // defaults.
        if (!scale.tension || n < scale.tension_least) scale.tension_least = n;
        if (!scale.tension || n > scale.tension_most) scale.tension_most = n;
        scale.tension = true;
    } else if (n < 0.0) {
        // Least means nearest zero here: -5 and -20 give a least of -5 and a most of -20.
        if (!scale.compression || n > scale.compression_least) scale.compression_least = n;
        if (!scale.compression || n < scale.compression_most) scale.compression_most = n;
        scale.compression = true;
    }
}

}  // namespace

Scale colour_scale(const Model& model, const results::Report& report) {
    return colour_scale(report.axial_load, post::slack_elements(model, report));
}

Scale colour_scale(const NLP::Vector& axial_load, const NLP::Array<bool>& left_out) {
    Scale scale;
    for (int e = 1; e <= axial_load.length(); ++e)
        if (!left_out(e)) widen(scale, axial_load(e));
    return scale;
}

const Scale& Scales::of(const Model& model, int e) const {
    return of_material[static_cast<std::size_t>(model.elements(e).material)];
}

Scales colour_scales(const Model& model, const NLP::Vector& axial_load,
                     const NLP::Array<bool>& left_out) {
    Scales scales;
    // One entry more than there are materials, so that a material's number is its index.
    scales.of_material.resize(static_cast<std::size_t>(model.materials.length()) + 1);
    for (int e = 1; e <= axial_load.length(); ++e) {
        if (left_out(e)) continue;
        widen(scales.of_material[static_cast<std::size_t>(model.elements(e).material)],
              axial_load(e));
        widen(scales.any, axial_load(e));
    }
    return scales;
}

Scales utilisation_scales(const Model& model, const NLP::Vector& signed_use) {
    Scale scale;
    // Starting at 1 keeps each scale at least as long as full use: 0.4 and -1.3 give 0 to 1 and 0
    // to -1.3. A NaN fails both tests below and changes nothing.
    double tension = 1.0;
    double compression = 1.0;
    for (int e = 1; e <= signed_use.length(); ++e) {
        const double u = signed_use(e);
        if (u > 0.0) {
            scale.tension = true;
            tension = std::max(tension, u);
        } else if (u < 0.0) {
            scale.compression = true;
            compression = std::max(compression, -u);
        }
    }
    scale.tension_most = tension;
    scale.compression_most = -compression;
    Scales scales;
    scales.of_material.assign(static_cast<std::size_t>(model.materials.length()) + 1, scale);
    scales.any = scale;
    return scales;
}

std::string shade(double axial_load, const Scale& scale) {
    const double n = axial_load;
    if (std::isnan(n)) return nan_colour;
    // The fraction of the way from the least load of a scale to its largest; a single load of a
    // sign is its largest.
    const auto along = [n](double least, double most) {
        // The quotient is positive for either sign: 30 on 20 to 60 and -30 on -20 to -60 both give
        // 0.25.
        return most != least ? (n - least) / (most - least) : 1.0;
    };
    if (n > 0.0 && scale.tension)
        return blend(tension_low_colour, tension_high_colour,
                     along(scale.tension_least, scale.tension_most));
    if (n < 0.0 && scale.compression)
        return blend(compression_low_colour, compression_high_colour,
                     along(scale.compression_least, scale.compression_most));
    return zero_colour;
}

int band(double n, double least, double most) {
    const double span = most - least;
    if (!(span != 0.0)) return svg_bands - 1;
    const double t = (n - least) / span;
    if (!(t > 0.0)) return 0;
    // At t = 1 the product below would be svg_bands, one past the last band.
    if (t >= 1.0) return svg_bands - 1;
    // With 21 bands, 30 on 20 to 60 gives 0.25 * 21 = 5.25, band 5, whose middle band_load puts at
    // about 30.48.
    return static_cast<int>(std::floor(t * svg_bands));
}

double band_load(int b, double least, double most) {
    if (least == most) return most;
    return least + (most - least) * ((b + 0.5) / svg_bands);
}

}  // namespace drawing
