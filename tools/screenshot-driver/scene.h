#pragma once
// The world every picture shows: the user's guide's first run, played with the mouse and the
// keyboard from a fixed seed and single generations, so that every run of the tool shows the
// same world at the same generation with the same player selected.
namespace zorlan::ui {
struct Workbench;
class MainWindow;
class SimulationWindow;
}  // namespace zorlan::ui

namespace zorlan::screenshots {

struct Scene {
  ui::Workbench& bench;
  ui::MainWindow& main;
  ui::SimulationWindow* simulation = nullptr;  // set by PlayFirstRun
};

// The seed the run is played from and the generations it plays.
constexpr unsigned kSeed = 2026;
constexpr int kGenerations = 30;

// In the main window a lattice of 13 x 16 entrepreneurs, two cells apart (a world of 48 rows and
// 39 columns), "Start"; in the simulation window Options > "Fixed seed…", the Prisoner's
// Dilemma and a cooperation check every second generation in the pay-offs window, "New" with
// the right button (the distribution shares), View > "Mutations", the generations one by one
// with the right button, and a left click on a player. Throws std::runtime_error when a window
// does not come up.
void PlayFirstRun(Scene& scene);

}  // namespace zorlan::screenshots
