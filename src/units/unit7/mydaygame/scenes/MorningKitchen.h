#pragma once

#include "units/unit7/mydaygame/MyDayScene.h"

namespace units::unit7::mydaygame::scenes {

/// The morning kitchen, level 3: six pieces fall with two or three intruders after each but the
/// last, Mippo asks for his cereal bowl, the juice goes to the table, ten spots talk, and the
/// backpack dragged onto Mippo sends him to school. The oven's two spots take turns.
class MorningKitchen : public MyDayScene {
    VELBRIC_NODE(MorningKitchen, "units.unit7.mydaygame.scenes::MorningKitchen")
public:
    static constexpr const char* kOvenIn = "horno_bommi_deja";  ///< Bommi puts the cake in
    static constexpr const char* kOvenOut = "horno_bommi";      ///< and takes it out

    MorningKitchen() = default;
    explicit MorningKitchen(MyDayGame& game);

protected:
    void load() override;
    void onSectionEnd(const std::string& section) override;

private:
    void bommiDeja(bool visible);
};

}  // namespace units::unit7::mydaygame::scenes
