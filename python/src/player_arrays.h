#pragma once
#include <pybind11/pybind11.h>

#include "python_world.h"

namespace zorlan {

// The world's per-player arrays: the table of copies and the read-only views into the store.
void BindPlayerArrays(pybind11::class_<PythonWorld>& world);

}  // namespace zorlan
