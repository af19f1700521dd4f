// cablenet-gen: writes a model file for one of the nets engineers start from.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/command.hpp"
#include "app/failure.hpp"
#include "gen/nets.hpp"
#include "model/errors.hpp"

// Turns the command line into a gen::Options, has gen::build make the net in memory, and has
// gen::write put it out as a model file, on standard output or in the file of -o. The order
// matters: parse, build, and only then open the output, so that options refused by build do not
// cost an existing file its contents. The checks in the option table look at one value at a time.
// Limits that depend on the kind of net, or on two options together, are left to the builders,
// such as those in gen/cables.cpp.
int main(int argc, char** argv) {
    return app::guarded([argc, argv] {
        // The text states facts that the builders compute, so the two must change together. For
        // example, a sail of SIZE 4 has a grid of 2 x 4 = 8 steps per side, thus 9 x 9 = 81
        // points, of which only those with i + j even become nodes: 41.
        const app::Program program{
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
            "cablenet-gen takes a kind of net and a size"};
        // One struct serves all kinds of net, so it holds many fields that a given kind does not
        // read: o.point matters to the flat net, o.uplift to the sail. A field whose option is
        // absent keeps the default of gen::Options, and the builders rely on those defaults to
        // tell an absent option from a given one.
        gen::Options o;
        std::string file;
        // Where the default depends on other options, the entry has no shows_default and its help
        // gives the rule in square brackets. The builders in gen/cables.cpp take a negative rise,
        // inner or length as not given, and rings of 0 likewise; the checks here refuse negative
        // input, which keeps that mark free. A rise of 0 is a real value, hence at_least and not
        // above: with a span of 30, a saddle without --rise rises 30 / 5 = 6, while --rise 0 draws
        // it flat. A radial net of 16 spokes without --rings gets max(2, 16 / 4) = 4 rings.
        const std::vector<app::Option> choices = {
            {.name = "kind",
             .value = &o.kind,
             .help = "hypar, flat, radial, cable, sail, mast, wheel or roof",
             .required = true},
            {.name = "size,--size",
             .value = &o.size,
             .help = "nodes per side (hypar, flat, roof), spokes (radial, wheel), segments "
                     "(cable), half the grid steps per side (sail), panels (mast)",
             .check = app::whole(1),
             .shows_default = true},
            {.name = "--rings",
             .value = &o.rings,
             .help = "rings of a radial net [size / 4, at least 2]; segments of each radial cable "
                     "of a wheel [4]",
             .check = app::whole(0)},
            {.name = "--span",
             .value = &o.span,
             .help = "side of the square, outer diameter, cable span, or diameter of a mast's "
                     "anchor circle [20 for a roof, 30 otherwise]",
             .check = app::above(0.0)},
            {.name = "--rise",
             .value = &o.rise,
             .help =
                 "saddle rise or cable sag [span / 5; 0 with --slack]; height of a wheel's posts "
                 "[span / 10]; rise of a roof's high corners over its low ones [0.3 x span]",
             .check = app::at_least(0.0)},
            {.name = "--inner",
             .value = &o.inner,
             .help = "inner ring diameter of a radial net or hub diameter of a wheel [span / 5]",
             .check = app::above(0.0)},
            {.name = "--slack",
             .value = &o.slack,
             .help = "a cable longer than its span, drawn straight or on the arc of --rise: every "
                     "segment lengthened (a negative cut)"},
            {.name = "--length",
             .value = &o.length,
             .help = "unstressed length of a cable with --slack, more than its drawn length [1.02 "
                     "x span]",
             .check = app::above(0.0)},
            {.name = "--uplift",
             .value = &o.uplift,
             .help = "upward wind load per plan area on a sail",
             .check = app::at_least(0.0),
             .shows_default = true},
            {.name = "--height",
             .value = &o.height,
             .help =
                 "height of a mast [30], or of a roof's mast heads above the ground [0.4 x span]",
             .check = app::above(0.0)},
            {.name = "--guys",
             .value = &o.guys,
             .help = "guys of a mast at each guyed level: 3 or 4",
             .check = app::whole(3, 4),
             .shows_default = true},
            {.name = "--mid", .value = &o.mid, .help = "guys from a mast's mid-height too"},
            {.name = "--wind",
             .value = &o.wind,
             .help = "horizontal load along X at a mast's head",
             .check = app::finite(),
             .shows_default = true},
            {.name = "--lean",
             .value = &o.lean,
             .help = "outward lean of a roof's masts from the vertical, degrees",
             .check = app::at_least(0.0),
             .shows_default = true},
            {.name = "--density",
             .value = &o.density,
             .help = "force density of a roof's net cables (force / length)",
             .check = app::above(0.0),
             .shows_default = true},
            {.name = "--edge",
             .value = &o.edge,
             .help = "force of a roof's edge cables",
             .check = app::above(0.0),
             .shows_default = true},
            {.name = "--mast-force",
             .value = &o.mast_force,
             .help = "compression of a roof's masts [what balances the edges' pull at the heads, "
                     "estimated from the drawing]",
             .check = app::above(0.0)},
            {.name = "--guy-force",
             .value = &o.guy_force,
             .help = "tension of a roof's guys [what balances the edges' pull at the heads, "
                     "estimated from the drawing]",
             .check = app::above(0.0)},
            {.name = "--held",
             .value = &o.held,
             .help = "a roof's high corners held, without masts"},
            {.name = "--bar-area",
             .value = &o.bar_area,
             .help = "cross-section of the steel bars (mast, wheel, roof)",
             .check = app::above(0.0),
             .shows_default = true},
            {.name = "--modulus",
             .value = &o.modulus,
             .help = "elastic modulus",
             .check = app::above(0.0),
             .shows_default = true},
            {.name = "--area",
             .value = &o.area,
             .help = "cable cross-section",
             .check = app::above(0.0),
             .shows_default = true},
            {.name = "--weight",
             .value = &o.weight,
             .help = "cable self-weight per length",
             .check = app::at_least(0.0),
             .shows_default = true},
            {.name = "--pretension",
             .value = &o.pretension,
             .help = "tension of every cable in the drawn geometry (a sail's edge cables: five "
                     "times; a wheel's hub rings: what balances the radials)",
             .check = app::at_least(0.0),
             .shows_default = true},
            {.name = "--load",
             .value = &o.load,
             .help = "downward load per plan area (hypar, radial, sail, wheel) or per node (cable)",
             .check = app::finite(),
             .shows_default = true},
            {.name = "--point",
             .value = &o.point,
             .help = "downward point load at the centre (flat)",
             .check = app::finite(),
             .shows_default = true},
            {.name = "--curvature",
             .value = &o.curvature,
             .help = "line search curvature factor",
             .check = app::inside(0.0, 1.0),
             .shows_default = true},
            {.name = "--line-search",
             .value = &o.line_search,
             .help = "line search trial limit",
             .check = app::whole(1),
             .shows_default = true},
            {.name = "--tolerance",
             .value = &o.tolerance,
             .help = "tolerance factor",
             .check = app::above(0.0),
             .shows_default = true},
            {.name = "--force-scale",
             .value = &o.force_scale,
             .help = "force scale of the tolerance; 0 = relative to the start",
             .check = app::at_least(0.0),
             .shows_default = true},
            {.name = "--iterations",
             .value = &o.iterations,
             .help = "iteration limit",
             .check = app::whole(1),
             .shows_default = true},
            {.name = "--memory",
             .value = &o.memory,
             .help = "correction pairs kept by L-BFGS",
             .check = app::whole(0),
             .shows_default = true},
            {.name = "-o",
             .value = &file,
             .help = "write to this file instead of standard output"}};
        // The table's addresses point into o and file, so both are filled once this returns true.
        // A false result ends the program with status 0 before a net is built or a file opened.
        if (!app::parse(program, choices, argc, argv)) return 0;

        // Values that passed the table can still be refused here. A size of 1 is enough for a
        // sail, but square and radial need at least 3 and cable at least 2. Likewise --length 29
        // passes as a positive number, yet slack_cable refuses it for a straight cable over a span
        // of 30, since the length must exceed the drawn one; without --length it takes 1.02 x 30 =
        // 30.6.
        const gen::GeneratedNet net = gen::build(o);
        // An empty name stands for standard output. Opening with "wb" empties a file that already
        // exists, which is why the net is complete before this line. The b keeps line ends as they
        // are written, also on Windows, where text mode would change them.
        std::FILE* out = file.empty() ? stdout : std::fopen(file.c_str(), "wb");
        if (out == nullptr)
            throw model::UseError(file + ": cannot be created (" + std::strerror(errno) + ")");
        // The options go along with the net because they also carry settings for the solver, such
        // as the iteration limit and the tolerance factor. The result is kept, not tested at once,
        // so that the file is closed on failure too.
        const bool written = gen::write(net, o, out);
        // Closing flushes what is still buffered, so a full disk may show only here: a small net
        // can be written with success into the buffer and fail at fclose. Standard output is not
        // opened here and so is not closed; the short circuit counts it as closed.
        const bool closed = out == stdout || std::fclose(out) == 0;
        // Either failure gives the same message. Standard output needs a name of its own in it,
        // because file is empty then.
        if (!written || !closed)
            throw model::UseError((file.empty() ? std::string("standard output") : file) +
                                  ": cannot be written");
        return 0;
    });
}
