// What the look-up benchmarks count: the positioned reads the library makes
// (the linker routes its pread through the counter, -Wl,--wrap=pread,
// leaving the product untouched) and the processor time spent, which on a
// busy machine says more about the search than the wall-clock time does.
#pragma once

namespace bench {

// Positioned reads made so far.
long preadCalls();

// Processor time (user and system) so far, in seconds.
double processorSeconds();

}  // namespace bench
