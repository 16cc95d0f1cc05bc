// zorlan-web-player: the page's player panel worked out by the native build, which the
// browser tests compare the page with.
// Usage: zorlan-web-player GENERATIONS PLAYER [RUNNER OPTIONS...]
#include <iostream>
#include <string>
#include <vector>

#include "web/core/web_session.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: zorlan-web-player GENERATIONS PLAYER [RUNNER OPTIONS...]\n";
    return 2;
  }
  zorlan::WebSession session;
  const std::string refused = session.Open(std::vector<std::string>(argv + 3, argv + argc));
  if (!refused.empty()) {
    std::cerr << refused << '\n';
    return 2;
  }
  for (int g = std::stoi(argv[1]); g > 0; --g) session.Step();
  std::cout << session.PlayerJson(std::stoi(argv[2])) << '\n';
  return 0;
}
