// The Debian package as a user gets it: built by CPack from this build, checked by lintian,
// unpacked with dpkg-deb -x into the test's own folder (nothing is installed) and its programs
// run from there.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/program_version.h"

namespace zorlan {
namespace {

namespace fs = std::filesystem;

// The status of -1 stands for a command that never ran or did not exit normally, so a step that
// was skipped counts as failed.
struct Finished {
  int status = -1;
  std::string out;  // stdout and stderr
};

// Reads the bytes unchanged; a file that cannot be opened gives an empty string, so a missing
// output shows up in the checks on its content.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Builds and unpacks the packages once for the whole suite, as that is the slow part; the tests
// share the folder and the results through the static members. Each test may add files of its own
// to the folder, but the unpacked tree under root is common to them.
class Package : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps two runs at the same time apart; a folder left by an earlier process
    // with the same id is cleared first.
    dir_ = fs::temp_directory_path() / ("zorlan-package-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "root");
    // What the tools keep for themselves (lintian's and xvfb-run's scratch, Qt's runtime
    // folder) stays in the test's folder too.
    for (const char* folder : {"home", "tmp", "run"}) fs::create_directories(dir_ / folder);
    // The XDG rules want a runtime folder that its owner alone can enter, mode 0700.
    fs::permissions(dir_ / "run", fs::perms::owner_all);
    ::setenv("HOME", (dir_ / "home").c_str(), 1);
    ::setenv("TMPDIR", (dir_ / "tmp").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (dir_ / "run").c_str(), 1);
    // The environment has to be set before this, since cpack and the later commands inherit it
    // from this process.
    built_ = Run("cpack --config '" ZORLAN_BUILD_DIR "/CPackConfig.cmake' -B '" + dir_.string() + "/out'");
    deb_ = dir_ / "out" / ZORLAN_PACKAGE_NAME;
    // If cpack fails, unpacked_ keeps its status of -1 and SetUp reports the build's output first.
    if (built_.status == 0) unpacked_ = Run("dpkg-deb -x '" + deb_.string() + "' root");
#ifdef ZORLAN_PYTHON_PACKAGE_NAME
    // Unpacks into the same root as the programs and overwrites unpacked_, so a failure of either
    // package stops the tests.
    if (unpacked_.status == 0)
      unpacked_ = Run("dpkg-deb -x '" + (dir_ / "out" / ZORLAN_PYTHON_PACKAGE_NAME).string() + "' root");
#endif
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }
  // A fatal failure here keeps the test body from running, so after a broken build every test
  // shows the tool's output instead of errors about missing files.
  void SetUp() override {
    ASSERT_EQ(built_.status, 0) << built_.out;
    ASSERT_EQ(unpacked_.status, 0) << unpacked_.out;
  }

  // Runs a shell command in the test's folder.
  static Finished Run(const std::string& command) {
    // The one log is overwritten by each command and read back before Run returns, so commands
    // must run one after another.
    const fs::path log = dir_ / "log.txt";
    // The parentheses make the redirection cover a command of several parts, while a redirection
    // inside the command still takes effect first.
    const std::string line = "cd '" + dir_.string() + "' && (" + command + ") >'" + log.string() + "' 2>&1";
    const int raw = std::system(line.c_str());
    // system returns a wait status, not an exit code. Once unpacked, 127 is the shell's code for a
    // command it cannot find, which the lintian check relies on.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Read(log)};
  }
  // The path must be relative: with a leading slash, operator/ would drop the test's folder and
  // point at the installed system.
  static fs::path Root(const std::string& path) { return dir_ / "root" / path; }
  static std::string Quoted(const fs::path& path) {
    std::string quoted(1, '\'');
    quoted += path.string();
    return quoted += '\'';
  }

  static inline fs::path dir_, deb_;
  static inline Finished built_, unpacked_;
};

TEST_F(Package, DeclaresWhatItLinksAndLintianFindsNoError) {
  const Finished depends = Run("dpkg-deb -f " + Quoted(deb_) + " Depends");
  ASSERT_EQ(depends.status, 0) << depends.out;
  for (const char* package : {"libc6", "libstdc++6", "libqt6core6", "libqt6widgets6", "libqt6svg6", "qt6-qpa-plugins"})
    EXPECT_TRUE(Has(depends.out, package)) << package << " in " << depends.out;
  // A limit of 0 shows every occurrence of a tag, so no error is cut from the listing.
  const Finished lintian = Run("lintian --tag-display-limit 0 " + Quoted(deb_));
  std::istringstream lines(lintian.out);
  // Only lines that begin with "E: " fail the test; warnings pass.
  for (std::string line; std::getline(lines, line);) EXPECT_NE(line.rfind("E: ", 0), 0u) << line;
  // Without lintian the output has no "E: " line and the loop above would pass, so its absence is
  // checked separately.
  EXPECT_NE(lintian.status, 127) << "lintian is not installed: tools/install-deps.sh installs it";
}

#ifdef ZORLAN_PYTHON_PACKAGE_NAME
// The module's package beside the programs': lintian accepts it, and Debian's python3
// imports the unpacked module, whose world runs.
TEST_F(Package, PythonModuleHasItsOwnPackage) {
  const fs::path deb = dir_ / "out" / ZORLAN_PYTHON_PACKAGE_NAME;
  const Finished depends = Run("dpkg-deb -f " + Quoted(deb) + " Depends");
  for (const char* package : {"python3 (>= 3.", "python3 (<< 3.", "python3-numpy", "libstdc++6"})
    EXPECT_TRUE(Has(depends.out, package)) << package << " in " << depends.out;
  const Finished lintian = Run("lintian --tag-display-limit 0 " + Quoted(deb));
  std::istringstream lines(lintian.out);
  for (std::string line; std::getline(lines, line);) EXPECT_NE(line.rfind("E: ", 0), 0u) << line;
  // Printing __file__ proves that the module came from the unpacked tree and not from an installed
  // copy; the 3 is the length of the stats after three generations.
  const Finished imported =
      Run("PYTHONPATH=" + Quoted(Root("usr/lib/python3/dist-packages")) +
          " /usr/bin/python3 -c 'import zorlan; w = zorlan.World(seed=1); w.run(3); print(zorlan.__file__); print(len(w.stats()))'");
  ASSERT_EQ(imported.status, 0) << imported.out;
  EXPECT_EQ(imported.out, Root("usr/lib/python3/dist-packages/zorlan/__init__.py").string() + "\n3\n");
}
#endif

TEST_F(Package, UnpackedRunnerTellsItsVersionAndRunsASweep) {
  const Finished version = Run(Quoted(Root("usr/bin/zorlan-run")) + " --version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("zorlan-run ") + ProgramVersion() + "\n");
  // Two seeds times two games make the 4 runs counted below; with 3 generations each and the
  // heading, the table has 13 lines. The relative table name lands in the test's folder, where Run
  // starts the command.
  const Finished sweep = Run(Quoted(Root("usr/bin/zorlan-run")) +
                             " --seeds 1-2 --game 1,2 --generations 3 --quiet --table sweep.csv");
  ASSERT_EQ(sweep.status, 0) << sweep.out;
  const std::string table = Read(dir_ / "sweep.csv");
  EXPECT_EQ(table.rfind("run,seed,game,generation,", 0), 0u) << table;
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 1 + 4 * 3) << table;  // 4 runs of 3 generations
  EXPECT_TRUE(fs::exists(dir_ / "sweep.csv.sweep"));
}

TEST_F(Package, DesktopEntryIconsAndFileTypesHangTogether) {
  const fs::path entry = Root("usr/share/applications/zorlan.desktop");
  const Finished valid = Run("desktop-file-validate " + Quoted(entry));
  EXPECT_EQ(valid.status, 0) << valid.out;
  // The output must be empty as well, so a remark that leaves the exit status at 0 still fails.
  EXPECT_EQ(valid.out, "");
  const std::string desktop = Read(entry);
  EXPECT_TRUE(Has(desktop, "\nExec=zorlan %f\n"));
  EXPECT_TRUE(Has(desktop, "\nMimeType=application/x-zorlan-world;application/x-zorlan-strategy;\n"));
  EXPECT_TRUE(fs::exists(Root("usr/share/icons/hicolor/scalable/apps/zorlan.svg")));
  // The file types as the desktop's database takes them in, each with its own icon.
  fs::copy(Root("usr/share/mime"), dir_ / "mime", fs::copy_options::recursive);
  // Works on a copy because the tool writes its generated files into the folder it is given, which
  // would alter the unpacked tree.
  const Finished database = Run("update-mime-database mime");
  ASSERT_EQ(database.status, 0) << database.out;
  const std::string globs = Read(dir_ / "mime/globs2");
  const std::string icons = Read(dir_ / "mime/icons");
  for (const auto& [type, glob] : {std::pair{"application/x-zorlan-world", "*.dpt"},
                                   std::pair{"application/x-zorlan-strategy", "*.est"}}) {
    // A globs2 line has a weight before the type, so the type and pattern are looked for inside
    // the line.
    EXPECT_TRUE(Has(globs, std::string(type) + ":" + glob)) << globs;
    std::string icon = type;
    // Icon names cannot hold a slash: application/x-zorlan-world has the icon
    // application-x-zorlan-world.
    std::replace(icon.begin(), icon.end(), '/', '-');
    EXPECT_TRUE(Has(icons, std::string(type) + ":" + icon)) << icons;
    EXPECT_TRUE(fs::exists(Root("usr/share/icons/hicolor/scalable/mimetypes/" + icon + ".svg"))) << icon;
  }
}

// The long options a --help text lists, one per line that begins with them.
std::set<std::string> HelpedOptions(const std::string& help) {
  std::set<std::string> names;
  // Takes the long name after an optional short one, so "  -h, --help" gives "--help". The name
  // ends at the first character that is not a lower-case letter, digit or hyphen, which leaves out
  // a value after "=" or a space.
  const std::regex option(R"(^ +(?:-\w, ?)?(--[a-z0-9-]+))");
  std::istringstream lines(help);
  std::smatch found;
  for (std::string line; std::getline(lines, line);)
    if (std::regex_search(line, found, option)) names.insert(found[1]);
  return names;
}

TEST_F(Package, ManualPagesAndCompletionNameEveryOptionHelpNames) {
  for (const char* program : {"zorlan-run", "zorlan"}) {
    const std::set<std::string> helped = HelpedOptions(Run(Quoted(Root(std::string("usr/bin/") + program)) + " --help").out);
    // Guards against a help text from which nothing was read, as the loop over the names would
    // then pass without checking anything.
    EXPECT_GE(helped.size(), 2u) << program;
    const std::string page = Quoted(Root(std::string("usr/share/man/man1/") + program + ".1.gz"));
    // The wide page keeps long option names from being broken across lines, where the search would
    // miss them.
    const Finished shown = Run("MANWIDTH=200 man -l " + page + " 2>/dev/null");
    EXPECT_EQ(shown.status, 0) << program;
    EXPECT_TRUE(Has(shown.out, "SYNOPSIS")) << shown.out;
    // The manual prints a minus sign for every "-" it was given; the terminal shows it as "-".
    for (const std::string& name : helped) EXPECT_TRUE(Has(shown.out, name)) << program << ": " << name;
    // The order of the redirections matters: errors first go to where the output went, the log,
    // and only then is the page itself dropped. The other way round both would be lost.
    const Finished warnings = Run("man --warnings -l " + page + " 2>&1 >/dev/null");
    EXPECT_EQ(warnings.out, "") << program;
  }
  const std::string completion = Quoted(Root("usr/share/bash-completion/completions/zorlan-run"));
  // Plays the part of an interactive shell: it loads the completion in a fresh bash, sets the
  // words typed so far and calls the function. COMP_CWORD is the index of the last word, so
  // "--rule r" gives three words and index 2, and "r" is what gets completed.
  const auto completed = [&](const std::string& words) {
    const std::string out = Run("bash -c 'source " + completion + "; COMP_WORDS=(zorlan-run " + words +
                                "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _zorlan_run; echo \"${COMPREPLY[*]}\"'")
                                .out;
    std::istringstream all(out);
    std::set<std::string> offered;
    for (std::string word; all >> word;) offered.insert(word);
    return offered;
  };
  const std::set<std::string> helped = HelpedOptions(Run(Quoted(Root("usr/bin/zorlan-run")) + " --help").out);
  // Equality works both ways: the completion may neither miss an option of the help nor offer one
  // that the help lacks.
  EXPECT_EQ(completed("--"), helped);
  std::set<std::string> seeds;
  std::copy_if(helped.begin(), helped.end(), std::inserter(seeds, seeds.end()),
               [](const std::string& name) { return name.rfind("--see", 0) == 0; });
  EXPECT_TRUE(seeds.count("--seed") && seeds.count("--seeds"));
  EXPECT_EQ(completed("--see"), seeds);
  EXPECT_EQ(completed("--rule r"), std::set<std::string>{"replicator"});
  // The quoted empty string adds an empty last word, as after typing a space, so all values of the
  // option are offered.
  EXPECT_EQ(completed("--mutations \"\""), (std::set<std::string>{"on", "off"}));
}

// The unpacked program on an X server of its own, with the platform plugin the package depends
// on; the windows it shows are read off the server.
TEST_F(Package, UnpackedProgramOpensTheWorldFileItIsGiven) {
  {
    // The inner block closes the stream, so the script is fully written before sh reads it.
    std::ofstream script(dir_ / "watch.sh");
    // The arguments are the program, the file and the awaited title. Each loop tries 100 times,
    // 0.1 s apart; the title is matched with its quotes and colon, as xwininfo prints it. Killing
    // the program at the end lets the script finish, and the X server with it.
    script << "for i in $(seq 100); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done\n"
              "\"$1\" \"$2\" & pid=$!\n"
              "for i in $(seq 100); do xwininfo -root -tree | grep -q \"\\\"$3\\\":\" && break; sleep 0.1; done\n"
              "xwininfo -root -tree\n"
              "kill $pid\n";
  }
  // Once the server answers, starts the program on the file, waits until the awaited window
  // shows (10 s at most), then lists every window.
  const auto windowsFor = [&](const char* fixture, const char* awaited) {
    // The -a option picks a free display number, so a server that is already running does not get
    // in the way.
    return Run("QT_QPA_PLATFORM=xcb xvfb-run -a sh watch.sh " + Quoted(Root("usr/bin/zorlan")) + " '" ZORLAN_TEST_DATA "/" + fixture +
               "' " + awaited);
  };
  const Finished good = windowsFor("legacy_5x5.dpt", "World");
  EXPECT_TRUE(Has(good.out, "\"Main\":")) << good.out;
  EXPECT_TRUE(Has(good.out, "\"World\":")) << good.out;
  EXPECT_FALSE(Has(good.out, "\"Aviso\":")) << good.out;
  // Waits for the warning window instead, so that the missing World window is judged only after
  // the program has reacted to the file or the wait has run out.
  const Finished refused = windowsFor("hostile_escapes.dpt", "Aviso");
  EXPECT_TRUE(Has(refused.out, "\"Aviso\":")) << refused.out;
  EXPECT_FALSE(Has(refused.out, "\"World\":")) << refused.out;
  const Finished version = Run(Quoted(Root("usr/bin/zorlan")) + " --version");
  EXPECT_EQ(version.out, std::string("zorlan ") + ProgramVersion() + "\n") << "without a display";
}

}  // namespace
}  // namespace zorlan
