#pragma once

#include <optional>
#include <type_traits>
#include <utility>

#include "base/Ref.h"
#include "units/shared/quiz/Quiz.h"

namespace units::shared::quiz {

/// The scene of a unit's picture-grid quiz: a scene of the unit (its root class `Root` gives it
/// the unit's common kit) that reads the quiz's scene file (`Data`, the unit's generated
/// bindings) when it is made, owns it and the quiz, and forwards its frame steps, activation and
/// stage entry to the quiz. The quiz's home button leaves for the unit's menu once the quiz has
/// cleared its stage. A unit's `Game` derives from it, names its class and hands in its row.
/// Owned by the game while current.
template <class Root, class Data>
class QuizScene : public Root {
public:
    [[nodiscard]] Quiz& quiz() const { return *_quiz; }
    [[nodiscard]] Data& data() const { return *_data; }

    void update(double seconds) override { _quiz->update(seconds); }
    void onActivated() override { _quiz->onActivated(); }
    void onDeactivated() override { _quiz->onDeactivated(); }

protected:
    explicit QuizScene(const QuizUnit& unit) : QuizScene(readData(), unit) {}

    void onAddedToStage() override
    {
        Root::onAddedToStage();  // In from white.
        this->commonData().loadResources(true, false, false, true);
        _quiz->onAddedToStage();
    }

    void onDispose() override
    {
        if (_quiz) {
            _quiz->dispose();
        }
        Root::onDispose();  // The scene file, then the common kit.
    }

private:
    QuizScene(base::Ref<Data> data, const QuizUnit& unit) : Root(data), _data(std::move(data))
    {
        using Common = std::remove_reference_t<decltype(this->commonData())>;
        _quiz = base::make<Quiz>(*this, *_data, this->commonData(), unit, QuizTags::of<Data, Common>());
        _quiz->onHome = [this] { this->leaveToMenu(); };
        this->setLeavingStops(0);  // The quiz has stopped and cleared everything by then.
    }

    /// The bindings, made without reading and then read at once.
    static base::Ref<Data> readData()
    {
        auto data = base::make<Data>(std::nullopt, false);
        data->load();
        return data;
    }

    base::Ref<Data> _data;
    base::Ref<Quiz> _quiz;
};

}  // namespace units::shared::quiz
