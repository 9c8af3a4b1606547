#pragma once

#include <array>
#include <string_view>

#include "base/Ref.h"
#include "units/shared/storymaker/Drawing.h"
#include "units/shared/storymaker/dock/Tab.h"

namespace units::shared::storymaker::dock {

/// The drawing tab: eight pencils and the eraser. A touch on one chooses it: the chosen one
/// stands a little raised in an orange glow, and a pencil says its colour's name with the pencil's click.
/// The editor reads the choice at every piece of a stroke. Black is chosen at the start. The
/// scene file makes it in the dock; the dock owns it.
class DrawTab : public Tab {
    VELBRIC_NODE(DrawTab, "units.shared.storymaker.dock::DrawTab")
public:
    /// The choices' tags in the order of `Paint`.
    static constexpr std::array<std::string_view, 9> kTags{"tab_draw_black", "tab_draw_blue",   "tab_draw_brown",
                                                           "tab_draw_green", "tab_draw_orange", "tab_draw_purple",
                                                           "tab_draw_red",   "tab_draw_yellow", "tab_draw_eraser"};
    /// The colours' names as the bindings' ids end: "mvo_sm_color_<name>" or "mvo_color_<name>".
    static constexpr std::array<std::string_view, 8> kColourNames{"black",  "blue",   "brown", "green",
                                                                  "orange", "purple", "red",   "yellow"};
    /// How far the chosen pencil stands raised, design units (the tab buttons lie just above),
    /// and the glow round it.
    static constexpr float kRaise = 8;
    static constexpr std::uint32_t kGlowColour = 0xFF8D13;
    static constexpr double kGlowBlur = 10;

    DrawTab() = default;

    void setData(Editor& editor, data::StoryMakerExtendedData& data) override;
    /// The chosen pencil or the eraser, as `Story::draw` takes it.
    [[nodiscard]] Paint getColor() const { return _paint; }
    /// Chooses a pencil or the eraser; `speak` says the colour's name and plays the click.
    void choose(Paint paint, bool speak);

    void onTouchEvent(velbric::core::TouchEvent& event) override;

private:
    std::array<base::Ref<velbric::core::Node>, 9> _choices;
    std::array<float, 9> _restY{};
    Paint _paint = Paint::Black;
};

}  // namespace units::shared::storymaker::dock
