// The envelope of solved combinations of loads on one net: for every element, node and support
// direction the extreme values over the combinations and the combination that gives each, as the
// engineer designs every member for the worst of them. It is gathered from the printed reports
// of the combinations' folders, so that it is the same whether one process solved them all or
// many processes one each.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/design.hpp"
#include "model/model.hpp"
#include "nlp/vector.hpp"
#include "results/envelope.hpp"
#include "results/report_reader.hpp"

namespace post {

// A solved combination: its number and title, and the folder of its run ("cases/3"), which holds
// input.txt, output.txt and status.txt.
struct Solved {
    int number;
    std::string title;
    std::string folder;
};

// Reads the folders of the runs, in the order given, into the envelope of the model (the net of
// the top input.txt, as read): each folder's input.txt, its output.txt (which must be the report
// of that input.txt, as results::readback checks it) and its status.txt (which must be of that
// report and of the files beside it, as results::read_status checks it). Every folder must hold the
// net of the model: the same nodes at the same coordinates, the same elements between the same
// nodes and the same fixed directions; a folder of another net is a model::DataError naming its
// input.txt and the line that differs. Of equal values the first combination in the order given
// governs; a value that is not a number governs from the first combination that gives one, as
// the member's worst case is then unknown. An element is slack in a combination as net.svg draws
// it slack (post::is_slack). Throws model::DataError when runs is empty, and the errors of the
// readers for a file that cannot be read or is not what it should be, messages beginning with
// the file's path ("cases/3/output.txt:12: "). Where given, check is shown each folder's model
// as read, before anything else is asked of it, and may throw to refuse it; checked, where given,
// is shown the status of its run once its record has been found to be of the files beside it,
// and may throw to refuse it too. With design data given, the envelope is designed: each
// element's largest utilisation (post::checks) over the combinations, that of an element of a
// material without design data NaN of combination 0. seen, where given, is handed each folder's
// model, report and status once they have passed every check and been weighed, for a program
// that tells more of each combination than the envelope holds (the calculation report): it may
// keep them.
using FolderCheck = std::function<void(const Solved& run, const model::Model& folder)>;
using StatusCheck = std::function<void(const Solved& run, const results::RunStatusRead& status)>;
using Seen = std::function<void(const Solved& run, model::Model& folder, results::Report& report,
                                results::RunStatusRead& status)>;
results::Envelope gather(const model::Model& model, const std::vector<Solved>& runs,
                         const FolderCheck& check = {}, const StatusCheck& checked = {},
                         const model::Design& design = {}, const Seen& seen = {});

// Whether every combination of the envelope ended Optimal: one whose status is unknown (in an
// envelope an older cablenet gathered) may not have, and is not taken for one that did.
bool all_optimal(const results::Envelope& envelope);

}  // namespace post
