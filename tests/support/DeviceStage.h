#pragma once

#include <memory>

#include "platform/headless/HeadlessDevice.h"
#include "support/Testing.h"
#include "velbric/core/Capabilities.h"

namespace testing_support {

/// The base of every test stage that makes a simulated device. The device facts
/// (`velbric::core::Capabilities`) belong to the whole process: as the program's start does, the
/// stage takes them from the device it makes, and it clears them before each test and when its
/// device goes, so that no test sees the facts of a device that another test made. `Base` is the
/// fixture it stands on: `EngineTest` or one derived from it (a stage, a GL context).
template <class Base = EngineTest>
class DeviceStageOn : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        velbric::core::Capabilities::reset();
    }
    /// The device goes last, as in the program: what the test made may still talk to it as it goes.
    void TearDown() override
    {
        Base::TearDown();
        releaseDevice();
    }
    /// Makes the stage's device, in place of the one before, with the facts of its profile.
    platform::headless::HeadlessDevice& makeDevice(const platform::headless::HeadlessDevice::Options& options = {})
    {
        device.reset();
        device = std::make_unique<platform::headless::HeadlessDevice>(options);
        velbric::core::Capabilities::init(device->manufacturer());
        return *device;
    }
    /// Lets the device go, and its facts with it.
    void releaseDevice()
    {
        device.reset();
        velbric::core::Capabilities::reset();
    }

    std::unique_ptr<platform::headless::HeadlessDevice> device;
};

class DeviceStage : public DeviceStageOn<> {};

}  // namespace testing_support
