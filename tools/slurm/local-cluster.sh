#!/usr/bin/env bash
# A one-node Slurm cluster of its own in a folder, for trying tools/slurm/sweep.sbatch on one
# machine (and for its test): munged, slurmctld and slurmd with a private key, state, sockets
# and free ports, so that it meets no other cluster on the machine.
#   tools/slurm/local-cluster.sh start DIR   start it; then every client needs SLURM_CONF=DIR/slurm.conf
#   tools/slurm/local-cluster.sh stop DIR    cancel its jobs and stop exactly the daemons it started
# Runs as root or as the user the daemons should run as; needs no systemd.
set -euo pipefail

usage() { echo "usage: $0 start|stop DIR" >&2; exit 2; }
[ $# -eq 2 ] || usage
action=$1
dir=$(mkdir -p "$2" && cd "$2" && pwd)
export SLURM_CONF=$dir/slurm.conf
daemons=(slurmd slurmctld munged)  # stopped in this order

# True while the process runs: a zombie left for its parent to collect counts as stopped.
running() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [ "${stat%% *}" != Z ]
}

free_port() {
  local port
  for _ in $(seq 1 200); do
    port=$((20000 + RANDOM % 40000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      echo "$port"
      return
    fi
  done
  echo "no free port found" >&2
  return 1
}

# Waits up to $2 tenths of a second for the command in $1 to succeed.
wait_for() {
  for _ in $(seq 1 "$2"); do
    if eval "$1"; then return 0; fi
    sleep 0.1
  done
  return 1
}

start() {
  for program in munged slurmctld slurmd sbatch sinfo; do
    command -v "$program" >/dev/null || { echo "$program is not installed" >&2; exit 3; }
  done
  user=$(id -un)
  mkdir -p "$dir/munge" "$dir/state" "$dir/spool" "$dir/log"
  chmod 711 "$dir" "$dir/munge"  # munged insists that its socket's folder is open to all
  dd if=/dev/urandom of="$dir/munge/munge.key" bs=128 count=1 status=none
  chmod 400 "$dir/munge/munge.key"
  munged --force --socket="$dir/munge/socket" --key-file="$dir/munge/munge.key" \
    --pid-file="$dir/munged.pid" --log-file="$dir/log/munged.log" --seed-file="$dir/munge/seed"
  wait_for "[ -S '$dir/munge/socket' ] && [ -s '$dir/munged.pid' ]" 100 || { echo "munged did not start" >&2; exit 1; }

  node=$(slurmd -C | sed -n 's/^NodeName=\([^ ]*\) .*/\1/p')
  node_line=$(slurmd -C | head -1 | sed 's/ UpTime=.*//')
  ctld_port=$(free_port)
  slurmd_port=$(free_port)
  cat >"$SLURM_CONF" <<CONF
ClusterName=zorlan$$
SlurmctldHost=$node(127.0.0.1)
SlurmctldPort=$ctld_port
SlurmdPort=$slurmd_port
SlurmUser=$user
SlurmdUser=$user
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$dir/munge/socket
StateSaveLocation=$dir/state
SlurmdSpoolDir=$dir/spool
SlurmctldPidFile=$dir/slurmctld.pid
SlurmdPidFile=$dir/slurmd.pid
SlurmctldLogFile=$dir/log/slurmctld.log
SlurmdLogFile=$dir/log/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
MpiDefault=none
ReturnToService=2
SchedulerType=sched/builtin
$node_line NodeAddr=127.0.0.1 State=UNKNOWN
PartitionName=sweep Nodes=ALL Default=YES MaxTime=INFINITE State=UP
CONF
  slurmctld -i
  slurmd
  wait_for "[ -s '$dir/slurmctld.pid' ] && [ -s '$dir/slurmd.pid' ]" 100 &&
    wait_for "sinfo -h -o %t 2>/dev/null | grep -qx idle" 300 ||
    { echo "the cluster did not come up; see $dir/log" >&2; stop; exit 1; }
}

stop() {
  if [ -s "$SLURM_CONF" ] && [ -s "$dir/slurmctld.pid" ] && running "$(cat "$dir/slurmctld.pid")"; then
    # Job steps outlive a slurmd stopped under them.
    scancel --full --quiet --user="$(id -un)" 2>/dev/null || true
    wait_for "[ -z \"\$(squeue -h -o %i 2>/dev/null)\" ]" 100 || true
  fi
  for daemon in "${daemons[@]}"; do
    pidfile=$dir/$daemon.pid
    [ -s "$pidfile" ] || continue
    pid=$(cat "$pidfile")
    if running "$pid"; then
      kill -TERM "$pid" 2>/dev/null || true
      wait_for "! running $pid" 100 || kill -KILL "$pid" 2>/dev/null || true
      wait_for "! running $pid" 50 || { echo "$daemon ($pid) does not stop" >&2; exit 1; }
    fi
    rm -f "$pidfile"
  done
}

case $action in
  start) start ;;
  stop) stop ;;
  *) usage ;;
esac
