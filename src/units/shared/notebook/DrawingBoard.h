#pragma once

#include <concepts>
#include <cstdint>
#include <utility>
#include <vector>

#include "base/Ref.h"
#include "units/shared/StampCanvas.h"
#include "units/shared/notebook/NotebookPageFile.h"
#include "velbric/assets/AudioListener.h"
#include "velbric/core/TouchListener.h"
#include "velbric/ui/ActionEvent.h"

namespace velbric::assets {
class Audio;
}
namespace velbric::core {
class NodeGroup;
}
namespace velbric::ui {
class Button;
}

namespace units::shared::notebook {

class SensePage;

/// What a drawing board tells its notebook, so that the notebook's prompts keep out of the child's way.
class DrawingBoardHost {
public:
    /// A finger has come down on the board or a tool was chosen: the notebook's tutorial and
    /// prompts stop and its page waits again from the start.
    virtual void boardBusy() = 0;
    /// The child has let go of the board or of a tool: the page's prompts may come again.
    virtual void boardIdle() = 0;
    /// The board's help line starts: the page takes no touches until it ends.
    virtual void boardHelpStarted() = 0;
    /// The board's help line has stopped or finished: help mode ends.
    virtual void boardHelpEnded() = 0;

protected:
    DrawingBoardHost() = default;
    DrawingBoardHost(const DrawingBoardHost&) = default;
    DrawingBoardHost& operator=(const DrawingBoardHost&) = default;
    ~DrawingBoardHost() = default;
};

/// The drawing board of a notebook's topic page: a sheet of 351 x 371 units on which the child
/// draws with a black pencil or rubs out with an eraser. When a page opens it shows the topic's
/// stored drawing and tells whether there is one; when the page is stored it hands the drawing over.
/// It also tells whether the child touched the board since the page opened, and, where the page
/// has one, says its help line from a help button shown in the notebook's help mode.
///
/// The board lies on the page's `pizarra` group: the painting over the paper there, and above it a
/// touch area that sees every touch of the sheet. The drawing is kept as the finger's points, each
/// with the tool it was drawn with, and shown again by laying the same strokes. The chosen tool
/// stands a fifth larger than the other; every visit starts with the pencil. Made by the page
/// section that holds the board, which owns it.
class DrawingBoard : public base::Object,
                     public velbric::core::TouchListener,
                     public velbric::ui::ActionListener,
                     public velbric::assets::AudioListener {
public:
    static constexpr int kWidth = 351;
    static constexpr int kHeight = 371;
    /// The pencil's line: its part of the brush's width.
    static constexpr float kPencilScale = 0.35f;
    /// How much larger the chosen tool stands.
    static constexpr float kChosenScale = 1.2f;

    enum class Tool : std::uint8_t { Pencil, Eraser };

    /// The board's parts, bound from its page's layout.
    struct Parts {
        base::Ref<velbric::core::NodeGroup> sheet;
        base::Ref<velbric::ui::Button> pencil;
        base::Ref<velbric::ui::Button> eraser;
        /// Shown in help mode; none where the page has no help of its own.
        base::Ref<velbric::ui::Button> help;
        /// Plays while the finger moves on the board.
        base::Ref<velbric::assets::Audio> pencilLoop;
        /// Said by the help button.
        base::Ref<velbric::assets::Audio> helpLine;
    };

    /// Lays the board on `parts.sheet`, with `host` told of the child's doings (held weakly).
    template <class H>
    requires std::derived_from<H, base::Object> && std::derived_from<H, DrawingBoardHost> DrawingBoard(Parts parts,
                                                                                                       H* host)
        : _parts(std::move(parts)), _hostOwner(static_cast<const base::Object*>(host)), _host(host)
    {
        build();
    }

    /// Shows `page`'s drawing, or an empty sheet without a page. The page counts as untouched
    /// from here on.
    void open(const SensePage* page);
    /// The drawing as it stands, for the page to store.
    [[nodiscard]] const std::vector<PageStamp>& drawing() const noexcept { return _drawing; }
    /// Clears the sheet.
    void clear();

    /// The page had a drawing when it opened: some of it still showed (a drawing rubbed out
    /// completely is none). Drawing does not change it.
    [[nodiscard]] bool drawn() const noexcept { return _drawn; }
    /// The child has touched the sheet since the page opened.
    [[nodiscard]] bool used() const noexcept { return _used; }
    /// The board's help line is playing.
    [[nodiscard]] bool helpPlaying() const noexcept { return _helpPlaying; }
    [[nodiscard]] Tool tool() const noexcept { return _tool; }
    void choose(Tool tool);
    /// Shows or hides the help button.
    void showHelp(bool on);

    [[nodiscard]] StampCanvas& canvas() const { return *_canvas; }

    void onTouchEvent(velbric::core::TouchEvent& event) override;
    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onAudioEvent(const velbric::assets::AudioEvent& event) override;

protected:
    void onDispose() override;

private:
    void build();
    [[nodiscard]] DrawingBoardHost* host() const;
    void brush();
    void stampTo(velbric::display::Point at, bool strokeStart);
    void stopLoop();

    Parts _parts;
    base::Weak<const base::Object> _hostOwner;
    DrawingBoardHost* _host;
    base::Ref<StampCanvas> _canvas;
    base::Ref<velbric::core::Node> _touchArea;
    std::vector<PageStamp> _drawing;
    Tool _tool = Tool::Pencil;
    float _pencilRest = 1;
    float _eraserRest = 1;
    /// A finger is on the sheet.
    bool _stroking = false;
    bool _drawn = false;
    bool _used = false;
    bool _helpPlaying = false;
};

}  // namespace units::shared::notebook
