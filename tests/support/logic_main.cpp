// The logic tests' main: every test starts from the state the one before it found, so the tests
// pass in any order and in one process (they run shuffled).
#include <gtest/gtest.h>

#include <memory>

#include "state_snapshot.h"

namespace {

class StatePerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { snapshot = std::make_unique<StateSnapshot>(); }
    void OnTestEnd(const ::testing::TestInfo&) override { snapshot.reset(); }

    std::unique_ptr<StateSnapshot> snapshot;
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new StatePerTest);
    return RUN_ALL_TESTS();
}
