// Leaks on purpose. Run under the leak checker with the project's
// suppressions, it must still be reported: the suppressions name the GL
// driver's modules only, never our code.
#include <cstdio>
#include <cstring>

namespace {

[[gnu::noinline]] void LoseABlock() {
  char* block = new char[4096];
  std::memset(block, 7, 4096);
  std::printf("lost a block at %p\n", static_cast<void*>(block));
}

}  // namespace

int main() {
  LoseABlock();
  return 0;
}
