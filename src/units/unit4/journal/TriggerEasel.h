#pragma once

#include <cstdint>
#include <vector>

#include "base/Ref.h"
#include "units/shared/storymaker/Drawing.h"
#include "units/shared/storymaker/StoryFile.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/display/Geometry.h"

namespace units::unit4::journal {

/// The page editor's easel: the child's drawing laid over the snapshot, drawn with the pencil and
/// taken away with the eraser, which clears the paint and leaves the snapshot beneath. The
/// drawing is kept in page units (1024 x 768) and shown at half size, so it covers the 512 x 384
/// snapshot exactly. Its place comes from the editor's layout; owned by that layout.
class TriggerEasel : public velbric::core::NodeGroup {
    VELBRIC_NODE(TriggerEasel, "units.unit4.journal::TriggerEasel")
public:
    enum class Tool : std::uint8_t { None, Pencil, Eraser };
    /// The easel's size in units, as it shows.
    static constexpr float kWidth = 512;
    static constexpr float kHeight = 384;
    static constexpr float kScale = kWidth / shared::storymaker::Drawing::kPageWidth;
    /// The pencil's colour.
    static constexpr auto kPencil = shared::storymaker::Paint::Blue;

    TriggerEasel();

    [[nodiscard]] Tool tool() const noexcept { return _tool; }
    void setTool(Tool tool);
    /// Whether `local` (easel units) lies on the easel.
    [[nodiscard]] static bool contains(velbric::display::Point local);
    /// The finger at `local` (easel units): a stroke begins there, or goes on from the last point.
    /// Nothing without a tool.
    void drawTo(velbric::display::Point local);
    /// The finger has lifted.
    void endStroke();

    /// The drawing as the page keeps it, and back.
    [[nodiscard]] std::vector<shared::storymaker::StrokeRecord> strokes() const;
    void setStrokes(const std::vector<shared::storymaker::StrokeRecord>& strokes);
    [[nodiscard]] shared::storymaker::Drawing& drawing() const { return *_drawing; }
    /// The strokes a page keeps, as a drawing draws them; paints of a later program are left out.
    [[nodiscard]] static std::vector<shared::storymaker::Stroke> strokesOf(
        const std::vector<shared::storymaker::StrokeRecord>& records);

protected:
    void duplicateProperties(velbric::core::Node& copy) const override;

private:
    void ensureDrawing();

    Tool _tool = Tool::None;
    base::Ref<shared::storymaker::Drawing> _drawing;
    bool _down = false;
    velbric::display::Point _last;
};

}  // namespace units::unit4::journal
