// main() of the logic tests: the process takes the locale of its environment, as the desktop
// program does, so that a run under LC_ALL=de_DE.UTF-8 shows any number that follows it.
#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
