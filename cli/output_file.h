#pragma once
// Where the runner's outputs go. "-" is the standard output; a device, FIFO or socket takes
// the bytes as a plain write gives them; any other path is saved safely (files/safe_save.h).
#include <optional>
#include <string>
#include <string_view>

#include "files/file_problem.h"
#include "files/safe_save.h"

namespace zorlan {

// "-", the name of the standard output for every output option.
bool IsStandardOutput(const std::string& path);
// "-", an existing device, FIFO or socket, or a descriptor's name (/dev/stdout): a stream,
// beside which no journal is kept.
bool IsStream(const std::string& path);
std::optional<FileProblem> WriteOutput(const std::string& path, std::string_view bytes);
std::optional<FileProblem> WriteOutputFrom(const std::string& path, const ByteSource& source);

struct SweepPlan;
struct CommandLine;
// Why one of the outputs of the plan's runs, or the table, cannot be written where it is to
// go (a folder, a missing or unwritable folder): one line, before any run starts.
std::optional<std::string> UnwritableOutput(const SweepPlan& plan, const CommandLine& c);

}  // namespace zorlan
