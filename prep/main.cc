#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/stop.h"
#include "prep/quorin.h"

int main(int argc, char** argv) {
  setup_locale();
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    return run_quorin(args, stdin);
  } catch (const Stop& s) {
    return end_with_stop(s, stdin);
  } catch (const std::exception& e) {
    return end_with_failure("quorin", e.what());
  } catch (...) {
    return end_with_failure("quorin", "an unexpected error");
  }
}
