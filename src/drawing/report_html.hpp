// The calculation report, report.html: one page a checking engineer reads in a browser and
// prints, holding everything it shows (its style, the drawings and the plots as svg inside it;
// nothing fetched, no script). In order: what it is of (the files and their fingerprints), the
// model in figures (run parameters, materials with their design data, supports, loads, the
// load cases and combinations with their factors), the drawings, how each run ended (method,
// iterations, the largest out-of-balance force of its figures against the allowable residue),
// the governing values (for each material and run the largest and smallest axial load, the
// largest utilisation and displacement; the envelope's; the reactions of each supported node),
// and the plots (a value per member, the axial load along the most loaded cable). Printed, its
// pages are A4, its tables' rows are never cut across a page and their headers repeat on each.
#pragma once

#include "drawing/calculation.hpp"
#include "model/cases.hpp"
#include "model/model.hpp"

namespace drawing {

// Writes report.html of the working directory for the model as read (the folder's input.txt;
// of a job, the job's) and its calculation; cases is the job's cases.txt as read, nullptr for a
// folder of no job. Throws model::UseError when report.html cannot be written, and
// NLP::ConstraintError for an element end node or material outside the model's.
void write_report(const model::Model& model, const model::Cases* cases,
                  const Calculation& calculation);

}  // namespace drawing
