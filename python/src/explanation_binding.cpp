/*
 * Adds to the Python world class the methods that explain a player's generation and show its
 * genome, and turns the engine's structures into plain dictionaries, lists and tuples. An
 * explanation is first computed into a C++ value while a PythonWorld::Use is alive, and converted
 * to Python objects only after that scope ends. Player numbers are checked against the store
 * before they are used, and a bad one raises SettingRefused. The dictionary keys are what Python
 * callers see, so renaming one breaks their scripts.
 */
#include "explanation_binding.h"

#include <pybind11/stl.h>

#include "player_explanation.h"
#include "strategies/strategy_library.h"

namespace py = pybind11;

namespace zorlan {

namespace {

// The order of the tests matters: a player's own number is also above 0, so it must be compared
// first. For player 5, model 5 gives "kept", 7 "copied", 0 "died" and a negative number "frozen".
const char* OutcomeOf(int player, int model) {
  return model == player ? "kept" : model > 0 ? "copied" : model == 0 ? "died" : "frozen";
}

// A genome as the strategy editor's fields, percentages 0..100.
py::dict GenomeFields(const Genome& g) {
  // The strategy fields come from the converted record, but the two colours are read from the
  // genome itself.
  const StrategyRecord r = GenomeToRecord(g);
  py::dict d;
  d["search_type"] = SearchTypeBits(r.searchByte);
  d["depth"] = Depth(r.searchByte);
  for (int ego = 0; ego < 2; ++ego) {
    const ResponsePoints& e = r.ego[ego];
    // The tuple alternates x and y only in the middle: the first and last points give just their
    // y.
    d[ego == 0 ? "ego0" : "ego1"] = py::make_tuple(e.y0, e.x1, e.y1, e.x2, e.y2, e.y3);
  }
  // The key endings differ from the record's: ci is filled from IC, ei from IA and si from IP,
  // here and in the next line.
  d["sen_ci"] = r.senIC, d["sen_ei"] = r.senIA, d["sen_si"] = r.senIP;
  d["val_ci"] = r.valIC, d["val_ei"] = r.valIA, d["val_si"] = r.valIP;
  d["uncer_ci"] = r.uncerCi, d["uncer_ei"] = r.uncerEi;
  d["copy_look"] = r.copyLook != 0;
  d["irregular"] = py::make_tuple(r.irregular0, r.irregular1);
  d["neighbour_mask"] = r.neighbourMask;
  d["back_colour"] = py::make_tuple(g.functionColour[0], g.functionColour[1], g.functionColour[2]);
  d["bug_colour"] = py::make_tuple(g.bugColour[0], g.bugColour[1], g.bugColour[2]);
  return d;
}

// Keeps the order of the meetings, so the same index in every column belongs to the same meeting.
template <class F>
py::list ColumnOf(const std::vector<ExplainedMeeting>& meetings, F value) {
  py::list column;
  for (const ExplainedMeeting& m : meetings) column.append(value(m));
  return column;
}

// One column per value the interaction details window lists, the formulas beside.
py::dict MeetingColumns(const std::vector<ExplainedMeeting>& ms) {
  // Keys with own_ or partner_ before an estimate, disposition or move read the row's own or other
  // side, while plain ci and ei are the row's own fields. Without meetings the keys remain, each
  // with an empty list.
  py::dict d;
  d["move"] = ColumnOf(ms, [](const ExplainedMeeting& m) { return m.row.move; });
  d["role"] = ColumnOf(ms, [](const ExplainedMeeting& m) { return m.row.role; });
  d["partner"] = ColumnOf(ms, [](const ExplainedMeeting& m) { return m.row.partner; });
  d["partner_move_number"] = ColumnOf(ms, [](const ExplainedMeeting& m) { return m.row.partnerMove; });
  d["si"] = ColumnOf(ms, [](const ExplainedMeeting& m) { return m.row.si; });
  d["own_ci_estimate"] = ColumnOf(ms, [](const ExplainedMeeting& m) { return m.row.own.ci; });
  d["own_ei_estimate"] = ColumnOf(ms, [](const ExplainedMeeting& m) { return m.row.own.ei; });
  d["own_disp"] = ColumnOf(ms, [](const ExplainedMeeting& m) { return m.row.own.disp; });
  d["own_move"] = ColumnOf(ms, [](const ExplainedMeeting& m) { return m.row.own.move; });
  d["own_formula"] = ColumnOf(ms, [](const ExplainedMeeting& m) { return m.ownFormula; });
  d["partner_ci_estimate"] = ColumnOf(ms, [](const ExplainedMeeting& m) { return m.row.other.ci; });
  d["partner_ei_estimate"] = ColumnOf(ms, [](const ExplainedMeeting& m) { return m.row.other.ei; });
  d["partner_disp"] = ColumnOf(ms, [](const ExplainedMeeting& m) { return m.row.other.disp; });
  d["partner_move"] = ColumnOf(ms, [](const ExplainedMeeting& m) { return m.row.other.move; });
  d["partner_formula"] = ColumnOf(ms, [](const ExplainedMeeting& m) { return m.partnerFormula; });
  d["ci"] = ColumnOf(ms, [](const ExplainedMeeting& m) { return m.row.ci; });
  d["ei"] = ColumnOf(ms, [](const ExplainedMeeting& m) { return m.row.ei; });
  d["own_payoff"] = ColumnOf(ms, [](const ExplainedMeeting& m) { return m.row.ownPayoff; });
  d["partner_payoff"] = ColumnOf(ms, [](const ExplainedMeeting& m) { return m.row.otherPayoff; });
  return d;
}

// Players count from 1, so 0 is refused, and a store with no players refuses every number. Callers
// run this before they index by player.
void CheckPlayer(const PopulationStore& s, int player) {
  if (player < 1 || player > s.playerCount)
    throw SettingRefused("player " + std::to_string(player) + " is not one of 1.." + std::to_string(s.playerCount));
}

py::dict Explain(const PythonWorld& w, int player) {
  // Declared outside the block so that the result outlives the Use; the code after the block reads
  // only this value and no longer the world.
  PlayerExplanation e;
  {
    const PythonWorld::Use use(w);
    CheckPlayer(w.Store(), player);
    e = ExplainPlayer(w.Store(), w.Last(), player);
  }
  py::dict d;
  d["player"] = e.player;
  d["generation"] = e.generation;
  d["score"] = e.score;
  d["meetings"] = MeetingColumns(e.meetings);
  // Two parallel lists: the score at an index belongs to the candidate at the same index.
  d["candidates"] = py::dict(py::arg("player") = e.candidates, py::arg("score") = e.candidateScores);
  d["model"] = e.model;
  // Generation 0 gets an empty outcome, whatever the model number says.
  d["outcome"] = e.generation == 0 ? "" : OutcomeOf(e.player, e.model);
  d["mutations"] = e.mutations;
  py::list logged;
  for (const LoggedMutation& m : e.logged)
    logged.append(py::dict(py::arg("variable") = m.variable, py::arg("before") = GenomeFields(m.before),
                           py::arg("after") = GenomeFields(m.after)));
  d["logged_mutations"] = logged;
  // The key is present in every result and stays None unless the explanation holds an update.
  d["update"] = py::none();
  if (const auto& u = e.update)
    d["update"] = py::dict(py::arg("rule") = RowOf(u->rule).caption, py::arg("updates") = u->updates,
                           py::arg("neighbour") = u->neighbour, py::arg("own_payoff") = u->own,
                           py::arg("neighbour_payoff") = u->other, py::arg("probability") = u->probability,
                           py::arg("draw") = u->draw, py::arg("copied") = u->copied);
  return d;
}

}  // namespace

void BindExplanations(py::class_<PythonWorld>& world) {
  world.attr("DEFAULT_HISTORY_BYTES") = kDefaultHistoryBytes;
  // The at method runs with Python's global lock released, so PythonWorld::At must not touch
  // Python objects; explain keeps the lock because it builds them.
  world.def("explain", &Explain, py::arg("player"))
      .def("keep_history", &PythonWorld::KeepHistory, py::arg("bytes"))
      .def_property_readonly("kept_generations", &PythonWorld::KeptGenerations)
      .def("at", &PythonWorld::At, py::arg("generation"), py::call_guard<py::gil_scoped_release>())
      .def_property_readonly("past", &PythonWorld::Past)
      .def("genome_fields", [](const PythonWorld& w, int player) {
        // Here the Use lives until the dictionary is built, because GenomeFields reads the genome
        // straight from the store.
        const PythonWorld::Use use(w);
        CheckPlayer(w.Store(), player);
        return GenomeFields(w.Store().genome[Current][player]);
      });
}

}  // namespace zorlan
