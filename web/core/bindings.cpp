// The page's view of the core.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "engine/program_version.h"
#include "web/core/web_session.h"

namespace {

using zorlan::WebSession;

// The view points straight at the session's own buffer and copies nothing. The next Cells call
// refills that buffer, and growth of the WebAssembly memory detaches the view, so the page must
// use or copy it at once.
emscripten::val Cells(WebSession& s) {
  const auto& c = s.Cells();
  return emscripten::val(emscripten::typed_memory_view(c.size(), c.data()));
}

// Lent in the same way as the cells, from the buffer CooperationSeries clears on each call. The
// length counts floats, three to a generation: 30 floats are 10 generations.
emscripten::val CooperationSeries(WebSession& s, int from) {
  const auto& c = s.CooperationSeries(from);
  return emscripten::val(emscripten::typed_memory_view(c.size(), c.data()));
}

std::string Version() { return zorlan::ProgramVersion(); }

}  // namespace

EMSCRIPTEN_BINDINGS(zorlan) {
  // Open and Change take a vector of strings, so the page fills a StringList for them. Like every
  // embind object it lives on the C++ heap until the page calls delete on it.
  emscripten::register_vector<std::string>("StringList");
  // Cells and CooperationSeries are bound as free functions whose first parameter is the session;
  // embind makes methods of them too.
  emscripten::class_<WebSession>("WebSession")
      .constructor<>()
      .function("open", &WebSession::Open)
      .function("hasWorld", &WebSession::HasWorld)
      .function("change", &WebSession::Change)
      .function("start", &WebSession::Start)
      .function("pause", &WebSession::Pause)
      .function("running", &WebSession::Running)
      .function("step", &WebSession::Step)
      .function("generation", &WebSession::Generation)
      .function("rows", &WebSession::Rows)
      .function("columns", &WebSession::Columns)
      .function("cells", &Cells)
      .function("cooperation", &WebSession::Cooperation)
      .function("cooperationSeries", &CooperationSeries)
      .function("recordCuts", &WebSession::RecordCuts)
      .function("statsCsv", &WebSession::StatsCsv)
      .function("cooperationSamplesCsv", &WebSession::CooperationSamplesCsv)
      .function("censusCsv", &WebSession::CensusCsv)
      .function("lastCensusCsv", &WebSession::LastCensusCsv)
      .function("saveWorld", &WebSession::SaveWorld)
      .function("playerJson", &WebSession::PlayerJson)
      .function("kept", &WebSession::Kept)
      .function("shown", &WebSession::Shown)
      .function("showsPast", &WebSession::ShowsPast)
      .function("show", &WebSession::Show)
      .function("goingOnPrompt", &WebSession::GoingOnPrompt)
      .function("goOn", &WebSession::GoOn);
  emscripten::function("runnerOptionsJson", &zorlan::RunnerOptionsJson);
  emscripten::function("version", &Version);
}
