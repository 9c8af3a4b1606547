#pragma once

#include <string>

#include "base/Ref.h"
#include "units/shared/RunMemory.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/IdleLadder.h"
#include "units/unit9/KidoraScene.h"
#include "units/unit9/activity/shapestickers/ShapeStickersData.h"
#include "units/unit9/activity/shapestickers/ShapeStickersDataLayouts.h"
#include "units/unit9/common/Kit.h"
#include "velbric/assets/AudioListener.h"
#include "velbric/assets/SequenceListener.h"
#include "velbric/ui/ActionListener.h"

namespace units::unit9::activity::shapestickers {

/// Which of the sticker screen's two tutorials the run has shown: the intro's hand at the dock,
/// and the invitation to choose again after the first covered solid.
struct StickerMemory {
    bool introTaught = false;
    bool endTaught = false;

    [[nodiscard]] static StickerMemory& get() { return shared::RunMemory::of(9).get<StickerMemory>(); }
};

/// Shape stickers: the child picks a kind of stickers from the dock's column, then drags flat
/// stickers from the tray onto the faces of a solid (cube, cone, cylinder or prism) until it is
/// covered; it shines while Mippo cheers, and the child may choose another kind and cover it
/// again. A wrong sticker brings a kind word, every second time with the hand pointing at the
/// right one. An idle child is prompted on two ladders (one while choosing, one while placing),
/// and a finished screen left alone goes back to the workshop. The controller of the screen: the
/// dock and the shape do the stickers and call back here for lines, prompts, tutorials, help and
/// Mippo. Made by the workshop with the shape's tag; the game owns it while it is current; it
/// owns its bindings.
class ShapeStickers : public unit9::KidoraScene,
                      public velbric::ui::ActionListener,
                      public velbric::assets::AudioListener,
                      public velbric::assets::SequenceListener {
    VELBRIC_NODE(ShapeStickers, "units.unit9.activity.shapestickers::ShapeStickers")
public:
    /// Seconds: the idle prompts' two waits; the music's volume.
    static constexpr double kIdleShort = 7;
    static constexpr double kIdleLong = 10;
    static constexpr double kMusicVolume = 0.3;
    /// The closing prompt of a finished screen left alone, and its return to the workshop.
    static constexpr double kFinishLine = 15;
    static constexpr double kFinishLeave = 30;

    /// The registry makes it with a cube.
    explicit ShapeStickers(std::string shape = "cube");

    void update(double elapsed) override;
    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onAudioEvent(const velbric::assets::AudioEvent& event) override;
    void onSequenceEvent(const velbric::assets::SequenceEvent& event) override;

    // What the dock and the shape call.
    void start();
    void checkSticker(const velbric::core::Node& sticker);
    void moveIcon(bool ok);
    void selectStickersForms(const std::string& select, int face);
    void changePosition();
    void hideSticker();
    void blockGame(bool value);
    void block(bool value);
    void theTimerStatus(bool value, int typeDoc);
    void stopScript();
    void stopTutorials();
    void speakMippo();
    void showComplete();
    void endFigure();
    void reset();
    void desactivatedHelp();

    [[nodiscard]] ShapeStickersData& data() const { return *_data; }
    [[nodiscard]] const std::string& shapeTag() const { return _shape; }
    [[nodiscard]] const base::Ref<Dock>& dock() const { return _dock; }
    [[nodiscard]] const base::Ref<Shape>& shape() const { return _shapeNode; }
    [[nodiscard]] const base::Ref<velbric::ui::SequenceNode>& mippo() const { return _mippo; }
    [[nodiscard]] const base::Ref<common::CommonLayout>& commonLayout() const { return _commonLayout; }
    [[nodiscard]] const base::Ref<common::Script>& script() const { return _script; }
    [[nodiscard]] shared::game::Delays& delays() { return _delays; }
    /// The idle timer: whether it runs, and the seconds left.
    [[nodiscard]] bool timerRunning() const { return _idle.running(); }
    [[nodiscard]] double timer() const { return _idle.left(); }
    /// 1: the next wrong sticker gets a not-it line; 2: the hand with a try-this line.
    [[nodiscard]] int error() const { return _error; }
    [[nodiscard]] int numIddle() const { return _numIddle; }
    [[nodiscard]] int numIddlePartTwo() const { return _numIddlePartTwo; }

protected:
    void onAddedToStage() override;
    void beforeLeaving() override;
    void onDispose() override;

private:
    void startActivity();
    void init();
    void iddle();
    void startIddle();
    void startIddlePartTwo();
    void endScriptError();
    void blinkBack(velbric::core::Node& node);
    void startIddleFinish();
    void leave();
    [[nodiscard]] bool helpTouchable() const;

    std::string _shape;
    base::Ref<ShapeStickersData> _data;
    base::Ref<shapestickersdata_layouts::layout_S_thegame> _layout;
    base::Ref<Dock> _dock;
    base::Ref<Shape> _shapeNode;
    base::Ref<velbric::ui::SequenceNode> _mippo;
    base::Ref<common::CommonLayout> _commonLayout;
    base::Ref<common::Script> _script;
    int _error = 1;
    int _numIddle = 0;
    int _numIddlePartTwo = 1;
    bool _prepared = false;
    bool _listeningToMippo = false;
    shared::game::Delays _delays{*this};
    shared::game::IdleLadder _idle;
};

}  // namespace units::unit9::activity::shapestickers
