// A scratch folder as the current directory for the length of a test, and files written
// into it and read back byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace scratch {

namespace fs = std::filesystem;

class Folder : public ::testing::Test {
  protected:
    void SetUp() override {
        Home = fs::current_path();
        char Pattern[] = "/tmp/zumbrak_scratch_XXXXXX";
        ASSERT_NE(mkdtemp(Pattern), nullptr);
        Here = Pattern;
        fs::current_path(Here);
    }
    void TearDown() override {
        fs::current_path(Home);
        fs::remove_all(Here);
    }
    fs::path Home, Here;
};

inline void PUT_FILE(const std::string& Name, const std::string& Bytes) {
    std::ofstream(Name, std::ios::binary) << Bytes;
}

inline std::string FILE_BYTES(const std::string& Name) {
    std::ifstream In(Name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), {});
}

} // namespace scratch
