// The load combinations of cases.txt, each solved as an ordinary model in a folder of its own
// (cases/K/input.txt, with output.txt, autocad.scr and status.txt beside it), and the envelope
// of their results, envelope.txt.
#pragma once

#include <vector>

#include "app/job.hpp"
#include "app/run.hpp"
#include "post/envelope.hpp"

namespace app {

// cablenet --cases: writes the folder of every combination, solves them two at a time where
// the machine has the cores, prints a line for each as it ends and a summary, and writes the
// envelope. prepare: writes the folders only, for a batch scheduler to solve. only, where above
// 0: writes the folder of that combination alone and solves it, as the job would (one command
// for each combination of a batch, which no folder's kept pressures can escape). Returns
// whether every combination solved ended Optimal (true after prepare).
bool solve_cases(const Options& options, bool prepare, int only = 0);

// cablenet --envelope: gathers the folders solved elsewhere into envelope.txt, after checking
// that each holds the combination that input.txt and cases.txt make now. Returns whether every
// combination ended Optimal, as its status.txt tells.
bool gather_cases();

// The folders of the job's runs and the checks cablenet --envelope makes of each before it takes
// its results (for post::gather): that its model is its run's, with the pressures it keeps,
// and that its status records the run of this job's combination. Throws model::DataError,
// saying what to do, where a folder's input.txt is missing; the checks throw it where a folder
// is not its run's. The checks hold job, which must outlive them.
struct Gathering {
    std::vector<post::Solved> runs;
    post::FolderCheck check;
    post::StatusCheck checked;
};
Gathering job_gathering(Job& job);

}  // namespace app
