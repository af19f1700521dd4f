// The file of the envelope, envelope.txt, in the report's style (lines of the Windows platform,
// fixed-width columns, the report's reals), and its reading back by cablenet-svg --envelope.
//
//   Envelope of 3 combinations                        the title line, then an empty line
//   The envelope includes combinations that did not end Optimal:     only when there are any,
//         3  Wind and half the snow                                  each with its title
//   The envelope includes combinations whose status is unknown:
//         2  Snow alone
//            no cases/2/status.txt beside cases/2/output.txt (a report of an older run)
//   The envelope includes combinations run without --tension-only:   when others ran with it
//   (an empty line after any of these)
//   the summary: the counts of combinations, of those not Optimal and of unknown status, of
//   nodes, elements and support directions, and whether any ran with --tension-only
//   the tables, each under a heading of four lines (rule, title, rule, empty line): the
//   combinations (number, status, iterations, --tension-only, title), the elements (largest and
//   smallest axial load, with the slack counts under --tension-only), the nodes (largest
//   displacement, largest and smallest Z displacement) and the support directions (largest and
//   smallest reaction), each value followed by the combination that gives it; an envelope
//   gathered with design data holds the elements' largest utilisation in a table after the
//   axial loads (NaN of combination 0 for an element whose material has none).
//   two empty lines, then the record of what the envelope was gathered for, by which a reader
//   tells that it is of the files beside it:
//   Program = cablenet 1.1.0
//   input.txt = xxh3-128:...                the job's, as the gathering read them
//   cases.txt = xxh3-128:...
//   design.txt = xxh3-128:...               where it was gathered with design data
#pragma once

#include <cstdio>
#include <string>

#include "model/model.hpp"
#include "results/envelope.hpp"
#include "results/textfile.hpp"

namespace results {

// Writes the envelope of the model's net into file, leaving it open: the caller closes it
// (results::close), so that it takes its place complete or not at all.
void write_envelope(results::TextFile& file, const model::Model& model, const Envelope& envelope);

// Writes envelope.txt of the working directory. Throws model::UseError when it cannot.
void write_envelope(const model::Model& model, const Envelope& envelope);

// Reads envelope.txt of the working directory, which must be the envelope of the model's net as
// read: the same counts of nodes, elements and support directions, and the fixed directions of
// the model in its table of reactions; and gathered for the input.txt the model was read from
// and the cases.txt beside it, as their fingerprints tell (an envelope without the record is
// refused too), and, where it holds utilisations, for the design.txt beside it. Throws
// model::NameError when it cannot be opened or read, model::EndError when it ends before a line it
// needs and model::DataError for a line that is not what an envelope holds there, or for an
// envelope of another net; messages begin with "envelope.txt:LINE: ".
Envelope read_envelope(const model::Model& model);

// Reads an open envelope; name is how messages refer to it. The record is read, not checked
// against any file.
Envelope read_envelope(std::FILE* file, const std::string& name, const model::Model& model);

}  // namespace results
