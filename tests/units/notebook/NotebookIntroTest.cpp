// Both notebooks' introductions on their real content: the steps wait for their lines, the lines
// start at their times, the book is asked for once, and a skip freezes only the introduction's
// own fades, so that the book's fade-in that follows goes on to the end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "render/Bitmap.h"
#include "render/Mesh.h"
#include "support/ScratchFolder.h"
#include "tween/Ease.h"
#include "tween/Juggler.h"
#include "units/support/KitStage.h"
#include "units/unit6/journal/Intro.h"
#include "units/unit6/journal/JournalExtendedData.h"
#include "units/unit9/journal/Intro.h"
#include "units/unit9/journal/JournalExtendedData.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/Game.h"
#include "velbric/ui/GpuDisplayObjectNode.h"

namespace {

using units::shared::notebook::IntroHost;

/// A notebook as its introduction sees it: it steps its waits and fades a book in when asked, as
/// the notebooks do.
template <class Data>
class Notebook : public velbric::core::Scene, public IntroHost {
public:
    explicit Notebook(base::Ref<Data> data) : Scene(std::move(data)) {}

    units::shared::game::Delays& delays() override { return waits; }
    void update(double seconds) override { waits.advance(seconds); }

    void endIntro(int delay) override
    {
        asked.push_back({delay, velbric::core::Game::instance()->time()});
        book = base::make<velbric::ui::GpuDisplayObjectNode>(base::make<render::Quad>(1024, 768, 0x3366CC));
        book->setAlpha(0);
        addNode(book);
        tween::to(book, kBookFade, {.alpha = 1}).delay(delay).ease(tween::ease::backIn());
    }

    static constexpr double kBookFade = 0.9;
    struct Ask {
        int delay;
        double at;
    };
    std::vector<Ask> asked;
    base::Ref<velbric::core::Node> book;
    units::shared::game::Delays waits{*this};
};

struct SensesNotebook {
    using Data = units::unit6::journal::JournalExtendedData;
    using Intro = units::unit6::journal::Intro;
    static constexpr const char* kName = "senses";
    static constexpr double kAbout = 2.2;
    static base::Ref<velbric::assets::Audio> giggle(Data&) { return nullptr; }
};
struct ShapesNotebook {
    using Data = units::unit9::journal::JournalExtendedData;
    using Intro = units::unit9::journal::Intro;
    static constexpr const char* kName = "shapes";
    static constexpr double kAbout = 3.6;
    static base::Ref<velbric::assets::Audio> giggle(Data& data) { return data.audio_sfx_mippogiggleshort(); }
};

template <class N>
class NotebookIntroTest : public kit_testing::KitStage {
protected:
    using Data = typename N::Data;

    void SetUp() override
    {
        KitStage::SetUp();
        data = base::make<Data>(std::nullopt, true, folder.path().string());
        data->loadResources();
        notebook = base::make<Notebook<Data>>(data);
        game->setScene(notebook);
        intro = data->layout_intro();
        ASSERT_TRUE(base::cast<typename N::Intro>(intro));
        notebook->addNode(intro);
        step();
    }
    void TearDown() override
    {
        intro = nullptr;
        notebook = nullptr;
        data = nullptr;
        KitStage::TearDown();
    }
    /// Steps frame by frame until `done` or `limit` seconds; the time it took.
    double until(const std::function<bool()>& done, double limit = 30)
    {
        const double from = now();
        while (!done() && now() - from < limit) {
            step();
        }
        EXPECT_TRUE(done()) << "within " << limit << " s";
        return now() - from;
    }

    testing_support::ScratchFolder folder{"notebookintro"};
    base::Ref<Data> data;
    base::Ref<Notebook<Data>> notebook;
    base::Ref<typename N::Intro> intro;
};

using Notebooks = testing::Types<SensesNotebook, ShapesNotebook>;
TYPED_TEST_SUITE(NotebookIntroTest, Notebooks);

TYPED_TEST(NotebookIntroTest, EachStepWaitsForItsLineAndTheBookComesOnceAfterTheLast)
{
    auto& d = *this->data;
    auto& intro = *this->intro;
    const std::string name = TypeParam::kName;
    EXPECT_FLOAT_EQ(intro.pb_scenario04()->alpha(), 1);
    EXPECT_FLOAT_EQ(intro.pb_scenario()->alpha(), 0);
    intro.iniciaAnimacion();
    this->step();
    EXPECT_TRUE(d.audio_vo_nb1_mippowhatareyou()->playing());
    EXPECT_EQ(intro.pasosIntro(), 1u);
    this->shot(name + "_intro_1");
    this->until([&] { return !d.audio_vo_nb1_mippowhatareyou()->playing(); });

    // Step 1: the first two pictures cross-fade in 1 s; the notebook answers at 1.2 s, the line
    // about what it holds follows at its own time (unit 9: the giggle between the two).
    auto giggle = TypeParam::giggle(d);
    double giggleAt = -1;
    const double answer = this->until([&] {
        if (giggle && giggleAt < 0 && giggle->playing()) {
            giggleAt = this->now();
        }
        return d.audio_mvo_nb1_anotebook()->playing();
    });
    EXPECT_NEAR(answer, 1.2, 0.05) << "the notebook answers 1.2 s into the step";
    EXPECT_FLOAT_EQ(intro.pb_scenario04()->alpha(), 0);
    EXPECT_FLOAT_EQ(intro.pb_scenario()->alpha(), 1);
    this->shot(name + "_intro_2");
    const double about = answer + this->until([&] {
        if (giggle && giggleAt < 0 && giggle->playing()) {
            giggleAt = this->now();
        }
        return d.audio_vo_nb1_aboutsenses()->playing();
    });
    EXPECT_NEAR(about, TypeParam::kAbout, 0.05);
    if (giggle) {
        EXPECT_NEAR(about - (this->now() - giggleAt), 3.0, 0.05);
    }
    EXPECT_EQ(intro.pasosIntro(), 2u);
    this->until([&] { return !d.audio_vo_nb1_aboutsenses()->playing(); });

    // Step 2: the third picture, and the page's line at 1.2 s.
    EXPECT_NEAR(this->until([&] { return d.audio_vo_nb1_thisisthepage()->playing(); }), 1.2, 0.05);
    EXPECT_FLOAT_EQ(intro.pb_scenario05()->alpha(), 1);
    this->shot(name + "_intro_3");
    EXPECT_TRUE(this->notebook->asked.empty());
    this->until([&] { return !d.audio_vo_nb1_thisisthepage()->playing(); });

    // Step 3: the book is asked for with a second's wait; the last picture fades out from 1 s to 3 s.
    ASSERT_EQ(this->notebook->asked.size(), 1u);
    EXPECT_EQ(this->notebook->asked[0].delay, 1);
    EXPECT_EQ(intro.pasosIntro(), 4u);
    this->run(0.9);
    EXPECT_FLOAT_EQ(intro.pb_scenario05()->alpha(), 1);
    this->run(2.2);
    EXPECT_FLOAT_EQ(intro.pb_scenario05()->alpha(), 0);
    EXPECT_FLOAT_EQ(this->notebook->book->alpha(), 1);

    // A line said again later moves nothing.
    d.audio_vo_nb1_thisisthepage()->play();
    d.audio_vo_nb1_thisisthepage()->stop();
    EXPECT_EQ(this->notebook->asked.size(), 1u);
}

TYPED_TEST(NotebookIntroTest, ASkipCutsTheLinesFreezesOnlyTheIntroductionsFadesAndAsksForTheBookAtOnce)
{
    // In Spanish this time: the lines are the Spanish ones, the pictures the same.
    auto& d = *this->data;
    auto& intro = *this->intro;
    this->game->setLocale("es");
    d.reloadLocale("es");
    intro.iniciaAnimacion();
    this->step();
    this->shot(std::string(TypeParam::kName) + "_intro_1_es");
    this->until([&] { return !d.audio_vo_nb1_mippowhatareyou()->playing(); });
    this->run(0.5);  // half way through the cross-fade; unit 9's giggle has not come yet
    this->shot(std::string(TypeParam::kName) + "_intro_crossfade_es");
    const float first = intro.pb_scenario04()->alpha();
    const float second = intro.pb_scenario()->alpha();
    EXPECT_GT(first, 0.01F);
    EXPECT_LT(second, 0.99F);

    const double at = this->now();
    intro.paraAnimacion();
    ASSERT_EQ(this->notebook->asked.size(), 1u);
    EXPECT_EQ(this->notebook->asked[0].delay, 0);
    EXPECT_DOUBLE_EQ(this->notebook->asked[0].at, at);
    this->run(1);
    EXPECT_FLOAT_EQ(intro.pb_scenario04()->alpha(), first) << "the cross-fade stays where it was";
    EXPECT_FLOAT_EQ(intro.pb_scenario()->alpha(), second);
    EXPECT_GT(this->notebook->book->alpha(), 0.5F) << "the book's fade-in is the notebook's own and goes on";
    this->run(1.1);
    EXPECT_FLOAT_EQ(intro.alpha(), 0);
    EXPECT_FLOAT_EQ(this->notebook->book->alpha(), 1);
    this->run(5);
    for (auto line : {d.audio_mvo_nb1_anotebook(), d.audio_vo_nb1_aboutsenses(), d.audio_vo_nb1_thisisthepage()}) {
        EXPECT_FALSE(line->playing()) << line->id() << ": a line still waiting never starts";
    }
    if (auto giggle = TypeParam::giggle(d)) {
        EXPECT_FALSE(giggle->playing());
    }
    EXPECT_EQ(this->notebook->asked.size(), 1u);
    EXPECT_LE(intro.pasosIntro(), 2u);
    this->game->setLocale("en");
}

TYPED_TEST(NotebookIntroTest, ASkipDuringTheBooksFadeInAsksForNoSecondBookAndTheFadeEnds)
{
    auto& d = *this->data;
    auto& intro = *this->intro;
    intro.iniciaAnimacion();
    this->until([&] { return !this->notebook->asked.empty(); }, 40);
    this->run(1.3);  // the book has begun to fade in
    intro.paraAnimacion();
    EXPECT_EQ(this->notebook->asked.size(), 1u);
    this->run(2.1);
    EXPECT_FLOAT_EQ(intro.alpha(), 0);
    EXPECT_FLOAT_EQ(this->notebook->book->alpha(), 1);
    EXPECT_FALSE(d.audio_vo_nb1_thisisthepage()->playing());
}

using ShapesIntroTest = NotebookIntroTest<ShapesNotebook>;

TEST_F(ShapesIntroTest, ASkipAfterTheGiggleCutsItAndTheLineAboutShapesNeverComes)
{
    auto& d = *data;
    intro->iniciaAnimacion();
    until([&] { return !d.audio_vo_nb1_mippowhatareyou()->playing(); });
    until([&] { return d.audio_sfx_mippogiggleshort()->playing(); });
    EXPECT_FALSE(d.audio_vo_nb1_aboutsenses()->playing());
    intro->paraAnimacion();
    EXPECT_FALSE(d.audio_sfx_mippogiggleshort()->playing());
    run(3);
    EXPECT_FALSE(d.audio_vo_nb1_aboutsenses()->playing());
    EXPECT_EQ(notebook->asked.size(), 1u);
}

}  // namespace
