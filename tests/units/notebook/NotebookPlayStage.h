#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>

#include "units/shared/RunMemory.h"
#include "units/support/DriveStage.h"

namespace notebook_testing {

/// A menu button's tag as a template argument.
template <std::size_t N>
struct ButtonTag {
    /// Implicit, so that the tag is written as a plain string.
    constexpr ButtonTag(const char (&tag)[N]) { std::copy_n(tag, N, text); }
    char text[N]{};
};

/// A picture notebook played by touches on the simulated device, on the built content: the
/// program starts on a storage folder of the test's own that holds unit `Unit`'s content, and the
/// notebook `Notebook` opens as the unit menu's button `Button` opens it. Each notebook's test
/// says when its index and its pages are ready, by its own countdowns.
template <class Notebook, int Unit, ButtonTag Button>
class NotebookPlayStage : public units_testing::DriveStage {
protected:
    void SetUp() override
    {
        DriveStage::SetUp();
        units::shared::RunMemory::resetAll();
        ASSERT_TRUE(link(Unit));
    }
    void startOn(app::drive::DriveOptions options = {.seed = 3, .drawFrames = false}) { startProgram(options); }
    /// As the unit menu's button opens it.
    void enter()
    {
        run("open " + std::to_string(Unit) + " " + Button.text);
        ASSERT_TRUE(waitFor(
            [] { return notebook() != nullptr && (notebook()->book() != nullptr || notebook()->intro() != nullptr); },
            20));
        heard();
    }
    /// A first visit: the introduction, skipped once its first line plays.
    void skipIntro()
    {
        ASSERT_NE(nb().intro(), nullptr);
        ASSERT_TRUE(waitFor([] { return nb().touchable() && nb().intro()->pasosIntro() >= 1; }, 5))
            << "the first line plays";
        run("wait 1");
        run("tap @common_skip");
        ASSERT_TRUE(onIndex(25));
    }
    /// The index takes touches with its prompts running.
    virtual bool onIndex(double seconds) = 0;
    /// A finger's stroke across the drawing board.
    void scribble(float x1, float y1, float x2, float y2) { stroke(x1, y1, x2, y2, 10, 0.03); }
    static Notebook* notebook() { return dynamic_cast<Notebook*>(current()); }
    static Notebook& nb() { return *notebook(); }
    /// Waits until the turn onto a topic page has ended.
    bool pageOpened(double seconds = 10)
    {
        return waitFor([] { return !nb().indexShown() && !nb().turning() && nb().book()->page3()->visible(); },
                       seconds);
    }
    /// Where the notebook stores the page of the topic tagged `tag`.
    [[nodiscard]] std::filesystem::path pageFile(const std::string& tag) const
    {
        return storage.path() / (unitFolder() + ".journal") / (tag + ".page");
    }

private:
    static std::string unitFolder() { return "unit" + std::to_string(Unit); }
};

}  // namespace notebook_testing
