// The files cablenet-export writes for scripts and the fabricator, all taking their place
// together or none of them (results::close): of a finished run nodes.csv, elements.csv,
// results.json and cutting.csv; of an envelope envelope.csv, envelope.json and
// envelope_reactions.csv.
#pragma once

#include <string>
#include <vector>

#include "model/design.hpp"
#include "model/model.hpp"
#include "post/cutting.hpp"
#include "post/envelope.hpp"
#include "results/modes_reader.hpp"
#include "results/report_reader.hpp"

namespace exporting {

// What to export; a null pointer leaves that part out.
struct Exported {
    const results::Report* report = nullptr;      // read back with its status (Report::run)
    const results::Envelope* envelope = nullptr;  // read back from envelope.txt
    double force = 0.0;                           // the manufacturing force of the cutting list
    double bend = post::bend_limit_degrees;       // the bend above which a cable is cut
    // design.txt as read: the utilisation of the elements, and how the cables are made.
    const model::Design* design = nullptr;
    const results::ModesRead* modes = nullptr;  // of the run's modes.txt, with report
};

// Writes the files of the parts given into the working directory and returns their names, in
// the order written. Throws model::UseError, naming the file, when one cannot be written; the
// earlier files are then as they were.
std::vector<std::string> export_files(const model::Model& model, const Exported& parts);

}  // namespace exporting
