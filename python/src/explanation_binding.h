#pragma once
#include <pybind11/pybind11.h>

#include "python_world.h"

namespace zorlan {

// A player's last generation explained, and the worlds of past generations.
void BindExplanations(pybind11::class_<PythonWorld>& world);

}  // namespace zorlan
