// One tick of the simulation window on the largest world: a generation and the window's redraw
// with the window shown (offscreen unless QT_QPA_PLATFORM says otherwise), at full speed and
// with every tick painted. The generation alone and a repaint of the whole board are measured
// beside it.
#include <benchmark/benchmark.h>

#include "bench/largest_window.h"
#include "engine/run_control.h"
#include "ui/simulation/board_model.h"
#include "ui/widgets/repaint_pacer.h"

namespace zorlan::ui {
namespace {

// Made once the application exists, gone before it ends.
LargestWorld* largest = nullptr;

LargestWorld* World(benchmark::State& state) {
  if (!largest->Running()) {
    state.SkipWithError("no running world on screen");
    return nullptr;
  }
  return largest;
}

// The timer's tick at full speed: the document's TimerTick, its followers redrawing, then the
// event loop, which repaints the window when a frame is due (RepaintPacer).
void BM_TickWithRedraw(benchmark::State& state) {
  LargestWorld* w = World(state);
  if (!w) return;
  for (auto _ : state) {
    w->bench.document.TimerTick();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_TickWithRedraw)->Unit(benchmark::kMillisecond);

// The same with every tick's repaint let through at once, as at speeds of a generation a frame
// or slower: what one painted tick costs.
void BM_TickPaintedEachTime(benchmark::State& state) {
  LargestWorld* w = World(state);
  if (!w) return;
  for (auto _ : state) {
    w->bench.document.TimerTick();
    w->window->Pacer()->Flush();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_TickPaintedEachTime)->Unit(benchmark::kMillisecond);

void BM_GenerationOnly(benchmark::State& state) {
  LargestWorld* w = World(state);
  if (!w) return;
  for (auto _ : state) TimerTick(w->bench.document.Store(), kNoObservers);
}
BENCHMARK(BM_GenerationOnly)->Unit(benchmark::kMillisecond);

void InvertColours(std::vector<Genome>& genomes) {
  for (Genome& g : genomes)
    for (uint8_t* channel : {&g.functionColour[0], &g.functionColour[1], &g.functionColour[2],
                             &g.bugColour[0], &g.bugColour[1], &g.bugColour[2]})
      *channel = static_cast<uint8_t>(255 - *channel);
}

// The board's worst case: every one of the 2000 cells recoloured (each player's colours
// inverted, back again on the next iteration) and shown anew.
void BM_WholeBoardRepaint(benchmark::State& state) {
  LargestWorld* w = World(state);
  if (!w) return;
  std::vector<Genome>& genomes = w->bench.document.Store().genome[Current];
  for (auto _ : state) {
    InvertColours(genomes);
    w->window->BoardCells()->DrawBoard();
    w->window->Pacer()->Flush();
    QApplication::processEvents();
  }
  if (state.iterations() % 2 == 1) InvertColours(genomes);
}
BENCHMARK(BM_WholeBoardRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorlan::ui

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  zorlan::ui::LargestWorld world(/*holdTimer=*/true);
  zorlan::ui::largest = &world;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
