#pragma once

#include "base/Ref.h"
#include "units/unit3/KidoraScene.h"
#include "units/unit3/song/SongData.h"
#include "velbric/ui/ActionListener.h"

namespace units::unit3::song {

/// The base of the scenes that the song's hub opens: each plays the song one way, under the back
/// button, and goes back to a new hub once, by back (the Back key clicks it) or when its media end.
/// An end that comes while the scene still fades in ends the media at once and leaves when the
/// fade is over, since a scene cannot leave during its arrival. Each owns its own bindings.
class SongScene : public KidoraScene, public velbric::ui::ActionListener {
public:
    explicit SongScene(bool nativeRender = false);

    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    /// From the first `exit` on.
    [[nodiscard]] bool exited() const { return _exited; }

protected:
    [[nodiscard]] SongData& data() const { return *_data; }
    /// Ends the scene's media and goes back to a new hub; only the first call counts.
    void exit();
    /// What the scene ends of its media at `exit`.
    virtual void endMedia() {}
    /// The unit's corner button back, over everything there now, with the scene as its listener.
    void addBack();
    void onFadedIn() override;

private:
    base::Ref<SongData> _data;
    bool _exited = false;
    bool _leaveWhenIn = false;
};

}  // namespace units::unit3::song
