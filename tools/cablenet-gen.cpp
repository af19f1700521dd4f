// cablenet-gen: writes a model file for one of the nets engineers start from.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/command.hpp"
#include "app/failure.hpp"
#include "gen/nets.hpp"
#include "model/errors.hpp"

int main(int argc, char** argv) {
    return app::guarded([argc, argv] {
        app::Command command(
            "cablenet-gen",
            "Writes a cablenet model file (input.txt format) for one of the nets engineers start "
            "from, in any size. Units kN and m.",
            "Writes to standard output, or to the file of -o. KIND: hypar (a saddle over a "
            "square plan: boundary held, cables both ways, pretension by shortening, a uniform "
            "load on the plan), flat (a flat pretensioned square net under a point load at the "
            "centre), radial (rings and radial cables between an inner and an outer ring, the "
            "outer ring held), cable (one cable in SIZE segments hanging between two supports; "
            "with --slack drawn straight, or on the arc of --rise, but longer than its span, so "
            "that it has to find its sag), "
            "sail (a four-point sail: "
            "a diamond of cables at 45 degrees between four corner anchors, two of them raised, "
            "with edge cables; SIZE 4 gives 41 nodes; --uplift adds wind suction), mast (a "
            "lattice mast of SIZE panels of steel bars on a pin, --height high, held by 3 or 4 "
            "pretensioned guys in 4 segments from its head, and from mid-height with --mid, to "
            "anchors on a circle of diameter --span; --wind pushes its head along X), wheel (a "
            "bicycle-wheel roof of SIZE spokes: an outer compression ring of bars, a hub of two "
            "tension rings joined by posts, upper and lower pretensioned radial cables in --rings "
            "segments; the outer ring held vertically and against moving and turning in plan; "
            "the load on the plan hangs on the upper radials), roof (a four-point roof of SIZE "
            "nodes "
            "to a side, the net a diamond of cables at 45 degrees with edge cables, drawn flat, "
            "its low corners held and its high corners, --rise above them, on the heads of two "
            "masts --height high that lean outward by --lean, their feet pinned, each held back by "
            "two guys in line with the edges to anchors as far out as the head is high; the net "
            "cables shortened to the force density --density, the edges, guys and masts given "
            "their "
            "forces in state 2, ready for cablenet-form --forces --self-weight; --held holds the "
            "high corners instead). Bars are steel (210 GPa, "
            "--bar-area) "
            "and marked 'bar' in their material's remark: under cablenet --tension-only they "
            "push, while every cable may go slack.",
            "cablenet-gen takes a kind of net and a size");
        gen::Options o;
        std::string file;
        CLI::App& cli = command.options;
        cli.add_option("kind", o.kind, "hypar, flat, radial, cable, sail, mast, wheel or roof")
            ->required();
        cli.add_option(
               "size,--size", o.size,
               "nodes per side (hypar, flat, roof), spokes (radial, wheel), segments (cable), "
               "half the grid steps per side (sail), panels (mast)")
            ->capture_default_str()
            ->check(app::whole(1));
        cli.add_option("--rings", o.rings,
                       "rings of a radial net [size / 4, at least 2]; segments of each radial "
                       "cable of a wheel [4]")
            ->check(app::whole(0));
        cli.add_option("--span", o.span,
                       "side of the square, outer diameter, cable span, or diameter of a mast's "
                       "anchor circle [20 for a roof, 30 otherwise]")
            ->check(app::above(0.0));
        cli.add_option("--rise", o.rise,
                       "saddle rise or cable sag [span / 5; 0 with --slack]; height of a wheel's "
                       "posts [span / 10]; rise of a roof's high corners over its low ones "
                       "[0.3 x span]")
            ->check(app::at_least(0.0));
        cli.add_option("--inner", o.inner,
                       "inner ring diameter of a radial net or hub diameter of a wheel [span / 5]")
            ->check(app::above(0.0));
        cli.add_flag("--slack", o.slack,
                     "a cable longer than its span, drawn straight or on the arc of --rise: every "
                     "segment lengthened (a negative cut)");
        cli.add_option("--length", o.length,
                       "unstressed length of a cable with --slack, more than its drawn length "
                       "[1.02 x span]")
            ->check(app::above(0.0));
        cli.add_option("--uplift", o.uplift, "upward wind load per plan area on a sail")
            ->capture_default_str()
            ->check(app::at_least(0.0));
        cli.add_option("--height", o.height,
                       "height of a mast [30], or of a roof's mast heads above the ground "
                       "[0.4 x span]")
            ->check(app::above(0.0));
        cli.add_option("--guys", o.guys, "guys of a mast at each guyed level: 3 or 4")
            ->capture_default_str()
            ->check(app::whole(3, 4));
        cli.add_flag("--mid", o.mid, "guys from a mast's mid-height too");
        cli.add_option("--wind", o.wind, "horizontal load along X at a mast's head")
            ->capture_default_str()
            ->check(app::finite());
        cli.add_option("--lean", o.lean,
                       "outward lean of a roof's masts from the vertical, degrees")
            ->capture_default_str()
            ->check(app::at_least(0.0));
        cli.add_option("--density", o.density,
                       "force density of a roof's net cables (force / length)")
            ->capture_default_str()
            ->check(app::above(0.0));
        cli.add_option("--edge", o.edge, "force of a roof's edge cables")
            ->capture_default_str()
            ->check(app::above(0.0));
        cli.add_option("--mast-force", o.mast_force,
                       "compression of a roof's masts [what balances the edges' pull at the heads, "
                       "estimated from the drawing]")
            ->check(app::above(0.0));
        cli.add_option("--guy-force", o.guy_force,
                       "tension of a roof's guys [what balances the edges' pull at the heads, "
                       "estimated from the drawing]")
            ->check(app::above(0.0));
        cli.add_flag("--held", o.held, "a roof's high corners held, without masts");
        cli.add_option("--bar-area", o.bar_area,
                       "cross-section of the steel bars (mast, wheel, roof)")
            ->capture_default_str()
            ->check(app::above(0.0));
        cli.add_option("--modulus", o.modulus, "elastic modulus")
            ->capture_default_str()
            ->check(app::above(0.0));
        cli.add_option("--area", o.area, "cable cross-section")
            ->capture_default_str()
            ->check(app::above(0.0));
        cli.add_option("--weight", o.weight, "cable self-weight per length")
            ->capture_default_str()
            ->check(app::at_least(0.0));
        cli.add_option("--pretension", o.pretension,
                       "tension of every cable in the drawn geometry (a sail's edge cables: five "
                       "times; a wheel's hub rings: what balances the radials)")
            ->capture_default_str()
            ->check(app::at_least(0.0));
        cli.add_option(
               "--load", o.load,
               "downward load per plan area (hypar, radial, sail, wheel) or per node (cable)")
            ->capture_default_str()
            ->check(app::finite());
        cli.add_option("--point", o.point, "downward point load at the centre (flat)")
            ->capture_default_str()
            ->check(app::finite());
        cli.add_option("--curvature", o.curvature, "line search curvature factor")
            ->capture_default_str()
            ->check(app::inside(0.0, 1.0));
        cli.add_option("--line-search", o.line_search, "line search trial limit")
            ->capture_default_str()
            ->check(app::whole(1));
        cli.add_option("--tolerance", o.tolerance, "tolerance factor")
            ->capture_default_str()
            ->check(app::above(0.0));
        cli.add_option("--force-scale", o.force_scale,
                       "force scale of the tolerance; 0 = relative to the start")
            ->capture_default_str()
            ->check(app::at_least(0.0));
        cli.add_option("--iterations", o.iterations, "iteration limit")
            ->capture_default_str()
            ->check(app::whole(1));
        cli.add_option("--memory", o.memory, "correction pairs kept by L-BFGS")
            ->capture_default_str()
            ->check(app::whole(0));
        cli.add_option("-o", file, "write to this file instead of standard output");
        if (!command.parse(argc, argv)) return 0;

        const gen::GeneratedNet net = gen::build(o);
        std::FILE* out = file.empty() ? stdout : std::fopen(file.c_str(), "wb");
        if (out == nullptr)
            throw model::UseError(file + ": cannot be created (" + std::strerror(errno) + ")");
        const bool written = gen::write(net, o, out);
        const bool closed = out == stdout || std::fclose(out) == 0;
        if (!written || !closed)
            throw model::UseError((file.empty() ? std::string("standard output") : file) +
                                  ": cannot be written");
        return 0;
    });
}
