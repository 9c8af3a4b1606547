#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "units/journal/JournalStage.h"
#include "units/shared/CameraCountdown.h"
#include "units/shared/game/RunRecord.h"
#include "units/unit4/journal/FeelingPage.h"
#include "units/unit4/journal/JournalPages.h"
#include "units/unit4/journal/Photobooth.h"
#include "units/unit4/journal/Scenario.h"
#include "units/unit4/journal/Trigger.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/Label.h"
#include "velbric/ui/SequenceNode.h"

namespace {

using units::unit4::journal::FeelingPage;
using units::unit4::journal::JournalPages;
using units::unit4::journal::Photobooth;
using units::unit4::journal::Scenario;
using units::unit4::journal::Trigger;
using State = Photobooth::State;

constexpr std::array kTags{"angry", "brave",  "delighted", "embarrassed", "excited", "grouchy", "happy",
                           "kind",  "lonely", "proud",     "sad",         "scared",  "shy",     "worried"};

/// The book of pages and Mippo's page before the editor, played by touches.
class JournalBookPlay : public units_testing::JournalStage {
protected:
    static Photobooth* booth() { return dynamic_cast<Photobooth*>(current()); }
    static Scenario* scenario() { return dynamic_cast<Scenario*>(current()); }
    static Trigger* editor() { return dynamic_cast<Trigger*>(current()); }
    static JournalPages* book() { return dynamic_cast<JournalPages*>(current()); }
    /// The sounds started since the last call, in order, with the effects left out.
    std::vector<std::string> lines()
    {
        auto ids = sounds();
        std::erase_if(ids, [](const std::string& id) { return id.starts_with("sfx_"); });
        return ids;
    }
    /// Whether `wanted` come in this order among `ids`.
    static bool inOrder(const std::vector<std::string>& ids, const std::vector<std::string>& wanted)
    {
        auto at = ids.begin();
        for (const auto& id : wanted) {
            at = std::find(at, ids.end(), id);
            if (at == ids.end()) {
                return false;
            }
        }
        return true;
    }
    /// Stores a page for every feeling, the one at `order[0]` first (oldest).
    void storeAllPages(const std::vector<int>& order)
    {
        const std::string folder = (storage / "unit4.journal").string();
        std::filesystem::create_directories(folder);
        std::uint64_t stamp = 1;
        for (const int i : order) {
            FeelingPage page(folder, kTags.at(static_cast<std::size_t>(i)));
            page.setPhoto(units::shared::CameraCountdown::blank(480, 360));
            for (std::size_t box = 0; box < FeelingPage::kStickers; ++box) {
                page.setSticker(box, "sticker_" + std::string(kTags.at(static_cast<std::size_t>(i))) + "_0" +
                                         std::to_string(box + 1));
            }
            ASSERT_TRUE(page.save(stamp++));
        }
    }
};

TEST_F(JournalBookPlay, WithoutCameraOrMicrophoneMipposPageComesFirstThenTheBookTeachesAndHints)
{
    startProgram({.seed = 11, .camera = false, .microphone = false, .drawFrames = false});
    units::shared::game::RunRecord::of(4, "journal").counter = 1;
    units::shared::game::RunRecord::of(4, "photobooth").counter = 1;  // a later visit of the booth
    enter();
    ASSERT_TRUE(free());
    tapFeeling(9);  // proud
    tapNode(index().go());
    ASSERT_TRUE(waitFor([] { return booth() != nullptr; }, 10));
    run("answer 0");
    ASSERT_TRUE(waitFor([] { return booth()->state() == State::LaterWait; }, 30));
    tapNode(booth()->bommi());
    ASSERT_TRUE(waitFor([] { return booth()->state() == State::Free && booth()->checkmark().visible(); }, 15));
    const auto data = booth()->data();
    const auto& content = *data;
    tapNode(booth()->checkmark());

    // The first editor of the run: Mippo's own page, which leaves the child's untouched.
    ASSERT_TRUE(waitFor([] { return scenario() != nullptr; }, 5));
    EXPECT_FALSE(Scenario::show());
    EXPECT_EQ(loadedPictures(content),
              (std::set<std::string>{"pb_scenario", "pose_proud", "stickers_proud", "trigger"}));
    lines();
    ASSERT_TRUE(waitFor([] { return scenario()->box(2).animation() != nullptr; }, 30));
    EXPECT_EQ(scenario()->box(0).animation()->id(), "sticker_proud_01");
    EXPECT_GT(scenario()->picture().alpha(), 0.9F) << "Mippo's picture in the frame";
    ASSERT_TRUE(waitFor([] { return !scenario()->easel().strokes().empty(); }, 15));
    run("wait " + std::to_string(Scenario::kDrawing + 0.2));
    ASSERT_NE(scenario(), nullptr);
    EXPECT_GE(scenario()->easel().strokes().front().points.size(), 20U) << "the whole heart";
    shot("journal_scenario");
    ASSERT_TRUE(waitFor([] { return editor() != nullptr && editor()->touchable(); }, 20));
    EXPECT_TRUE(
        inOrder(lines(), {"vo_fs_mippowantstoshow", "vo_fs_thisiswhatmippolookslike", "vo_fs_hechosesomestickers",
                          "vo_ft_st_tyingmyshoes", "vo_fs_mippoalsomadeadrawing", "vo_fs_nowitsyourturn"}));
    EXPECT_FALSE(editor()->sticker(0).has_value()) << "the child's page starts empty";
    EXPECT_TRUE(editor()->easel().strokes().empty());
    EXPECT_EQ(loadedPictures(content), (std::set<std::string>{"pb_scenario", "stickers_proud", "trigger"}));

    // Saved plain: the book opens on the page, and the first book of the run shows the way.
    ASSERT_TRUE(waitFor([] { return !editor()->guiding(); }, 40));
    tapNode(editor()->checkmark());
    ASSERT_TRUE(waitFor([] { return book() != nullptr && book()->guiding(); }, 10));
    EXPECT_EQ(JournalPages::tutorials(), 1U);
    EXPECT_EQ(loadedPictures(content),
              (std::set<std::string>{"index", "journalpages", "pb_scenario_screen_05", "pose_proud"}))
        << "no page has a sticker";
    EXPECT_FALSE(book()->mic().rec().enabled()) << "no microphone, no recording";
    shot("journal_book_tutorial");
    ASSERT_TRUE(waitFor([] { return !book()->guiding(); }, 40));
    EXPECT_TRUE(inOrder(lines(), {"vo_fc_thisisproud", "vo_fc_tapheretochange", "vo_fc_recordyourselfthisfeeling",
                                  "vo_fc_stopplayback", "vo_fc_taponfeeling", "vo_fc_tapherenewpage"}));
    EXPECT_TRUE(book()->hinting());

    // Idle: the record hint at 7 s (nothing recorded), the new-page hint 10 s later, then the
    // change hint after 30 s more.
    run("wait 6.8");
    EXPECT_TRUE(lines().empty());
    run("wait 0.4");
    EXPECT_TRUE(book()->commonLayout().skip_top_left()->visible()) << "a hint takes help and skip";
    run("wait 8");
    EXPECT_TRUE(inOrder(lines(), {"vo_fc_recordyourselfthisfeeling", "vo_fc_stopplayback"}));
    run("wait 10");
    EXPECT_TRUE(inOrder(lines(), {"vo_fc_tapherenewpage"}));
    run("wait 34");
    EXPECT_TRUE(inOrder(lines(), {"vo_fc_tapheretochange"}));

    // Help: the tutorial without the presentation; skip goes straight back to the hints.
    ASSERT_TRUE(waitFor([] { return !book()->commonLayout().skip_top_left()->visible(); }, 10));
    tapNode(*book()->commonLayout().help());
    ASSERT_TRUE(book()->guiding());
    run("wait 1");
    tapNode(*book()->commonLayout().skip_top_left());
    EXPECT_FALSE(book()->guiding()) << "no need-help line after a tutorial asked for";
    EXPECT_TRUE(book()->hinting());
    EXPECT_FALSE(heard(lines(), "vo_fc_thisisproud"));

    // The second editor of the run goes straight to the editor.
    ASSERT_TRUE(waitFor([] { return book()->touchable() && book()->tools().visible(); }, 5));
    tapNode(book()->tools());
    ASSERT_TRUE(waitFor([] { return editor() != nullptr; }, 10));
}

TEST_F(JournalBookPlay, TheBookHoldsTheAtlasesOfTheStickersItsPagesShowWhileItIsOpen)
{
    // A stored page may show another feeling's sticker, and name one the journal no longer has.
    const std::string folder = (storage / "unit4.journal").string();
    std::filesystem::create_directories(folder);
    FeelingPage page(folder, "happy");
    page.setPhoto(units::shared::CameraCountdown::blank(480, 360));
    page.setSticker(0, "sticker_sad_01");
    page.setSticker(2, "sticker_none_09");
    ASSERT_TRUE(page.save(1));
    units::shared::game::RunRecord::of(4, "journal").counter = 1;
    enter();
    ASSERT_TRUE(free());
    tapNode(index().book());
    ASSERT_TRUE(waitFor([] { return book() != nullptr && book()->touchable(); }, 10));
    const auto data = book()->data();
    const auto& content = *data;
    run("tap 1010 400");
    ASSERT_TRUE(waitFor([] { return !book()->turning() && book()->touchable(); }, 3));
    EXPECT_EQ(loadedPictures(content),
              (std::set<std::string>{"index", "journalpages", "pb_scenario_screen_05", "pose_happy", "stickers_sad"}));
    shot("journal_book_foreign_sticker");

    // The editor opened on the page holds it too, beside its own feeling's for the dock.
    tapNode(book()->tools());
    ASSERT_TRUE(waitFor([] { return editor() != nullptr && editor()->touchable() && !editor()->guiding(); }, 90));
    EXPECT_EQ(editor()->sticker(0), "sticker_sad_01");
    shot("journal_editor_foreign_sticker");
    for (const char* atlas : {"stickers_happy", "stickers_sad"}) {
        EXPECT_EQ(content.pictureHolds(*content.getAtlasById(atlas)), 1) << atlas;
    }
    tapNode(editor()->checkmark());
    ASSERT_TRUE(waitFor([] { return book() != nullptr && book()->touchable() && !book()->guiding(); }, 50));
    tapNode(book()->index());
    ASSERT_TRUE(waitFor([] { return dynamic_cast<Journal*>(current()) != nullptr; }, 10));
    ASSERT_TRUE(free());
    EXPECT_EQ(loadedPictures(content), (std::set<std::string>{"index", "pb_scenario"}))
        << "the sticker went with the book";
}

TEST_F(JournalBookPlay, AllFourteenPagesPageThroughNewestFirstInBothLanguages)
{
    // Saved in an order of their own: the book shows the last one saved first.
    const std::vector<int> order{3, 0, 13, 6, 1, 12, 2, 11, 4, 10, 5, 9, 7, 8};
    storeAllPages(order);
    units::shared::game::RunRecord::of(4, "journal").counter = 1;
    enter();
    ASSERT_TRUE(free());
    for (std::size_t i = 0; i < kTags.size(); ++i) {
        EXPECT_TRUE(index().buttons().at(i).star().visible()) << kTags.at(i);
    }
    tapNode(index().book());
    ASSERT_TRUE(waitFor([] { return book() != nullptr && book()->touchable(); }, 10));
    ASSERT_EQ(book()->sheets().size(), 28U);
    EXPECT_FALSE(book()->guiding()) << "opened on a cover: no tutorial";

    // Newest first, each cover above its page, by corner taps and swipes in turn; after the
    // oldest page the newest comes round again.
    for (std::size_t k = 0; k < 29; ++k) {
        const std::size_t page = (k / 2) % order.size();
        const std::string tag = kTags.at(static_cast<std::size_t>(order.at(order.size() - 1 - page)));
        ASSERT_EQ(book()->top().feeling().tag(), tag) << k;
        ASSERT_EQ(book()->top().cover(), k % 2 == 0) << k;
        EXPECT_EQ(book()->tools().visible(), k % 2 == 1);
        if (k == 1) {
            shot("journal_book_full_page_en");
        }
        if (k % 2 == 0) {
            run("tap 1010 400");
        } else {
            dragBy(700, 400, 450, 400);
        }
        ASSERT_TRUE(waitFor([] { return !book()->turning() && book()->touchable(); }, 3)) << k;
    }
    // A swipe to the right turns back to the one before.
    dragBy(300, 400, 550, 400);
    ASSERT_TRUE(waitFor([] { return !book()->turning(); }, 3));
    EXPECT_TRUE(book()->top().cover());
    EXPECT_EQ(book()->top().feeling().tag(), kTags.at(static_cast<std::size_t>(order.back())));

    // On a cover, 7 s bring the swipe demonstration, which leaves the same sheet on top, and 10 s
    // later the way back to the feelings.
    const units::unit4::journal::JournalPage* before = &book()->top();
    sounds();
    run("wait 7.2");
    EXPECT_TRUE(book()->turning()) << "the demonstration turns";
    EXPECT_FALSE(book()->touchable());
    run("wait 3");
    EXPECT_EQ(&book()->top(), before);
    EXPECT_TRUE(heard(sounds(), "vo_fg_swipetoseeotherpages"));
    run("wait 12");
    EXPECT_TRUE(heard(sounds(), "vo_fg_tapheretogoback"));

    // The same book in Spanish.
    tapNode(book()->index());
    ASSERT_TRUE(waitFor([] { return dynamic_cast<Journal*>(current()) != nullptr; }, 10));
    ASSERT_TRUE(free());
    tapNode(*index().commonLayout().getNodeByTag("common_locale"));
    run("wait 3");
    tapNode(index().book());
    ASSERT_TRUE(waitFor([] { return book() != nullptr && book()->touchable(); }, 10));
    shot("journal_book_full_cover_es");
    run("tap 1010 400");
    ASSERT_TRUE(waitFor([] { return !book()->turning(); }, 3));
    EXPECT_EQ(book()->top().text().text(), "Solo");
    shot("journal_book_full_page_es");
}

}  // namespace
