// The main of every test binary: the tests start from a clean environment, so that what the
// machine reads inside the test process is what the test set and nothing of the user's.
#include <gtest/gtest.h>

#include "tests/support/environment.h"

int main(int argc, char** argv) {
    zqtest::CleanProcessEnvironment();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
