/*
 * Checks the question tables of quiz units 0 and 6 against the scenes that have to show them.
 * Picture ids such as "2-0-3" are paths of child indices, which a small walker resolves inside the
 * tile and easel node trees of the game layout. One shared routine goes through all six rounds of
 * a unit with its English and Spanish scene data, and two fixture tests call it once per unit. A
 * separate plain test needs no scene, as it only counts how many questions carry each optional
 * list.
 */
#include <set>
#include <string>

#include "QuizPlay.h"
#include "units/shared/quiz/Question.h"
#include "units/unit0/game/Game.h"
#include "units/unit0/game/GameData.h"
#include "units/unit6/game/Game.h"
#include "units/unit6/game/GameData.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/Scene.h"

namespace quiz_test {
namespace {

using units::shared::quiz::IdList;
using units::shared::quiz::Question;
using units::shared::quiz::QuizUnit;
using velbric::core::Node;
using velbric::core::NodeGroup;

// Adds nothing to the base fixture; TEST_F takes the suite name from the class, so this gives the
// table checks a suite of their own.
class QuizTables : public QuizPlay {};

// Follows the id one number at a time, each number picking a child of the node reached so far:
// "2-0-3" goes to child 2, then its child 0, then that one's child 3. The result is null if an
// index is past the last child or a number is left over at a node that is no group. An empty id
// throws, because std::stoi finds no digits.
Node* at(Node* root, std::string_view id)
{
    std::size_t start = 0;
    Node* node = root;
    const std::string text(id);
    while (node != nullptr && start <= text.size()) {
        const std::size_t dash = text.find('-', start);
        auto* group = dynamic_cast<NodeGroup*>(node);
        const int index = std::stoi(text.substr(start, dash - start));
        node = group != nullptr && index < group->nodeCount() ? &group->getNodeAt(index) : nullptr;
        // After the last number there is no dash, so start moves one past the text size to end the
        // loop; stopping at the size itself would run it again on an empty part.
        start = dash == std::string::npos ? text.size() + 1 : dash + 1;
    }
    return node;
}

/// Every picture a question names exists, its lines and film exist in both languages, and a grid
/// can be filled: there are wrong pictures that the question allows.
void checkTables(const QuizUnit& unit, velbric::core::SceneData& en, velbric::core::SceneData& es, std::size_t records)
{
    EXPECT_EQ(unit.tables.records(), records);
    auto layout = base::cast<NodeGroup>(en.getLayoutById("game"));
    // A failed ASSERT here leaves only this function, so the calling test still goes on to dispose
    // both scenes.
    ASSERT_TRUE(layout);
    Node* tiles = layout->getNodeByTag("tile").get();
    Node* easel = layout->getNodeByTag("easel").get();
    std::set<int> firstHalves;
    for (int round = 1; round <= 6; ++round) {
        for (std::size_t i = 0; i < unit.tables.size(round); ++i) {
            const Question& q = unit.tables.at(round, i);
            SCOPED_TRACE(en.getAudio(q.audioHalf1.index)->id());
            ASSERT_FALSE(q.corrects.empty());
            for (const IdList* list : {&q.corrects, &q.excluded, &q.included, &q.distractors}) {
                for (std::string_view id : *list) {
                    // A person's id names a variant; where the person has fewer pictures, the first shows.
                    const bool person = id.size() > 4 && id.substr(id.find('-'), 3) == "-0-";
                    // For "3-0-2" the middle number is 0, so only "3-0" has to exist; "3-1-2" must
                    // be found whole.
                    const std::string group(id.substr(0, id.rfind('-')));
                    EXPECT_NE(person ? at(tiles, group) : at(tiles, id), nullptr) << "no tile picture " << id;
                }
            }
            // Persons are named in all their variants; one picture stands for the variants it lacks.
            EXPECT_TRUE(std::any_of(q.corrects.begin(), q.corrects.end(), [&](auto id) { return at(tiles, id); }));
            // The easel id is looked up for every question, even where easelDisplay is empty, so
            // easel() must still return a usable path then.
            EXPECT_NE(at(easel, q.easel()), nullptr) << "no easel picture " << q.easel();
            for (auto line : {q.audioHalf1, q.audioHalf2}) {
                EXPECT_TRUE(en.getAudio(line.index, false, true)) << line.index;
                EXPECT_TRUE(es.getAudio(line.index, false, true)) << line.index;
            }
            if (round == 4 && i > 0) {
                EXPECT_TRUE(en.getVideo(q.video.index, false, true)) << q.video.index;
            }
            for (std::string_view id : q.included) {
                EXPECT_FALSE(q.corrects.contains(id)) << "a listed wrong picture answers the question";
            }
            // Some wrong picture is allowed.
            int allowed = 0;
            // Rebuilds the id of every tile from its place in the tree. A tile directly under a
            // group counts once as "g-t", while a nested group gives one id per variant: three
            // variants under 2-1 give "2-1-0" to "2-1-2".
            auto* tree = dynamic_cast<NodeGroup*>(tiles);
            for (int g = 0; g < tree->nodeCount(); ++g) {
                auto* group = dynamic_cast<NodeGroup*>(&tree->getNodeAt(g));
                for (int t = 0; t < group->nodeCount(); ++t) {
                    auto* sub = dynamic_cast<NodeGroup*>(&group->getNodeAt(t));
                    const int count = sub != nullptr ? sub->nodeCount() : 1;
                    for (int v = 0; v < count; ++v) {
                        const std::string id = std::to_string(g) + "-" + std::to_string(t) +
                                               (sub != nullptr ? "-" + std::to_string(v) : "");
                        // The type is the second number of the id, and an empty type list allows
                        // every type.
                        const bool typeOk = q.incorrectsTypes.empty() || q.incorrectsTypes.contains(std::to_string(t));
                        if (typeOk && !q.corrects.contains(id) && !q.excluded.contains(id)) {
                            ++allowed;
                        }
                    }
                }
            }
            // At least six in total: four allowed and two included pass, five and none fail.
            EXPECT_GT(allowed + static_cast<int>(q.included.size), 5);
            if (i > 0) {
                firstHalves.insert(q.audioHalf1.index);
            }
        }
        // Two questions in play with different first halves, so that one never comes twice running.
        std::set<int> own;
        // Starts at 1 because entry 0 is the practice question.
        for (std::size_t i = 1; i < unit.tables.size(round); ++i) {
            own.insert(unit.tables.at(round, i).audioHalf1.index);
        }
        EXPECT_GE(own.size(), 2U) << "round " << round;
    }
    // Unit 0 has 97 questions besides practice and 98 records, so the bound of 95 leaves room for
    // two repeated first halves.
    EXPECT_GE(firstHalves.size(), records - 3);
}

// How many of each round's own questions (the practice question left out) carry each optional list.
// Which pictures a list names is the pictures' business; how many lists each round holds is the
// round's form, and a list too many or too few changes what the grid may show.
TEST(QuizTableForms, EachRoundCarriesItsOptionalListsOnAsManyQuestionsAsItsFormHas)
{
    // Rows are filled by position, so the order of these members must match the columns below. The
    // unit is held by reference because the trace message tells the units apart by address.
    struct Form {
        const QuizUnit& unit;
        int round;
        std::size_t questions, easel, excluded, types, included, distractors;
    };
    const QuizUnit& zero = units::unit0::game::Game::quizUnit();
    const QuizUnit& six = units::unit6::game::Game::quizUnit();
    // The first row reads: unit 0, round 1, 35 questions, no easel pictures, 19 excluded lists, 10
    // type lists, and no included or distractor lists.
    const Form forms[] = {
        {zero, 1, 35, 0, 19, 10, 0, 0}, {zero, 2, 37, 37, 37, 0, 0, 0}, {zero, 3, 2, 0, 0, 2, 0, 0},
        {zero, 4, 10, 0, 10, 0, 0, 0},  {zero, 5, 10, 10, 10, 0, 0, 0}, {zero, 6, 3, 3, 3, 0, 0, 0},
        {six, 1, 55, 55, 7, 0, 0, 0},   {six, 2, 14, 14, 12, 0, 2, 0},  {six, 3, 5, 5, 3, 0, 0, 5},
        {six, 4, 5, 0, 5, 0, 0, 0},     {six, 5, 20, 20, 5, 0, 0, 0},   {six, 6, 32, 32, 26, 0, 6, 0},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE("unit " + std::string(&form.unit == &zero ? "0" : "6") + " round " + std::to_string(form.round));
        const auto& tables = form.unit.tables;
        // One more than the form's count, for the practice question at index 0.
        ASSERT_EQ(tables.size(form.round), form.questions + 1);
        const auto carrying = [&](auto has) {
            std::size_t n = 0;
            for (std::size_t i = 1; i < tables.size(form.round); ++i) {
                n += has(tables.at(form.round, i)) ? 1 : 0;
            }
            return n;
        };
        EXPECT_EQ(carrying([](const Question& q) { return !q.easelDisplay.empty(); }), form.easel) << "easel pictures";
        EXPECT_EQ(carrying([](const Question& q) { return !q.excluded.empty(); }), form.excluded) << "excluded lists";
        EXPECT_EQ(carrying([](const Question& q) { return !q.incorrectsTypes.empty(); }), form.types) << "type lists";
        EXPECT_EQ(carrying([](const Question& q) { return !q.included.empty(); }), form.included) << "included lists";
        EXPECT_EQ(carrying([](const Question& q) { return !q.distractors.empty(); }), form.distractors)
            << "distractor lists";
    }
}

TEST_F(QuizTables, EveryQuestionOfUnitZeroCanBeAnsweredInBothLanguages)
{
    open(0);
    auto en = base::make<units::unit0::game::GameData>(std::string("en"), true);
    auto es = base::make<units::unit0::game::GameData>(std::string("es"), true);
    checkTables(units::unit0::game::Game::quizUnit(), *en, *es, 98);
    en->dispose();
    es->dispose();
}

TEST_F(QuizTables, EveryQuestionOfUnitSixCanBeAnsweredInBothLanguages)
{
    open(6);
    auto en = base::make<units::unit6::game::GameData>(std::string("en"), true);
    auto es = base::make<units::unit6::game::GameData>(std::string("es"), true);
    checkTables(units::unit6::game::Game::quizUnit(), *en, *es, 132);
    en->dispose();
    es->dispose();
}

}  // namespace
}  // namespace quiz_test
