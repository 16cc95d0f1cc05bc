// The zorlan module's core: worlds and sweeps of the engine, with the interpreter's lock let go
// while they play.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <map>

#include "explanation_binding.h"
#include "player_arrays.h"
#include "python_sweep.h"
#include "python_world.h"

namespace py = pybind11;
using zorlan::PythonWorld;

// Each C++ exception becomes a Python class under the built-in named last, so a caller can catch
// ValueError for a refused setting without knowing this module.
PYBIND11_MODULE(_core, m) {
  m.doc() = "Worlds of the Zorlan engine.";
  py::register_exception<zorlan::SettingRefused>(m, "SettingRefused", PyExc_ValueError);
  py::register_exception<zorlan::WorldBusy>(m, "WorldBusy", PyExc_RuntimeError);
  py::register_exception<zorlan::FileRefused>(m, "FileRefused", PyExc_OSError);

  using Free = py::call_guard<py::gil_scoped_release>;
  // Arguments are converted before the interpreter's lock is let go and the result after it is
  // taken back, so a function bound with Free must touch no Python object itself.
  m.def("sweep_table", &zorlan::SweepTable, py::arg("keywords"), Free());
  m.def("write_text", &zorlan::WriteTextFile, py::arg("path"), py::arg("bytes"), Free());
  m.def("runner_options", [] {
    py::list rows;
    // A separator of '\0' marks an option that is no setting; setting_separators below leaves such
    // rows out by the same test.
    for (const zorlan::RunnerOptionRow& row : zorlan::RunnerOptionRows())
      rows.append(py::dict(py::arg("name") = row.name, py::arg("values") = row.valueForm, py::arg("help") = row.help,
                           py::arg("default") = row.defaultText, py::arg("setting") = row.separator != '\0'));
    return rows;
  });
  m.def("setting_separators", [] {
    std::map<std::string, std::string> separators;  // of the settings, by option name
    for (const zorlan::RunnerOptionRow& row : zorlan::RunnerOptionRows())
      if (row.separator != '\0') separators[row.name] = std::string(1, row.separator);
    return separators;
  });
  py::class_<PythonWorld> world(m, "World");
  // The constructor, run and save let the interpreter's lock go, so other Python threads continue
  // meanwhile; one that calls into the same world then meets WorldBusy. world_bytes keeps the lock
  // because its lambda builds a Python bytes object.
  world
      .def(py::init<const std::vector<zorlan::Keyword>&, const std::string&>(), py::arg("keywords"),
           py::arg("file") = "", Free())
      .def_property_readonly("notice", &PythonWorld::Notice)
      .def_property_readonly("generation", &PythonWorld::Generation)
      .def_property_readonly("seed", &PythonWorld::Seed)
      .def_property("threads", &PythonWorld::Threads, &PythonWorld::SetThreads)
      .def("run", &PythonWorld::Run, py::arg("generations"), Free())
      .def("stats_text", &PythonWorld::StatsText)
      .def("census_text", &PythonWorld::CensusText)
      .def("cooperation_samples_text", &PythonWorld::CooperationSamplesText)
      .def("world_bytes", [](PythonWorld& w) { return py::bytes(w.WorldBytes()); })
      .def("save", &PythonWorld::Save, py::arg("path"), Free());
  // Both binders add to the class object made above, so they come after it.
  zorlan::BindPlayerArrays(world);
  zorlan::BindExplanations(world);
}
