// A job of load cases: input.txt and cases.txt as they stand, the runs they ask for, how the
// messages name each run and its folder, and the fingerprints that tie a run's folder to the job.
#pragma once

#include <string>
#include <vector>

#include "model/cases.hpp"
#include "model/design.hpp"
#include "model/fingerprint.hpp"
#include "model/model.hpp"
#include "results/status.hpp"
#include "results/textfile.hpp"

namespace app {

// input.txt and cases.txt as they stand, and the solutions they ask for.
struct Job {
    model::Model model;
    model::Cases cases;
    std::vector<model::Run> runs;
    // design.txt beside input.txt, read with them so that a fault in it ends the job before any
    // run: the envelope gathers the utilisations of its materials.
    model::Design design;
};

// Reads input.txt and cases.txt of the working directory into job, and design.txt where there is
// one. Throws model::DataError where
// cases.txt asks for no run.
void read_job(Job& job);

// Whether the working directory is the folder of a job: a cases.txt beside input.txt that is not
// the one a combination's folder keeps its pressures in (with the report of them beside it).
bool job_folder_here();

// The runs the cases ask for. Throws model::DataError where they ask for none.
std::vector<model::Run> job_runs(const model::Cases& cases);

// Whether the runs are combinations (else load cases).
bool combinations(const Job& job);

// The folder of a run, from the job folder: "cases/3".
std::string folder(const model::Run& run);

// How the messages name a run: "combination 3", or where there are no combinations "load
// case 3".
std::string run_name(const Job& job, const model::Run& run);

// The title line of a run's model file: the model's own title, and the run's.
std::string title(const Job& job, const model::Run& run);

// Whether a run's folder keeps its pressures in a cases file of its own: where some turn with
// their panels, which no nodal load can stand for.
bool keeps_pressures(const Job& job, const model::Run& run);

// The fingerprint of the job under the options, which every run of it records.
model::Fingerprint job_fingerprint(const Job& job, const std::string& options);

// What a run of the job records of it: the job's fingerprint and the run's number.
results::Record of_job(const model::Fingerprint& job, const model::Run& run);

// Writes the model file of a run's folder into input and, where the run keeps its pressures
// (kept given), its cases file into kept. The job's model is the run's while they are written.
void write_inputs(Job& job, const model::Run& run, results::TextFile& input,
                  results::TextFile* kept);

// The fingerprints of the files the folder of a run is written with: its model file, and its
// cases file where it keeps its pressures (not taken where it keeps none). Nothing is written.
struct FolderFiles {
    model::Fingerprint input, cases;
};

FolderFiles folder_files(Job& job, const model::Run& run);

}  // namespace app
