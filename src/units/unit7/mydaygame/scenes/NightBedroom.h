#pragma once

#include "units/unit7/mydaygame/MyDayScene.h"

namespace units::unit7::mydaygame::scenes {

/// The bedroom at night, level 3 and the last room of the day: the pyjamas come before the book,
/// the entrance ends on the pyjamas' still before their question, the wardrobe is shut and open
/// by turns, and the closing section brings the last line of the day.
class NightBedroom : public MyDayScene {
    VELBRIC_NODE(NightBedroom, "units.unit7.mydaygame.scenes::NightBedroom")
public:
    static constexpr const char* kOpenWardrobe = "armario_bommi";
    static constexpr const char* kShutWardrobe = "armario_pulpo";
    static constexpr double kDragAfterEntrance = 0.5;
    static constexpr double kWardrobeOpensAfter = 1;

    NightBedroom() = default;
    explicit NightBedroom(MyDayGame& game);
    void readAhead() const override;

protected:
    void load() override;
    void unload() override;
    void setState(State state) override;
    void onSectionStarted(const std::string& section) override;
    void onSectionEnd(const std::string& section) override;

private:
    void armario(bool open);
    void wardrobesTouchable(bool touchable);
};

}  // namespace units::unit7::mydaygame::scenes
