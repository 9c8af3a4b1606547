#pragma once

#include <cstdint>
#include <vector>

#include "base/Object.h"
#include "base/Ref.h"
#include "units/shared/StampCanvas.h"
#include "velbric/assets/AudioListener.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/TouchListener.h"
#include "velbric/ui/ActionListener.h"

namespace velbric::ui {
class Button;
}

namespace units::unit3::whacamole {

class Whacamole;

/// The last part of a round: the pots that the mixing part filled stand at the top as the
/// palette, a line drawing lies over the pad, and the child colours it with a small or a big
/// pencil and can erase. The tick button keeps the picture (1024 x 768, in the photo library where
/// there is one) and ends the round. Made by the container for each round.
class FreeDrawGame : public base::Object,
                     public velbric::core::TouchListener,
                     public velbric::ui::ActionListener,
                     public velbric::assets::AudioListener {
public:
    static constexpr int kCanvasWidth = 832, kCanvasHeight = 665;
    static constexpr float kCanvasX = 105, kCanvasY = 92;
    static constexpr float kSmall = 0.5F, kBig = 1, kEraser = 0.75F;

    explicit FreeDrawGame(Whacamole& container);
    ~FreeDrawGame() override;

    void init();
    void useHelp();

    void onTouchEvent(velbric::core::TouchEvent& event) override;
    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onAudioEvent(const velbric::assets::AudioEvent& event) override;

    /// The numbers (1 to 10) of the line drawings a round may draw from; a number listed twice
    /// weighs twice. Round 4's follow the colours of its pots.
    [[nodiscard]] static std::vector<int> pictureCandidates(int round, const std::vector<std::uint32_t>& potColours);

    // What the part stands at, for its tests.
    [[nodiscard]] std::uint32_t color() const { return _color; }
    [[nodiscard]] int picture() const { return _picture; }
    [[nodiscard]] bool screenBlocked() const { return _screenBlocked; }
    [[nodiscard]] shared::StampCanvas& canvas() const { return *_canvas; }
    [[nodiscard]] velbric::core::NodeGroup& pot(int index) const;
    [[nodiscard]] int potCount() const;

private:
    void createPaintButtons();
    void createDrawArea();
    void selectPot(velbric::core::NodeGroup& pot);
    void chooseTool(const std::string& tag);
    void putButtonsInside(double seconds);
    void slideOut(const std::string& tool, double seconds, bool elastic);
    void submit();
    void saveSnapshot();
    [[nodiscard]] velbric::core::NodeGroup& shelf() const;

    Whacamole& _c;
    base::Ref<shared::StampCanvas> _canvas;
    base::Ref<velbric::core::Node> _pad;
    std::uint32_t _color = 0xFFFFFF;
    shared::StampCanvas::Blend _blend = shared::StampCanvas::Blend::Paint;
    float _scale = kSmall;
    std::string _tool = "pencilsmall";
    int _picture = 0;
    bool _screenBlocked = false;
};

}  // namespace units::unit3::whacamole
