#ifndef HALLFIT_PARALLEL_H_
#define HALLFIT_PARALLEL_H_

#include <functional>

// Runs task(i, worker) for i = 0..tasks-1 on up to `threads` threads (the
// calling thread is worker 0). Tasks are taken in order from a shared
// counter; each writes only its own results, so what they compute does not
// depend on the number of threads or on which worker ran them.
void run_parallel(int tasks, int threads, const std::function<void(int task, int worker)>& task);

// The number of cores of the machine (at least 1).
int available_cores();

#endif  // HALLFIT_PARALLEL_H_
