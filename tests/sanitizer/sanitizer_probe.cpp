// Does one wrong thing and exits 0 if nothing stopped it. The sanitizer build
// runs it to show its checks still stop a program: a compiler, flag or option
// change that lets undefined behaviour run on, or leaks pass, fails CI here
// rather than letting every other test pass over such faults unseen.
#include <climits>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  if (std::strcmp(argv[1], "overflow") == 0) {
    volatile int big = INT_MAX;
    const int past = big + argc;  // signed overflow
    std::printf("carried on past an overflow: %d\n", past);
    return 0;
  }
  if (std::strcmp(argv[1], "leak") == 0) {
    // Nothing keeps the block's address but the text printed.
    std::printf("exited with a leak at %p unseen\n", static_cast<void*>(new int[64]));
    return 0;
  }
  return 2;
}
