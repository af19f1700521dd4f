// The files of a run's folder and of a job, by name: every program that writes, reads, checks
// or removes one takes its name from here.
#pragma once

namespace model {

// The model, and the load cases of a job (or of a folder that keeps its pressures).
inline constexpr const char* input_name = "input.txt";
inline constexpr const char* cases_name = "cases.txt";
// The design data of the model's materials, beside its input.txt (docs/design.md).
inline constexpr const char* design_name = "design.txt";

// What a run writes beside its input.txt, all taking their place together: the report, the
// drawing script, the status, and the report of the pressures of a run that has any.
inline constexpr const char* report_name = "output.txt";
inline constexpr const char* script_name = "autocad.scr";
inline constexpr const char* status_name = "status.txt";
inline constexpr const char* pressures_name = "pressures.txt";
// The natural frequencies and mode shapes of a run asked for them (cablenet --modes N).
inline constexpr const char* modes_name = "modes.txt";

// What the companions make of a run's results: its drawing, and its exports in the order
// cablenet-export writes them.
inline constexpr const char* net_drawing_name = "net.svg";
inline constexpr const char* run_exports[] = {"nodes.csv", "elements.csv", "results.json",
                                              "cutting.csv"};

// What cablenet-export makes of a run's modes.txt.
inline constexpr const char* modes_export_name = "modes.csv";

// What is made of a job's combinations together: the envelope and the reactions of every
// combination beside it, its drawing and its exports.
inline constexpr const char* envelope_name = "envelope.txt";
inline constexpr const char* reactions_name = "reactions.csv";
inline constexpr const char* envelope_drawing_name = "envelope.svg";
inline constexpr const char* envelope_exports[] = {"envelope.csv", "envelope.json",
                                                   "envelope_reactions.csv"};

// The calculation report cablenet-report makes of a run's results or of a job's.
inline constexpr const char* calculation_report_name = "report.html";

// The model cablenet-form writes of the net it finds.
inline constexpr const char* formed_name = "formed.txt";

// What is made of a run's results, which a run that writes new ones removes: they are of the
// results before.
inline constexpr const char* made_of_a_run[] = {
    net_drawing_name, run_exports[0],          run_exports[1],   run_exports[2],
    run_exports[3],   calculation_report_name, modes_export_name};

// What is made of a job's combinations, which a job that writes its folders anew removes.
inline constexpr const char* made_of_a_job[] = {
    envelope_name,       reactions_name,      envelope_drawing_name,  envelope_exports[0],
    envelope_exports[1], envelope_exports[2], calculation_report_name};

// What a combination's folder may hold besides its input.txt, all of the model it holds: the
// run's results and what is made of them, and the cases file of a folder that keeps its
// pressures.
inline constexpr const char* results_of_a_run[] = {report_name,
                                                   script_name,
                                                   status_name,
                                                   net_drawing_name,
                                                   cases_name,
                                                   pressures_name,
                                                   run_exports[0],
                                                   run_exports[1],
                                                   run_exports[2],
                                                   run_exports[3],
                                                   calculation_report_name,
                                                   modes_name,
                                                   modes_export_name};

}  // namespace model
