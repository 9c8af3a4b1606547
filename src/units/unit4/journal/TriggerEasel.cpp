/*
 * Turns finger positions on the easel into strokes of a drawing and converts that drawing to and
 * from the records a page keeps. The drawing is made when first needed, by a stroke or by
 * setStrokes(). drawTo() links each point to the last one until endStroke() breaks the line, so a
 * caller must end a stroke before starting one elsewhere.
 */
#include "units/unit4/journal/TriggerEasel.h"

namespace units::unit4::journal {

using shared::storymaker::Drawing;
using shared::storymaker::Paint;
using shared::storymaker::Stroke;
using shared::storymaker::StrokeRecord;

TriggerEasel::TriggerEasel() = default;

void TriggerEasel::ensureDrawing()
{
    if (_drawing) {
        return;
    }
    _drawing = base::make<Drawing>(Drawing::Mode::Live);
    _drawing->setScale(kScale);
    _drawing->setTouchable(false);
    addNode(_drawing);
}

void TriggerEasel::duplicateProperties(velbric::core::Node& copy) const
{
    NodeGroup::duplicateProperties(copy);
    // A copy draws on a drawing of its own, made when it is first drawn on or given strokes.
    auto& easel = static_cast<TriggerEasel&>(copy);
    easel._drawing = nullptr;
}

void TriggerEasel::setTool(Tool tool)
{
    // Without this the next point would be joined to the old tool's last one, in the new paint.
    endStroke();
    _tool = tool;
}

bool TriggerEasel::contains(velbric::display::Point local)
{
    // All four edges count as inside, so (512, 384) is still on the easel.
    return local.x >= 0 && local.y >= 0 && local.x <= kWidth && local.y <= kHeight;
}

void TriggerEasel::drawTo(velbric::display::Point local)
{
    if (_tool == Tool::None) {
        return;
    }
    ensureDrawing();
    // Easel units become page units: with a scale of 0.5 the point (256, 192) is kept as (512,
    // 384).
    const velbric::display::Point at{local.x / kScale, local.y / kScale};
    const Paint paint = _tool == Tool::Eraser ? Paint::Eraser : kPencil;
    // A touch that only comes down leaves a dot: a piece from the point to itself.
    _drawing->segment(_down ? _last : at, at, paint);
    _last = at;
    _down = true;
}

void TriggerEasel::endStroke()
{
    _down = false;
    if (_drawing) {
        _drawing->endStroke();
    }
}

std::vector<StrokeRecord> TriggerEasel::strokes() const
{
    std::vector<StrokeRecord> out;
    if (!_drawing) {
        return out;
    }
    out.reserve(_drawing->strokes().size());
    for (const Stroke& s : _drawing->strokes()) {
        out.push_back({.paint = static_cast<std::uint8_t>(s.paint), .width = s.width, .points = s.points});
    }
    return out;
}

void TriggerEasel::setStrokes(const std::vector<StrokeRecord>& strokes)
{
    // Made even for an empty list, so that drawing() has something to return afterwards.
    ensureDrawing();
    _drawing->setStrokes(strokesOf(strokes));
}

std::vector<Stroke> TriggerEasel::strokesOf(const std::vector<StrokeRecord>& records)
{
    std::vector<Stroke> out;
    out.reserve(records.size());
    for (const StrokeRecord& s : records) {
        // Checked before the cast below, so an unknown number never becomes a Paint. The whole
        // stroke is skipped and the others keep their order.
        if (s.paint > static_cast<std::uint8_t>(Paint::Eraser)) {
            continue;  // A paint of a later program.
        }
        out.push_back({.paint = static_cast<Paint>(s.paint), .width = s.width, .points = s.points});
    }
    return out;
}

}  // namespace units::unit4::journal
