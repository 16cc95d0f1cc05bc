/*
 * Gives Python a world's per-player values in two ways. The table of columns is copied out of the
 * store and handed to numpy, so it stays as it was when taken, while the colour arrays are views
 * of the store's memory and hold a reference to the Python world.
 */
#include "player_arrays.h"

#include <pybind11/numpy.h>

#include <cstddef>

#include "player_columns.h"

namespace py = pybind11;

namespace zorlan {

namespace {

template <class T>
py::array_t<T> Moved(std::vector<T>&& values) {
  // The vector moves to the heap so that numpy can use its buffer without a copy; the capsule, as
  // the array's base, deletes it when the last array over it is gone.
  auto* kept = new std::vector<T>(std::move(values));
  py::capsule owner(kept, [](void* v) { delete static_cast<std::vector<T>*>(v); });
  return py::array_t<T>({kept->size()}, {sizeof(T)}, kept->data(), owner);
}

// A read-only array over the store's own memory that keeps the world alive.
template <class T>
py::array ReadOnlyView(std::vector<py::ssize_t> shape, std::vector<py::ssize_t> strides, const T* data,
                       py::object world) {
  // Passing the world as base makes pybind11 refer to the data instead of copying it.
  py::array view(py::dtype::of<T>(), std::move(shape), std::move(strides), data, world);
  view.attr("setflags")(py::arg("write") = false);
  return view;
}

// The colours of the Current genomes 1..N as an (N, 3) view: they stay where the world was
// created for its whole life.
py::array ColourView(py::object self, std::array<uint8_t, 3> Genome::*colour) {
  const PythonWorld& w = self.cast<const PythonWorld&>();
  const PythonWorld::Use use(w);
  const std::vector<Genome>& genomes = w.Store().genome[Current];
  // Index 0 is skipped since players count from 1. A step of sizeof(Genome) bytes leads to the
  // next player's colour and a step of 1 to the next channel.
  const uint8_t* first = ((genomes.data() + 1)->*colour).data();
  return ReadOnlyView<uint8_t>({w.Store().playerCount, 3}, {sizeof(Genome), 1}, first, self);
}

py::dict Columns(const PythonWorld& w) {
  PlayerColumns c;
  {
    const PythonWorld::Use use(w);
    // Only this copying holds the world; the arrays below are built from the local columns after
    // it is released.
    c = TakePlayerColumns(w.Store());
  }
  py::dict d;
  d["player"] = Moved(std::move(c.player));
  d["row"] = Moved(std::move(c.row));
  d["column"] = Moved(std::move(c.column));
  d["strategy"] = Moved(std::move(c.strategy));
  // The flags arrive as bytes, since a vector of bool has no plain buffer to hand over; astype
  // makes the numpy bool array.
  d["entrepreneur"] = Moved(std::move(c.entrepreneur)).attr("astype")("bool");
  d["empty"] = Moved(std::move(c.empty)).attr("astype")("bool");
  d["sen_ci"] = Moved(std::move(c.senCi));
  d["sen_ei"] = Moved(std::move(c.senEi));
  d["sen_si"] = Moved(std::move(c.senSi));
  d["val_ci"] = Moved(std::move(c.valCi));
  d["val_ei"] = Moved(std::move(c.valEi));
  d["val_si"] = Moved(std::move(c.valSi));
  d["payoff"] = Moved(std::move(c.payoff));
  d["score"] = Moved(std::move(c.score));
  d["moves"] = Moved(std::move(c.moves));
  d["cooperation"] = Moved(std::move(c.cooperation));
  d["equity"] = Moved(std::move(c.equity));
  return d;
}

}  // namespace

// The colour getters take the Python object rather than the C++ world because the view needs it as
// its base.
void BindPlayerArrays(py::class_<PythonWorld>& world) {
  world.def_property_readonly("rows", [](const PythonWorld& w) { return w.Store().worldRows; })
      .def_property_readonly("columns", [](const PythonWorld& w) { return w.Store().worldColumns; })
      .def_property_readonly("back_colour", [](py::object self) { return ColourView(self, &Genome::functionColour); })
      .def_property_readonly("bug_colour", [](py::object self) { return ColourView(self, &Genome::bugColour); })
      .def("player_columns", &Columns);
}

}  // namespace zorlan
