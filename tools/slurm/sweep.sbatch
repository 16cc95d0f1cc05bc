#!/usr/bin/env bash
# A zorlan-run sweep on a Slurm cluster: a job array with one slice of the runs per task, then
# a job, started when every task has ended well, that joins the slices' tables into one.
#
#   tools/slurm/sweep.sbatch K TABLE.csv [the sweep's zorlan-run options]
#
# submits both (run it on the login node, from the folder the tables go to) and prints their
# job ids. Each task runs `zorlan-run --slice I/K --table TABLE.slice-I.csv --continue` with
# as many jobs as it has CPUs, so a task that is requeued keeps the runs it completed; the
# join writes TABLE.csv and TABLE.csv.sweep. ZORLAN_RUN names the zorlan-run program
# (default: zorlan-run on the PATH); sbatch takes its own options from SBATCH_* variables,
# for example SBATCH_PARTITION, and the tasks' CPUs from --cpus-per-task below or
# SBATCH_CPUS_PER_TASK.
#SBATCH --job-name=zorlan-sweep
#SBATCH --cpus-per-task=1
#SBATCH --output=zorlan-sweep-%A_%a.out
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "usage: $0 K TABLE.csv [zorlan-run options]" >&2
  exit 2
fi
slices=$1
table=$2
shift 2
run=${ZORLAN_RUN:-zorlan-run}
slice_table() { echo "${table%.csv}.slice-$1.csv"; }

if [ -n "${SLURM_ARRAY_TASK_ID:-}" ]; then
  exec "$run" "$@" --quiet --jobs "${SLURM_CPUS_PER_TASK:-1}" --slice "$SLURM_ARRAY_TASK_ID/$slices" \
    --table "$(slice_table "$SLURM_ARRAY_TASK_ID")" --continue
elif [ "${ZORLAN_SWEEP_STEP:-}" = join ]; then
  tables=()
  for i in $(seq 1 "$slices"); do tables+=("$(slice_table "$i")"); done
  exec "$run" --join "${tables[@]}" --table "$table"
else
  case $slices in
    '' | *[!0-9]* | 0) echo "$0: K is the number of slices, a whole number of at least 1" >&2; exit 2 ;;
  esac
  array=$(sbatch --parsable --array="1-$slices" --export=ALL "$0" "$slices" "$table" "$@")
  array=${array%%;*}
  join=$(sbatch --parsable --dependency="afterok:$array" --kill-on-invalid-dep=yes --output=zorlan-join-%j.out \
    --export=ALL,ZORLAN_SWEEP_STEP=join "$0" "$slices" "$table" "$@")
  echo "slices: job $array; join: job ${join%%;*}"
fi
