// A fresh temporary folder per test, removed again at the end.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace nczam::test {

class Temp_Ordner {
 public:
  Temp_Ordner() {
    std::random_device zufall;
    // Two random numbers in the name under the system temp folder keep parallel tests apart.
    pfad_ = std::filesystem::temp_directory_path() / ("nczam-test-" + std::to_string(zufall()) + std::to_string(zufall()));
    std::filesystem::create_directories(pfad_);
  }
  ~Temp_Ordner() {
    std::error_code fehler;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(pfad_, fehler);
  }
  // Not copyable, so only one object removes the folder.
  Temp_Ordner(const Temp_Ordner&) = delete;
  Temp_Ordner& operator=(const Temp_Ordner&) = delete;
  const std::filesystem::path& Pfad() const { return pfad_; }

 private:
  std::filesystem::path pfad_;
};

}  // namespace nczam::test
