#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "units/shared/RunMemory.h"
#include "units/support/DriveStage.h"
#include "units/unit4/journal/Journal.h"
#include "velbric/assets/TextureAtlas.h"

namespace units_testing {

/// The journal played by touches on the simulated device, on unit 4's built content, opened by
/// its button in the unit's menu.
class JournalStage : public DriveStage {
protected:
    using Journal = units::unit4::journal::Journal;

    void SetUp() override
    {
        DriveStage::SetUp();
        units::shared::RunMemory::resetAll();
        ASSERT_TRUE(link(4));
        startProgram({.seed = 5, .drawFrames = false});
    }
    void enter()
    {
        run("open 4");
        ASSERT_TRUE(waitFor([] { return current() != nullptr && current()->touchable(); }, 20));
        run("tap @activity");
        ASSERT_TRUE(waitFor([] { return dynamic_cast<Journal*>(current()) != nullptr; }, 15));
        run("log");
    }
    static Journal& index() { return dynamic_cast<Journal&>(*current()); }
    /// The ids of the journal's atlases that are loaded now.
    static std::set<std::string> loadedPictures(const units::unit4::journal::JournalExtendedData& data)
    {
        std::set<std::string> ids;
        for (const auto& atlas : data.getAtlases()) {
            if (atlas->loaded()) {
                ids.insert(atlas->id());
            }
        }
        return ids;
    }
    /// The ids of the sounds started since the last call, in order.
    std::vector<std::string> sounds()
    {
        std::vector<std::string> ids;
        const auto log = run("log");
        for (const auto& event : log["events"]) {
            if (event["kind"] == "audio") {
                ids.push_back(event["id"].get<std::string>());
            }
        }
        return ids;
    }
    static bool heard(const std::vector<std::string>& ids, const std::string& id)
    {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    /// Waits until the index is in free play and takes touches.
    bool free(double seconds = 30)
    {
        return waitFor([] { return index().guide() == Journal::Guide::None && index().touchable(); }, seconds);
    }
    void tapFeeling(int i) { tapNode(index().buttons().at(i).button()); }
    /// A finger put down at (x1, y1), moved to (x2, y2) in steps and lifted.
    void dragBy(float x1, float y1, float x2, float y2) { stroke(x1, y1, x2, y2, 8, 0.02); }
};

}  // namespace units_testing
