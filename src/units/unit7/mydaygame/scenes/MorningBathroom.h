#pragma once

#include "units/unit7/mydaygame/MyDayScene.h"

namespace units::unit7::mydaygame::scenes {

/// The morning bathroom, level 2: eight pieces fall with an intruder after each but the last,
/// Mippo asks for his toothbrush and his toothpaste, the soap rubbed over him soaps his hands
/// with bubbles, eight spots talk, and the towel dragged onto him ends the wash.
class MorningBathroom : public MyDayScene {
    VELBRIC_NODE(MorningBathroom, "units.unit7.mydaygame.scenes::MorningBathroom")
public:
    /// Bubbles rise where the soap is rubbed, within these bands of the stage, at most one a tenth
    /// of a second, each for 2 s.
    static constexpr int kBubbleLeft = 280;
    static constexpr int kBubbleRight = 450;
    static constexpr int kBubbleTop = 270;
    static constexpr int kBubbleBottom = 400;
    static constexpr double kBubbleGap = 0.1;
    static constexpr double kBubbleLife = 2;

    MorningBathroom() = default;
    explicit MorningBathroom(MyDayGame& game);
    void readAhead() const override;

protected:
    void load() override;
    void unload() override;
    void onDragOverTarget(int x, int y) override;

private:
    double _bubbleTime = 0;
};

}  // namespace units::unit7::mydaygame::scenes
