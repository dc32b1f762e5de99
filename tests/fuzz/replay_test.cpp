// Feeds a fuzzing harness the files named on the command line, one test each: the files of its
// seed corpus (valid files the project made) and of its findings (inputs that once broke the
// code).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/harness.h"

namespace {

class Replay : public ::testing::Test {
public:
    explicit Replay(std::string path) : path_(std::move(path)) {}
    void TestBody() override {
        std::ifstream in(path_, std::ios::binary);
        ASSERT_TRUE(in) << path_;
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        static const uint8_t kNothing = 0;
        EXPECT_EQ(LLVMFuzzerTestOneInput(bytes.empty() ? &kNothing : bytes.data(), bytes.size()), 0);
    }

private:
    std::string path_;
};

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// An allocation as large as a fuzzer refuses is a finding here too.
extern "C" const char* __asan_default_options() { return "max_allocation_size_mb=1024"; }
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        const std::string path = argv[i];
        ::testing::RegisterTest("Replay", path.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                                [path]() -> ::testing::Test* { return new Replay(path); });
    }
    return RUN_ALL_TESTS();
}
