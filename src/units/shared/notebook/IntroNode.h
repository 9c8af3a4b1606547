#pragma once

#include "base/Ref.h"
#include "units/shared/notebook/NotebookIntro.h"

namespace units::shared::notebook {

/// A notebook's introduction node on its generated layout `Layout` (the layout `intro`, with its
/// three pictures): it plays itself through a `NotebookIntro` made once it stands on its notebook.
/// Each notebook's `Intro` derives from it and says how it is played. Owned by the notebook scene.
template <class Layout>
class IntroNode : public Layout {
public:
    /// Runs the first step.
    void iniciaAnimacion() { player().start(); }
    /// The notebook's skip button.
    void paraAnimacion() { player().skip(); }
    /// The next step to run, 0 to 3; 4 once the last one has run.
    [[nodiscard]] unsigned pasosIntro() const { return _player ? _player->step() : 0; }
    /// The notebook it plays on, once on stage.
    [[nodiscard]] IntroHost* journal() const { return _player ? dynamic_cast<IntroHost*>(this->parent()) : nullptr; }

protected:
    /// The player of this introduction on its notebook, the node's parent.
    [[nodiscard]] virtual base::Ref<NotebookIntro> play() = 0;

    void onAddedToStage() override
    {
        Layout::onAddedToStage();
        player();
    }
    void onDispose() override
    {
        if (_player) {
            _player->dispose();
            _player = nullptr;
        }
        Layout::onDispose();
    }

private:
    NotebookIntro& player()
    {
        if (!_player) {
            _player = play();
        }
        return *_player;
    }

    base::Ref<NotebookIntro> _player;
};

}  // namespace units::shared::notebook
