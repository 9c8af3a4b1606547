#pragma once

#include <set>
#include <string>

#include "units/shared/RunMemory.h"
#include "units/support/DriveStage.h"

namespace units_testing {

/// The screens that open on a tutorial which, as written, keeps the way home hidden and shows its
/// skip button alone until it is over: Back has nothing to press there, and the skip is the way on.
inline const std::set<std::string> kSkipOnlyScreens{
    "units.unit3.colorremote::ColorRemote",  // the welcome line, then the lesson with its skip
    "units.unit5.activity::Activity",        // the stickers' first tour
    "units.unit6.journal::Journal",          // the senses journal's first tour
    "units.unit9.activity::Activity",        // the workshop's first tour
    "units.unit9.journal::Journal",          // the shapes journal's first tour
    "units.unit10.activity::Activity",       // the painting's first tour
    "units.unit11.activity::Activity",       // the number piano's spoken introduction
    "units.unit12.rides::Activity",          // the park's first tour
    "units.unit13.activity::Activity",       // the dress-up's spoken tutorial
};

/// The program on the driver's stage for the tests of the ways out of every screen: a fresh run
/// (no tutorial seen), a small screen, and only the tree and the scenes, no frame drawn.
class LeaveStage : public DriveStage {
protected:
    void SetUp() override
    {
        DriveStage::SetUp();
        units::shared::RunMemory::resetAll();
        startProgram({.width = 512, .height = 384, .drawFrames = false});
    }
    /// The current scene's name, after the commands so far have run.
    [[nodiscard]] std::string scene() { return run("wait 0")["scene"].get<std::string>(); }
};

}  // namespace units_testing
