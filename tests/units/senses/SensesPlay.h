#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/Program.h"
#include "units/shared/RunMemory.h"
#include "units/shared/menu/UnitBase.h"
#include "units/support/DriveStage.h"
#include "units/unit6/Unit.h"
#include "units/unit6/activity/Activity.h"

namespace senses_testing {

/// The menu scene of unit 6, the one the five-senses activity returns to.
inline constexpr std::string_view kMenuClass = units::shared::menu::menuClassOf<units::unit6::Unit>();

/// The five-senses activity played by touches on the simulated device, from unit 6's menu, on the
/// unit's built content; a fresh run of the application for each test.
class SensesPlay : public units_testing::DriveStage {
protected:
    using Activity = units::unit6::activity::Activity;

    void SetUp() override
    {
        DriveStage::SetUp();
        units::shared::RunMemory::resetAll();
        ASSERT_TRUE(link(6));
    }

    /// Starts the program in `language` and opens the activity from the menu's button.
    void open(const std::string& language = "en")
    {
        app::Options options;
        options.storage = storage.path().string();
        velbric::core::GameClass program = app::Program::gameClass(options);
        app::drive::DriveOptions drive;
        drive.language = language;
        drive.drawFrames = false;  // The tests read the tree and the events; a shot draws its frame.
        startProgram(drive, std::move(program));
        ASSERT_EQ(run("open 6")["scene"], kMenuClass);
        ASSERT_TRUE(openFromMenu<Activity>("activity", 30)) << "the menu's button opens the activity";
        ASSERT_TRUE(waitFor([&] { return activity().touchable(); }, 3)) << "the white fade ends";
    }
    [[nodiscard]] static Activity& activity() { return dynamic_cast<Activity&>(*current()); }
    [[nodiscard]] static bool onActivity() { return dynamic_cast<Activity*>(current()) != nullptr; }

    /// A sound or film that started, at the simulated device's time.
    struct Event {
        double time;
        std::string kind;
        std::string id;
    };
    /// Everything started since the last `forget`, in order.
    const std::vector<Event>& log()
    {
        const auto answer = run("log");
        for (const auto& e : answer["events"]) {
            _events.push_back({e["time"].get<double>(), e["kind"].get<std::string>(), e["id"].get<std::string>()});
        }
        return _events;
    }
    void forget()
    {
        log();
        _events.clear();
    }
    /// The first start of `id` since the last `forget`, if any.
    [[nodiscard]] const Event* find(std::string_view id)
    {
        for (const auto& e : log()) {
            if (e.id == id) {
                return &e;
            }
        }
        return nullptr;
    }

    void tapSense(const std::string& sense) { tapNode(*activity().indexScreen()->getNodeByTag(sense)); }
    /// Taps a button of the common layer (back, help, home, language).
    void tapCommon(const base::Ref<velbric::ui::Button>& button)
    {
        ASSERT_TRUE(button && button->visible()) << "the button shows";
        tapNode(*button);
    }
    bool waitForStep(Activity::Step step, double seconds = 30)
    {
        return waitFor([&] { return onActivity() && activity().step() == step; }, seconds);
    }

private:
    std::vector<Event> _events;
};

}  // namespace senses_testing
