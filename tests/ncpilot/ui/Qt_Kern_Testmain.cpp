// main() of the tests that run Qt code without windows (the serial port): a QCoreApplication
// for its event dispatcher, the locale of the environment as in the logic tests.
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::setlocale(LC_ALL, "");
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
