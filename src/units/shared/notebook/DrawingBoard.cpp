/*
 * Lets a child draw on a sheet with pencil and eraser, and keeps each stamp in `_drawing` so that
 * the page can be laid again later. Touches on an invisible area above the canvas become stamps,
 * buttons change the tool or speak the help line, and the host hears when the board is busy or
 * idle. `build` must run first, as the other methods use the canvas it makes. `open` and live
 * drawing share one canvas brush, so it is set again before it is relied on.
 */
#include "units/shared/notebook/DrawingBoard.h"

#include "render/Mesh.h"
#include "units/shared/UnitScene.h"
#include "units/shared/notebook/SensePage.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioType.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/GpuDisplayObjectNode.h"

namespace units::shared::notebook {

namespace {

using velbric::assets::AudioEvent;
using velbric::assets::AudioType;

/// The tools as the canvas's brush takes them: the pencil paints a thin black line, the eraser
/// takes paint away under the whole brush.
struct ToolBrush {
    std::uint32_t colour;
    float scale;
    StampCanvas::Blend blend;
};
constexpr ToolBrush kPencil{
    .colour = 0x000000, .scale = DrawingBoard::kPencilScale, .blend = StampCanvas::Blend::Paint};
constexpr ToolBrush kEraser{.colour = 0xFFFFFF, .scale = 1, .blend = StampCanvas::Blend::Erase};

}  // namespace

void DrawingBoard::build()
{
    _canvas = base::make<StampCanvas>(kWidth, kHeight, true);
    _parts.sheet->addNode(_canvas);
    // Above the painting: the sheet's touches, unseen. Everything the finger does from a touch
    // that began here comes to the board, also beyond the sheet's edge.
    auto area = base::make<velbric::ui::GpuDisplayObjectNode>(
        base::make<render::Quad>(static_cast<float>(kWidth), static_cast<float>(kHeight), 0x00FF00));
    area->setAlpha(0);
    area->setTouchListener(this);
    _parts.sheet->addNode(area);
    _touchArea = area;

    // `choose` multiplies these stored scales and not the current ones, so choosing the same tool
    // twice does not make it grow further. They must be read before the first `choose` below.
    _pencilRest = _parts.pencil->scaleX();
    _eraserRest = _parts.eraser->scaleX();
    _parts.pencil->setActionListener(this);
    _parts.eraser->setActionListener(this);
    if (_parts.help) {
        _parts.help->setVisible(false);
        _parts.help->setActionListener(this);
    }
    choose(Tool::Pencil);
}

// The raw `_host` pointer may be used only while its owner lives, so each call to the host goes
// through here and tests for null.
DrawingBoardHost* DrawingBoard::host() const
{
    return _hostOwner.alive() ? _host : nullptr;
}

void DrawingBoard::open(const SensePage* page)
{
    clear();
    _used = false;
    if (page != nullptr) {
        // The strokes are laid again as they were drawn; the tool of the visit stays chosen.
        for (const PageStamp& stamp : page->draw()) {
            // Ending the stroke before it starts anew keeps separate lines apart. With the flags
            // true, false, false, true, the fourth stamp begins a second line and does not
            // continue the first.
            if (stamp.strokeStart) {
                _canvas->endStroke();
            }
            _canvas->setBrush(stamp.colour, stamp.scale,
                              stamp.erase ? StampCanvas::Blend::Erase : StampCanvas::Blend::Paint);
            _canvas->stampTo({stamp.x, stamp.y});
        }
        _canvas->endStroke();
        // The old stamps are taken over, so new strokes follow them and the list still describes
        // the whole sheet.
        _drawing = page->draw();
    }
    // Asked of the canvas and not of the list, because the list may also hold stamps that erase.
    _drawn = _canvas->covered();
    // The replay leaves the last stamp's brush on the canvas; this puts the chosen tool's back.
    brush();
}

// Empties canvas and list together, so that they keep describing the same picture. The tool and
// `_used` are left alone; `open` resets `_used` itself.
void DrawingBoard::clear()
{
    _canvas->clear();
    _drawing.clear();
    _drawn = false;
}

void DrawingBoard::choose(Tool tool)
{
    _tool = tool;
    _parts.pencil->setScale(_pencilRest * (tool == Tool::Pencil ? kChosenScale : 1));
    _parts.eraser->setScale(_eraserRest * (tool == Tool::Eraser ? kChosenScale : 1));
    brush();
}

void DrawingBoard::brush()
{
    const ToolBrush& b = _tool == Tool::Pencil ? kPencil : kEraser;
    _canvas->setBrush(b.colour, b.scale, b.blend);
}

void DrawingBoard::showHelp(bool on)
{
    if (_parts.help) {
        _parts.help->setVisible(on);
    }
}

// Paints first, then records the stamp with the brush values it was painted with, so a replay does
// not depend on the tool chosen by then. Once the list holds `kMaxStamps`, further stamps still
// show on the canvas but are not recorded.
void DrawingBoard::stampTo(velbric::display::Point at, bool strokeStart)
{
    brush();
    _canvas->stampTo(at);
    if (_drawing.size() < NotebookPageFile::kMaxStamps) {
        const ToolBrush& b = _tool == Tool::Pencil ? kPencil : kEraser;
        _drawing.push_back({.x = at.x,
                            .y = at.y,
                            .colour = b.colour,
                            .scale = b.scale,
                            .erase = b.blend == StampCanvas::Blend::Erase,
                            .strokeStart = strokeStart});
    }
}

void DrawingBoard::stopLoop()
{
    if (_parts.pencilLoop && _parts.pencilLoop->playing()) {
        _parts.pencilLoop->stop();
    }
}

void DrawingBoard::onTouchEvent(velbric::core::TouchEvent& event)
{
    // Compared by node, so that only touches on the sheet's own area can draw.
    if (event.node() != _touchArea.get()) {
        return;
    }
    const velbric::core::Touch& touch = event.touch();
    bool strokeStart = false;
    if (touch.isBegan()) {
        _stroking = true;
        strokeStart = true;
        _used = true;
        if (_parts.pencilLoop) {
            _parts.pencilLoop->play();
        }
        if (DrawingBoardHost* h = host()) {
            h->boardBusy();
        }
    } else if (touch.isMoved()) {
        // Starts the sound again if it has run out or was stopped while the finger is still
        // drawing.
        if (_stroking && _parts.pencilLoop && !_parts.pencilLoop->playing()) {
            _parts.pencilLoop->play();
        }
    }
    // Covers the first touch, the moves and the lifting alike, since `_stroking` is cleared only
    // further down. A simple tap therefore leaves a mark too.
    if (_stroking) {
        stampTo(touch.getLocation(*_touchArea), strokeStart);
    }
    if (touch.isEnded()) {
        _canvas->endStroke();
        // Only a stroke that began here reports idle, which pairs it with the `boardBusy` of its
        // first touch.
        if (_stroking) {
            _stroking = false;
            stopLoop();
            if (DrawingBoardHost* h = host()) {
                h->boardIdle();
            }
        }
    }
    if (!_stroking) {
        stopLoop();
    }
}

void DrawingBoard::onActionEvent(const velbric::ui::ActionEvent& event)
{
    velbric::ui::Button* button = event.button();
    if (button == nullptr) {
        return;
    }
    DrawingBoardHost* h = host();
    if (h != nullptr) {
        h->boardBusy();
    }
    // A change of tool is over at once, so idle follows directly. The spoken help keeps the host
    // busy until `onAudioEvent` reports its end.
    if (button == _parts.pencil.get() || button == _parts.eraser.get()) {
        choose(button == _parts.pencil.get() ? Tool::Pencil : Tool::Eraser);
        if (h != nullptr) {
            h->boardIdle();
        }
    } else if (button == _parts.help.get() && _parts.helpLine) {
        if (h != nullptr) {
            h->boardHelpStarted();
        }
        _helpPlaying = true;
        shared::stopMedia(shared::media::kVoices);
        _parts.helpLine->setListener(this);
        _parts.helpLine->play();
    }
}

void DrawingBoard::onAudioEvent(const AudioEvent& event)
{
    // Every event of the help line other than `PLAY` counts as its end, so a line cut short frees
    // the host just as a finished one does.
    if (event.audio() != _parts.helpLine.get() || event.type() == AudioEvent::PLAY) {
        return;
    }
    // The listener goes first, so a later event of the same line cannot report the end a second
    // time.
    _parts.helpLine->setListener(nullptr);
    _helpPlaying = false;
    if (DrawingBoardHost* h = host()) {
        h->boardHelpEnded();
        h->boardIdle();
    }
}

// The sounds are dealt with before `_parts` is emptied, because they are reached through it. The
// help line must forget this board, or it could call a disposed listener if it lives on elsewhere.
void DrawingBoard::onDispose()
{
    stopLoop();
    if (_parts.helpLine) {
        _parts.helpLine->setListener(nullptr);
    }
    _canvas = nullptr;
    _touchArea = nullptr;
    _parts = {};
    _drawing.clear();
    base::Object::onDispose();
}

}  // namespace units::shared::notebook
