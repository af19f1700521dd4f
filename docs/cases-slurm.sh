#!/usr/bin/env bash
# A Slurm job array that solves the folders of a cases file, one combination a task, on as many
# machines as the cluster gives. From the folder of input.txt and cases.txt, on a file system
# the nodes share:
#
#   cablenet --cases --prepare                  # writes cases/1 .. cases/N, tells N
#   sbatch --array=1-N cases-slurm.sh           # N as told; add --export=ALL,OPTIONS=--newton
#   cablenet --envelope                         # once every task has ended
#
# Each task K runs cablenet --cases --only K from the job's folder: it writes cases/K and solves
# it there with every load of combination K (pressures that turn with their panels included),
# exactly as cablenet --cases would, and leaves its console in cases/K/console.txt.
#SBATCH --job-name=cablenet-cases
#SBATCH --cpus-per-task=1
#SBATCH --mem=4G
#SBATCH --time=01:00:00
#SBATCH --output=slurm-%A-%a.log
set -euo pipefail
task="${SLURM_ARRAY_TASK_ID:?run this script as a Slurm job array}"
# shellcheck disable=SC2086
cablenet --cases --only "$task" ${OPTIONS:-} >"cases/$task/console.txt"
