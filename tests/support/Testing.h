#pragma once

#include <gtest/gtest.h>

namespace testing_support {

/// Base of every engine test: a caught error fails the test, and unreferenced objects are freed
/// at the end, as the frame loop would.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace testing_support
