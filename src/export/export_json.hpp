// results.json and envelope.json: a finished run, or an envelope, as one JSON document for
// scripts, streamed into the file as it is made. docs/results.schema.json and
// docs/envelope.schema.json describe them; their tables hold the columns of the CSV files under
// the same names and values, so that pandas.DataFrame(results["nodes"]) is nodes.csv. A number
// is written in the fewest characters that read back to exactly it, and a value that is not a
// finite number as null. Text from the model file is written as UTF-8 where it is UTF-8; every
// byte that is not part of a UTF-8 character becomes U+FFFD, the replacement character.
// Each writer leaves its file open: the caller closes the files of one export together.
#pragma once

#include "model/design.hpp"
#include "model/model.hpp"
#include "post/envelope.hpp"
#include "post/summary.hpp"
#include "results/modes_reader.hpp"
#include "results/report_reader.hpp"
#include "results/textfile.hpp"

namespace exporting {

// The run (title, run parameters, status, iterations, energy, allowable residue), the summary of
// net.svg, and the node and element tables; where design data are given, each element with the
// columns of its design check as elements.csv has them.
void write_results_json(results::TextFile& file, const model::Model& model,
                        const results::Report& report, const post::Summary& summary,
                        const model::Design& design = {},
                        const results::ModesRead* modes = nullptr);

// The combinations with their status, and the envelope of the elements, nodes and supports.
void write_envelope_json(results::TextFile& file, const model::Model& model,
                         const results::Envelope& envelope);

}  // namespace exporting
