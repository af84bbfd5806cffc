#include <cstdio>
#include <string>
#include <vector>

#include "common/console.h"
#include "prep/quorin.h"

int main(int argc, char** argv) {
  setup_locale();
  const std::vector<std::string> args(argv + 1, argv + argc);
  return run_quorin(args, stdin);
}
