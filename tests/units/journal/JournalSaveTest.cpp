#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "kidora/AlertLayer.h"
#include "kidora/Kidora.h"
#include "kidora/WorkSaver.h"
#include "support/RefusingStorage.h"
#include "units/journal/JournalStage.h"
#include "units/shared/CameraCountdown.h"
#include "units/shared/game/RunRecord.h"
#include "units/unit4/journal/FeelingPage.h"
#include "units/unit4/journal/JournalPages.h"
#include "units/unit4/journal/PageFile.h"
#include "units/unit4/journal/Trigger.h"
#include "units/unit4/menu/Menu.h"
#include "velbric/media/MicRecorder.h"
#include "velbric/ui/Button.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RefusingStorage;
using units::unit4::journal::FeelingPage;
using units::unit4::journal::JournalPages;
using units::unit4::journal::PageFile;
using units::unit4::journal::Trigger;
using Bytes = std::vector<std::uint8_t>;

Bytes readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The journal's book and editor keeping the child's page and voice, by touches.
class JournalSave : public units_testing::JournalStage {
protected:
    static JournalPages* book() { return dynamic_cast<JournalPages*>(current()); }
    static Trigger* editor() { return dynamic_cast<Trigger*>(current()); }
    static kidora::WorkSaver& saver() { return kidora::Kidora::instance()->saver(); }
    [[nodiscard]] fs::path folder() const { return storage / "unit4.journal"; }

    /// Stores pages for happy, then sad (the newest), and an older voice for sad; the index's
    /// and the book's first-visit tutorials are over.
    void storePages()
    {
        fs::create_directories(folder());
        std::uint64_t stamp = 1;
        for (const char* tag : {"happy", "sad"}) {
            FeelingPage page(folder().string(), tag);
            page.setPhoto(units::shared::CameraCountdown::blank(480, 360));
            page.setSticker(0, "sticker_" + std::string(tag) + "_01");
            ASSERT_TRUE(page.save(stamp++));
        }
        std::ofstream(folder() / "sad.audio", std::ios::binary) << "the voice before";
        units::shared::game::RunRecord::of(4, "journal").counter = 1;
        units::shared::game::RunRecord::of(4, "journal-book").counter = 1;
    }
    /// From the index, the book opens on the newest page's cover.
    void openBook()
    {
        enter();
        ASSERT_TRUE(free());
        tapNode(index().book());
        ASSERT_TRUE(waitFor([] { return book() != nullptr && book()->touchable(); }, 10));
        ASSERT_TRUE(book()->top().cover());
    }
    /// A tap on the right corner, and the turn played out.
    void turn()
    {
        run("tap 1010 400");
        ASSERT_TRUE(waitFor([] { return !book()->turning() && book()->touchable(); }, 3));
    }
    /// Records `seconds` on the open page and stops by the stop button.
    void record(double seconds)
    {
        ASSERT_TRUE(waitFor([] { return book()->micAllowed() && book()->mic().rec().enabled(); }, 5));
        tapNode(book()->mic().rec());
        ASSERT_TRUE(waitFor([] { return book()->recordTime() >= 0; }, 10)) << "after the line and the countdown";
        run("wait " + std::to_string(seconds));
        tapNode(book()->mic().stop());
        ASSERT_EQ(book()->recordTime(), -1);
    }
    /// The alert that says the work could not be saved is up.
    static bool saveAlertShown()
    {
        const kidora::AlertLayer& alerts = kidora::Kidora::instance()->alerts();
        return alerts.showing() && alerts.current().id == kidora::WorkSaver::kFailedAlert;
    }
};

TEST_F(JournalSave, ARecordingOnAPageReachedByTurnsIsKept)
{
    storePages();
    openBook();
    // The cover of sad, sad's page, the cover of happy, happy's page: each turn a new page to
    // record for.
    for (int i = 0; i < 3; ++i) {
        turn();
    }
    ASSERT_FALSE(book()->top().cover());
    ASSERT_EQ(book()->top().feeling().tag(), "happy");
    record(2);
    const fs::path kept = folder() / "happy.audio";
    ASSERT_TRUE(fs::exists(kept)) << "the take is kept for the page it was made on";
    const std::vector<float> samples = velbric::media::MicRecorder::readFrames(readBytes(kept));
    EXPECT_GT(samples.size(), 44100U) << "the whole take, over a second of it";
    EXPECT_EQ(readBytes(folder() / "sad.audio"),
              Bytes(std::string_view("the voice before").begin(), std::string_view("the voice before").end()));
    EXPECT_TRUE(book()->mic().play().enabled());
}

TEST_F(JournalSave, StorageThatRefusesTheVoiceOrThePageAlertsKeepsThemAndLosesNothingOlder)
{
    storePages();
    const fs::path pageFile = folder() / "sad.page";
    const fs::path voiceFile = folder() / "sad.audio";
    openBook();
    turn();
    ASSERT_EQ(book()->top().feeling().tag(), "sad");
    for (const RefusingStorage::Kind kind : {RefusingStorage::Kind::ReadOnly, RefusingStorage::Kind::Full}) {
        SCOPED_TRACE(RefusingStorage::name(kind));
        const Bytes oldPage = readBytes(pageFile);
        const Bytes oldVoice = readBytes(voiceFile);
        auto refusing = std::make_unique<RefusingStorage>(kind, folder());
        if (!refusing->held()) {
            continue;  // This file system cannot be made read-only here.
        }

        // The voice: said, no applause, kept in memory and playable, the voice before untouched.
        sounds();
        record(1.5);
        ASSERT_TRUE(saveAlertShown());
        if (kind == RefusingStorage::Kind::ReadOnly) {
            shot("journal_voice_refused");  // Only the journal's folder is locked: the picture can be written.
        }
        run("wait 3");
        EXPECT_FALSE(heard(sounds(), "sfx_applause_bommi"));
        EXPECT_EQ(readBytes(voiceFile), oldVoice);
        const Bytes* voice = saver().kept(voiceFile.string());
        ASSERT_NE(voice, nullptr);
        const Bytes take = *voice;
        EXPECT_GT(velbric::media::MicRecorder::readFrames(take).size(), 44100U);
        EXPECT_TRUE(book()->mic().play().enabled()) << "the take plays from memory";
        run("answer 0");

        // The page: said, no praise, the child stays on it, the page before untouched.
        tapNode(book()->tools());
        ASSERT_TRUE(waitFor([] { return editor() != nullptr && editor()->touchable() && !editor()->guiding(); }, 40));
        tapNode(editor()->pencil());
        const auto easel = editor()->easel().getBounds(current());
        const std::size_t strokes = editor()->easel().strokes().size() + 1;
        dragBy(easel.x + 60, easel.y + 60, easel.x + 300, easel.y + 200);
        ASSERT_EQ(editor()->easel().strokes().size(), strokes);
        sounds();
        tapNode(editor()->checkmark());
        ASSERT_EQ(editor()->saved(), false);
        ASSERT_TRUE(saveAlertShown());
        if (kind == RefusingStorage::Kind::ReadOnly) {
            shot("journal_page_refused");
        }
        run("wait 3");
        EXPECT_FALSE(heard(sounds(), "vo_ft_excellentpage"));
        ASSERT_NE(editor(), nullptr) << "the child stays on the page";
        EXPECT_TRUE(editor()->touchable());
        EXPECT_EQ(readBytes(pageFile), oldPage);
        const Bytes* page = saver().kept(pageFile.string());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(PageFile::decode(*page).strokes.size(), strokes);
        EXPECT_EQ(saver().waiting(), 2U);
        for (const auto& entry : fs::directory_iterator(folder())) {
            EXPECT_FALSE(entry.path().filename().string().ends_with(".tmp")) << entry.path();
        }
        run("answer 0");

        // The storage takes writes again: both land with no touch, and the next save is praised.
        refusing->release();
        ASSERT_TRUE(waitFor([] { return saver().waiting() == 0; }, 5));
        EXPECT_EQ(readBytes(voiceFile), take);
        EXPECT_EQ(PageFile::read(pageFile.string())->strokes.size(), strokes);
        tapNode(editor()->checkmark());
        ASSERT_EQ(editor()->saved(), true);
        ASSERT_TRUE(waitFor([] { return book() != nullptr && book()->touchable(); }, 10));
        EXPECT_TRUE(heard(sounds(), "vo_ft_excellentpage"));
        EXPECT_FALSE(kidora::Kidora::instance()->alerts().showing());
        ASSERT_FALSE(book()->top().cover()) << "the book opens on the page";
    }
}

TEST_F(JournalSave, AnErasedJournalDoesNotComeBackWithWorkThatWaitedForStorage)
{
    storePages();
    openBook();
    turn();
    auto full = std::make_unique<RefusingStorage>(RefusingStorage::Kind::Full, folder());
    record(1.5);
    ASSERT_EQ(saver().waiting(), 1U);
    run("answer 0");

    // The grown-up erases the journal from the unit's menu while the voice still waits.
    tapNode(book()->index());
    ASSERT_TRUE(waitFor([] { return dynamic_cast<Journal*>(current()) != nullptr && current()->touchable(); }, 10));
    // Back while the index shows: once the menu is up, a further Back would leave the application.
    ASSERT_TRUE(waitFor(
        [this] {
            if (dynamic_cast<Journal*>(current()) != nullptr) {
                run("key back");
            }
            return dynamic_cast<units::unit4::menu::Menu*>(current()) != nullptr && current()->touchable();
        },
        30));
    run("tap @options");
    run("wait 2.1");
    run("tap @journal_trash");
    run("tap @journal_confirm");
    EXPECT_FALSE(fs::exists(folder()));
    EXPECT_EQ(saver().waiting(), 0U);
    full->release();
    run("wait " + std::to_string(2 * kidora::WorkSaver::kRetrySeconds));
    EXPECT_FALSE(fs::exists(folder())) << "nothing of it comes back";
}

TEST_F(JournalSave, WhatAKilledSaveLeftIsClearedWhenTheJournalOpens)
{
    storePages();
    const std::vector<std::string> leftovers{".sad.page.tmp", ".sad.audio.tmp", "sad.audio.part", "recording.audio",
                                             "recording.audio.part"};
    for (const std::string& name : leftovers) {
        std::ofstream(folder() / name) << "cut short";
    }
    enter();
    for (const std::string& name : leftovers) {
        EXPECT_FALSE(fs::exists(folder() / name)) << name;
    }
    for (const char* name : {"sad.page", "sad.audio", "happy.page"}) {
        EXPECT_TRUE(fs::exists(folder() / name)) << name;
    }
}

}  // namespace
