#pragma once
// A start pattern: a plain text grid naming, cell by cell, the library entry each player takes.
// One line per row of the world, top to bottom, the cells of a row left to right, separated by
// blanks, tabs or commas. A cell is an entry number (0 "Del mapa", 1 "Cuadro en blanco", ...)
// or the name of an entry, in double quotes when it holds a blank or a comma ("Toma y Daca").
// Lines that are empty or start with "#" are skipped.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/population_store.h"
#include "files/file_problem.h"

namespace zorlan {

// The entry of every player, [p] for p = 1..N ([0] unused), for the world of s and its library;
// or why the pattern does not fit them.
std::variant<std::vector<int>, FileProblem> ReadPattern(std::string_view bytes, const std::string& fileName,
                                                        const PopulationStore& s);

}  // namespace zorlan
