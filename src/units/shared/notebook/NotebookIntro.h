#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Error.h"
#include "base/Ref.h"
#include "units/shared/game/Delays.h"
#include "velbric/assets/AudioListener.h"
#include "velbric/core/Scene.h"

namespace velbric::assets {
class Audio;
}
namespace units::shared::notebook {

/// What a notebook's introduction asks of its notebook.
class IntroHost {
public:
    /// Builds the book and fades it in after `delay` whole seconds. Asked for once.
    virtual void endIntro(int delay) = 0;
    /// The notebook's waits, on which the introduction's lines wait for their start.
    virtual game::Delays& delays() = 0;

protected:
    IntroHost() = default;
    IntroHost(const IntroHost&) = default;
    IntroHost& operator=(const IntroHost&) = default;
    ~IntroHost() = default;
};

/// The short introduction of a notebook's first visit in a run: three pictures cross-fade while
/// Mippo asks what the notebook is, it answers, says what it is about and shows a page; then the
/// introduction hands over to the notebook, which fades its book in. Each step waits for the line
/// of the one before to end, stopped or finished alike.
///
/// A skip cuts the lines, freezes the introduction's own fades where they stand (only its own: what
/// the notebook has started, such as the book's fade-in, goes on), fades the whole introduction out
/// and asks for the book at once unless it has been asked for already. What differs between the
/// notebooks is its `Timing`. Owned by the introduction node it plays.
class NotebookIntro : public base::Object, public velbric::assets::AudioListener {
public:
    /// The pictures' cross-fades, seconds, and the handing over.
    static constexpr double kCrossFade = 1;
    static constexpr double kLastFadeDelay = 1;
    static constexpr double kLastFade = 2;
    static constexpr double kSkipFade = 2;
    /// Seconds from a step's start to its line: the notebook's answer, and the page's.
    static constexpr double kLineDelay = 1.2;

    struct Timing {
        /// Seconds from the second step's start to the line about what the notebook holds.
        double aboutDelay = 0;
        /// Seconds from the second step's start to Mippo's giggle; none for no giggle.
        std::optional<double> giggleDelay;
        /// The kinds of sound that a skip stops (`AudioType`).
        std::int32_t skipStops = 0;
    };
    struct Parts {
        /// The introduction as a whole, which a skip fades out (it owns this player).
        base::Weak<velbric::core::Node> whole;
        /// Its pictures, in the order shown.
        base::Ref<velbric::core::Node> first;
        base::Ref<velbric::core::Node> second;
        base::Ref<velbric::core::Node> third;
        base::Ref<velbric::assets::Audio> whatAreYou;
        base::Ref<velbric::assets::Audio> aNotebook;
        base::Ref<velbric::assets::Audio> about;
        base::Ref<velbric::assets::Audio> thisIsThePage;
        /// None where there is no giggle.
        base::Ref<velbric::assets::Audio> giggle;
    };

    /// Plays `parts` for `host`, held weakly through `hostOwner`, the object that it is.
    NotebookIntro(Parts parts, Timing timing, const base::Object* hostOwner, IntroHost* host)
        : _parts(std::move(parts)), _timing(timing), _hostOwner(hostOwner), _host(host)
    {
    }
    /// Plays the introduction node `intro` on its notebook `host`, the node's parent (a notebook
    /// scene that is an `IntroHost`), whose scene data `D` holds the lines. `giggle` is the
    /// notebook's giggle where it has one. Throws when the parent is no such notebook.
    template <class D, class Layout>
    static base::Ref<NotebookIntro> on(Layout& intro, Timing timing,
                                       base::Ref<velbric::assets::Audio> (D::*giggle)() const = nullptr);

    /// Runs the first step.
    void start();
    /// The notebook's skip button.
    void skip();
    /// The next step to run, 0 to 3; 4 once the last one has run.
    [[nodiscard]] unsigned step() const noexcept { return _step; }
    [[nodiscard]] bool skipped() const noexcept { return _skipped; }

    void onAudioEvent(const velbric::assets::AudioEvent& event) override;

protected:
    void onDispose() override;

private:
    void runStep();
    void listen(velbric::assets::Audio* line);
    void later(double seconds, const base::Ref<velbric::assets::Audio>& line);
    /// Cancels the lines still waiting for their start.
    void dropPending();
    void crossFade(velbric::core::Node& out, velbric::core::Node& in);
    void endTweens();
    void askForBook(int delay);

    Parts _parts;
    Timing _timing;
    base::Weak<const base::Object> _hostOwner;
    IntroHost* _host;
    unsigned _step = 0;
    bool _skipped = false;
    bool _bookAsked = false;
    /// The line whose end starts the next step.
    velbric::assets::Audio* _awaited = nullptr;
    /// Lines waiting for their start.
    std::vector<game::Delays::Id> _pending;
};

template <class D, class Layout>
base::Ref<NotebookIntro> NotebookIntro::on(Layout& intro, Timing timing,
                                           base::Ref<velbric::assets::Audio> (D::*giggle)() const)
{
    auto* parent = intro.parent();
    auto* host = dynamic_cast<IntroHost*>(parent);
    auto* scene = dynamic_cast<velbric::core::Scene*>(parent);
    const D* data = scene != nullptr ? dynamic_cast<const D*>(scene->template sceneData<base::Object>()) : nullptr;
    if (host == nullptr || data == nullptr) {
        throw base::Error("Intro.onAddedToStage()", "Not on a notebook", std::string(intro.className()));
    }
    return base::make<NotebookIntro>(Parts{.whole = base::Weak<velbric::core::Node>(&intro),
                                           .first = intro.pb_scenario04(),
                                           .second = intro.pb_scenario(),
                                           .third = intro.pb_scenario05(),
                                           .whatAreYou = data->audio_vo_nb1_mippowhatareyou(),
                                           .aNotebook = data->audio_mvo_nb1_anotebook(),
                                           .about = data->audio_vo_nb1_aboutsenses(),
                                           .thisIsThePage = data->audio_vo_nb1_thisisthepage(),
                                           .giggle = giggle != nullptr ? (data->*giggle)() : nullptr},
                                     timing, static_cast<const base::Object*>(scene), host);
}

}  // namespace units::shared::notebook
