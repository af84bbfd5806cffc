#include "hallfit/parallel.h"

#include <atomic>
#include <thread>
#include <vector>

void run_parallel(int tasks, int threads, const std::function<void(int task, int worker)>& task) {
  if (threads > tasks) threads = tasks;
  if (threads <= 1) {
    for (int i = 0; i < tasks; ++i) task(i, 0);
    return;
  }
  std::atomic<int> next{0};
  auto work = [&](int worker) {
    for (int i = next++; i < tasks; i = next++) task(i, worker);
  };
  std::vector<std::thread> pool;
  pool.reserve(threads - 1);
  for (int w = 1; w < threads; ++w) pool.emplace_back(work, w);
  work(0);
  for (std::thread& t : pool) t.join();
}

int available_cores() {
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(n);
}
