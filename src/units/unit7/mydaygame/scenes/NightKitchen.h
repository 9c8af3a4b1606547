#pragma once

#include "units/unit7/mydaygame/MyDayScene.h"

namespace units::unit7::mydaygame::scenes {

/// The kitchen at night, level 1: the plates from the cupboard, salad served onto both of them
/// (the first served plate takes no second serving), ten spots talk with the oven by turns, and
/// the two plates and the bowl must all reach the sink to end the dinner.
class NightKitchen : public MyDayScene {
    VELBRIC_NODE(NightKitchen, "units.unit7.mydaygame.scenes::NightKitchen")
public:
    NightKitchen() = default;
    explicit NightKitchen(MyDayGame& game);

    /// The served plates over the film while the salad is served, or none.
    [[nodiscard]] velbric::core::NodeGroup* ensaladas() const { return _ensaladas.get(); }
    /// The dishes still on the table once the first has gone to the sink, or none.
    [[nodiscard]] velbric::core::NodeGroup* platos() const { return _platos.get(); }

protected:
    void load() override;
    void setState(State state) override;
    bool onDragTarget(velbric::core::Node& node, int targetIndex) override;
    void onSectionStarted(const std::string& section) override;
    void onSectionEnd(const std::string& section) override;

private:
    /// A group of pictures at their places, each hidden or shown, inserted just above the film so
    /// that it shows (under the film it would never be seen).
    base::Ref<velbric::core::NodeGroup> overFilm(const std::vector<data::AnimationRef>& pictures, bool shown);

    base::Ref<velbric::core::NodeGroup> _ensaladas;
    base::Ref<velbric::core::NodeGroup> _platos;
};

}  // namespace units::unit7::mydaygame::scenes
