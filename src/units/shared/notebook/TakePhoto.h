#pragma once

#include <memory>

#include "base/Ref.h"
#include "units/shared/CameraCountdown.h"
#include "units/shared/game/LineEnds.h"
#include "units/shared/notebook/SectionHost.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/ActionListener.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/ImageNode.h"

namespace velbric::ui {
class AnimationNode;
}

namespace units::shared::notebook {

class Sense;

/// The photo section of a notebook's topic page: a frame with the topic's photo (or the friendly
/// picture of a page without one) and the camera button. A press says "get ready", shows the
/// camera's live picture in the frame, counts 3-2-1 and takes the still, which the page keeps.
/// Without a camera the still is the friendly blank one, so the section still works. While the
/// notebook's help display is on, a press says what the camera does. Made by the scene file
/// reader (its children `camera` with `container_camera`, and `btn_camera`); owned by the book.
class TakePhoto : public velbric::core::NodeGroup, public velbric::ui::ActionListener {
    VELBRIC_NODE(TakePhoto, "units.shared.notebook::TakePhoto")
public:
    /// The lines and pictures of a shot, from the notebook's scene file.
    struct Setup {
        game::LineEnds::AudioRef getReady;
        game::LineEnds::AudioRef countdown;
        game::LineEnds::AudioRef shutter;
        game::LineEnds::AudioRef help;
        /// The 3-2-1, shown over the frame.
        base::Ref<velbric::ui::AnimationNode> numbers;
        /// The picture in the frame, units, centred on the container's origin.
        float width = 280;
        float height = 210;
    };

    /// Binds the children and the notebook; once, at book build.
    void setup(SectionHost& host, Setup setup);
    /// The topic whose page the section shows; none releases the page's photo from the frame and
    /// ends a shot under way.
    void setSense(Sense* sense);
    /// Shows the topic's photo, or the empty frame, at once.
    void iniciaSeccion();

    /// The page has a photo.
    [[nodiscard]] bool getComplete() const;
    /// A photo was taken since the page opened.
    [[nodiscard]] bool used() const noexcept { return _used; }
    /// A shot is under way (from "get ready" to the still).
    [[nodiscard]] bool busy() const noexcept { return _busy; }
    /// Its help line is playing.
    [[nodiscard]] bool getReproduceHelp() const noexcept { return _helpPlaying; }
    [[nodiscard]] velbric::ui::Button* camera() const noexcept { return _button.get(); }
    /// Ends a shot under way without a photo.
    void cancel();

    void onActionEvent(const velbric::ui::ActionEvent& event) override;

protected:
    void onDispose() override;

private:
    void press();
    void countDown();
    void showPhoto();
    void setBusy(bool busy);

    SectionHost* _host = nullptr;
    Setup _setup;
    Sense* _sense = nullptr;
    bool _used = false;
    bool _busy = false;
    bool _helpPlaying = false;
    base::Ref<velbric::core::NodeGroup> _container;
    base::Ref<velbric::core::Node> _empty;
    base::Ref<velbric::ui::Button> _button;
    base::Ref<velbric::ui::ImageNode> _photo;
    base::Ref<game::LineEnds> _lines;
    std::unique_ptr<CameraCountdown> _camera;
};

}  // namespace units::shared::notebook
