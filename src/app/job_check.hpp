// Whether the folder of a run holds what the job writes there and was solved from it: its model
// as read against the run's, its kept cases file against the run's pressures, and the record of
// its status against the files the job writes. Each answer is "" where all is as it must be,
// else what differs, in words for a message that names the folder.
#pragma once

#include <string>

#include "app/job.hpp"
#include "model/fingerprint.hpp"
#include "model/model.hpp"
#include "results/status.hpp"

namespace app {

// The first datum in which two models as read differ, in words; "" where they are the same
// model (their titles apart).
std::string difference(const model::Model& a, const model::Model& b);

// How the model of a run's folder, as read, differs from the run's. The job's model is the
// run's for the comparison alone, and is put back before it returns.
std::string difference(Job& job, const model::Run& run, const model::Model& there);

// How the cases file of a run's folder differs from what the run keeps there. Only its panels
// and the pressures of its one run count: the rest was written with them.
std::string kept_difference(const Job& job, const model::Run& run, const model::Model& there);

// How the run recorded in a folder's status is not the run of this job's combination. A folder
// that keeps its pressures must have been solved with them, from the files the job writes
// there; solving, where given, is the fingerprint of the job that solved them all (cablenet
// --cases), which each of its runs must record.
std::string run_difference(Job& job, const model::Run& run, const results::Record& record,
                           const model::Fingerprint* solving);

}  // namespace app
