// A sweep submitted to a real one-node Slurm cluster gives the table of a sweep run here.
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/cli/runner_fixture.h"

namespace zorlan {
namespace {

// `command -v` exits with 0 if the shell finds the program.
bool OnPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// A process runs until it has ended; a zombie its parent has not collected yet has ended too.
bool Running(const std::string& pid) {
  auto bytes = ReadFileBytes("/proc/" + pid + "/stat");
  const std::string* stat = std::get_if<std::string>(&bytes);
  // The name in parentheses may itself hold blanks and ')', so the state letter is taken two
  // characters after the last ')': S in "123 (slurmd) S". A file that cannot be read counts as a
  // process that is gone.
  return stat && stat->size() > stat->rfind(')') + 2 && (*stat)[stat->rfind(')') + 2] != 'Z';
}

constexpr const char* kCluster = "'" ZORLAN_SOURCE_DIR "/tools/slurm/local-cluster.sh'";
constexpr const char* kSweep = "--seeds 1-3 --game 0,4 --rule maximax,best --generations 5";

class SlurmCluster : public Runner {
 protected:
  int Shell(const std::string& command) {
    const int raw = std::system(("cd '" + dir_.string() + "' && " + command).c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  void TearDown() override {
    // The cluster is stopped before the base class deletes the folder that holds its configuration
    // and pid files.
    if (started_) Shell(std::string(kCluster) + " stop cluster >/dev/null 2>&1");
    Runner::TearDown();
  }
  bool started_ = false;
};

// The sweep of 3 * 2 * 2 = 12 runs is computed by Slurm and must give the same bytes as a local
// sweep.
TEST_F(SlurmCluster, JobArrayOfSlicesJoinsIntoTheTableOfALocalSweep) {
  for (const char* program : {"munged", "slurmctld", "slurmd", "sbatch", "squeue", "scancel"})
    if (!OnPath(program))
      GTEST_SKIP() << program << " is not installed: Slurm (Debian's slurm-wlm and munge, which "
                   << "tools/install-deps.sh installs) is missing on this machine, so the cluster test is skipped";
  ASSERT_EQ(Shell(std::string(kCluster) + " start cluster >start.txt 2>&1"), 0) << Read("start.txt");
  started_ = true;
  const std::string conf = "SLURM_CONF='" + (dir_ / "cluster/slurm.conf").string() + "' ";
  ASSERT_EQ(Shell(conf + "ZORLAN_RUN='" ZORLAN_RUN "' '" ZORLAN_SOURCE_DIR "/tools/slurm/sweep.sbatch' 3 slurm.csv " +
                  kSweep + " >submit.txt 2>&1"),
            0)
      << Read("submit.txt");
  // Bounded: the cluster schedules within seconds; give up after two minutes.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  // slurm.csv is read without a wait of its own, so slurm.csv.sweep has to appear after the table
  // is complete.
  while (Read("slurm.csv.sweep") == "(missing)" && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_NE(Read("slurm.csv.sweep"), "(missing)") << "no joined table; " << Read("submit.txt");

  ASSERT_EQ(Run(std::string(kSweep) + " --jobs 3 --quiet --table local.csv").status, 0);
  EXPECT_EQ(Read("slurm.csv"), Read("local.csv"));
  EXPECT_EQ(Read("slurm.csv.sweep"), Read("local.csv.sweep"));

  std::vector<std::string> pids;
  // The pids are read while the cluster still runs, since stopping it may take the files away.
  for (const char* daemon : {"munged", "slurmctld", "slurmd"}) {
    const std::string pid = Read("cluster/" + std::string(daemon) + ".pid");
    ASSERT_NE(pid, "(missing)") << daemon;
    pids.push_back(pid.substr(0, pid.find('\n')));
  }
  // Cleared before the stop, so TearDown does not stop the cluster a second time, even if this
  // stop fails.
  started_ = false;
  ASSERT_EQ(Shell(std::string(kCluster) + " stop cluster >stop.txt 2>&1"), 0) << Read("stop.txt");
  for (const std::string& pid : pids) EXPECT_FALSE(Running(pid)) << pid;
}

}  // namespace
}  // namespace zorlan
