#pragma once

#include "units/unit7/mydaygame/MyDayScene.h"

namespace units::unit7::mydaygame::scenes {

/// The morning kitchen, level 3: six pieces fall with two or three intruders after each but the
/// last, Mippo asks for his cereal bowl, the juice goes to the table, ten spots talk, and the
/// backpack dragged onto Mippo sends him to school. The oven's two spots take turns.
class MorningKitchen : public MyDayScene {
    VELBRIC_NODE(MorningKitchen, "units.unit7.mydaygame.scenes::MorningKitchen")
public:
    MorningKitchen() = default;
    explicit MorningKitchen(MyDayGame& game);

protected:
    void load() override;
    void onSectionEnd(const std::string& section) override;
};

}  // namespace units::unit7::mydaygame::scenes
