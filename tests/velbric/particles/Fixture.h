#pragma once

#include "platform/Device.h"
#include "support/Testing.h"
#include "velbric/math/MathUtil.h"

namespace particles_test {

/// Always the middle of the range, so every variance gives its base value.
class Middle : public platform::Random {
public:
    double uniform() override { return 0.5; }
};

/// Runs each test with `Middle` as the source of every random choice.
class MiddleRandomTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        velbric::math::MathUtil::setSource(&_random);
    }
    void TearDown() override
    {
        velbric::math::MathUtil::setSource(nullptr);
        EngineTest::TearDown();
    }

private:
    Middle _random;
};

}  // namespace particles_test
