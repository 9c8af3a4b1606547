/*
 * Plays two picture notebooks by touches and checks what becomes of a child's page when the
 * storage refuses it, and of files left by a save that was cut short. Both scenarios are written
 * once in a template fixture; a subclass for each notebook supplies the topic, the taps that open
 * and leave its page, and the conditions under which index and page count as ready. Each scenario
 * puts its files in the journal folder before the program starts, because the notebook has to find
 * them when it opens. The refusal scenario then goes through recording, leaving, alert and release
 * for each kind of refusal within one run of the program.
 */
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
#include "units/notebook/NotebookPlayStage.h"
#include "units/shared/notebook/NotebookPageFile.h"
#include "units/shared/notebook/SensePage.h"
#include "units/unit6/journal/Journal.h"
#include "units/unit9/journal/Journal.h"
#include "velbric/media/MicRecorder.h"
#include "velbric/ui/Button.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RefusingStorage;
using units::shared::notebook::NotebookPageFile;
using Bytes = std::vector<std::uint8_t>;

// A file that can't be opened gives an empty result and no error, so a caller has to rule out
// empty bytes before comparing two reads.
Bytes readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A notebook keeping the child's page and recording, by touches.
template <class Book, int Unit, notebook_testing::ButtonTag Button>
class NotebookSave : public notebook_testing::NotebookPlayStage<Book, Unit, Button> {
protected:
    using Stage = notebook_testing::NotebookPlayStage<Book, Unit, Button>;
    using Stage::nb;
    using Stage::run;
    using Stage::waitFor;

    /// The topic whose page the test plays.
    [[nodiscard]] virtual std::string tag() const = 0;
    /// From the index, the topic's page opens and is quiet.
    virtual void openPage() = 0;
    /// The bookmark leaves the page for the index; the page is stored.
    virtual void leavePage() = 0;
    /// The line that a stored page earns as the child leaves it.
    [[nodiscard]] virtual std::string praise() const { return "vo_nb11_return_1"; }

    static kidora::WorkSaver& saver() { return kidora::Kidora::instance()->saver(); }
    // Asks for the current alert only while one is showing, and compares its id so that another
    // alert does not pass for the failed save.
    static bool saveAlertShown()
    {
        const kidora::AlertLayer& alerts = kidora::Kidora::instance()->alerts();
        return alerts.showing() && alerts.current().id == kidora::WorkSaver::kFailedAlert;
    }
    [[nodiscard]] fs::path folder() const
    {
        return this->storage.path() / ("unit" + std::to_string(Unit) + ".journal");
    }

    /// A page stored before, with an old recording on it.
    void storeOldPage(const std::string& tag) const
    {
        // Writes through the page class itself, without the program, so the file has the real
        // format. The four bytes only need to differ from what the test records later.
        units::shared::notebook::SensePage page(folder().string(), tag);
        page.setRecording({1, 2, 3, 4});
        ASSERT_TRUE(page.save());
    }

    /// Records two seconds and scribbles on the open page, then leaves it by its bookmark on a
    /// storage that refuses it: the alert, no praise, the page before whole and the new one kept
    /// in memory, saved once the storage takes writes again.
    void refusedSaveKeepsThePage()
    {
        // Has to come before the start: the first round reads this file as the page that must
        // survive.
        storeOldPage(tag());
        this->startOn();
        this->enter();
        this->skipIntro();
        const fs::path file = folder() / (tag() + ".page");
        for (const RefusingStorage::Kind kind : {RefusingStorage::Kind::ReadOnly, RefusingStorage::Kind::Full}) {
            SCOPED_TRACE(RefusingStorage::name(kind));
            // Read anew in each round. In the first it is the page stored above; after a full
            // round it is the page that was saved when the storage was released.
            const Bytes old = readBytes(file);
            ASSERT_FALSE(old.empty());
            openPage();
            // Refusal begins only once the page is open, so opening it still runs on a normal
            // folder, while recording, drawing and leaving all happen under refusal.
            auto refusing = std::make_unique<RefusingStorage>(kind, folder());
            if (!refusing->held()) {
                continue;  // This file system cannot be made read-only here.
            }
            ASSERT_TRUE(waitFor([this] { return nb().recording()->mic()->enabled(); }, 10)) << "the microphone answers";
            this->tapNode(*nb().recording()->mic());
            // The recorder starts some time after the tap. Waiting for it makes the two seconds
            // below count from the real start of the recording.
            ASSERT_TRUE(waitFor([this] { return nb().recording()->recorder()->recording(); }, 10));
            run("wait 2");
            this->tapNode(*nb().recording()->stop());
            ASSERT_TRUE(waitFor([this] { return !nb().recording()->busy(); }, 2));
            // A copy, because it is compared with the kept and the stored page after the child has
            // left this one.
            const Bytes take = nb().sense()->page().recording();
            EXPECT_GT(velbric::media::MicRecorder::readFrames(take).size(), 44100U) << "the new take, in memory";
            this->scribble(600, 150, 850, 400);
            EXPECT_FALSE(kidora::Kidora::instance()->alerts().showing()) << "nothing is written yet";

            // Drops the lines heard so far, so that the check for praise covers only the time from
            // leaving the page.
            this->heard();
            leavePage();
            ASSERT_TRUE(saveAlertShown());
            // One picture for each notebook is enough, as the file name does not carry the kind of
            // refusal.
            if (kind == RefusingStorage::Kind::ReadOnly) {
                this->shot("notebook" + std::to_string(Unit) + "_page_refused");
            }
            // Gives the praise time to play if it were going to; checked at once, its absence
            // would prove nothing.
            run("wait 3");
            EXPECT_FALSE(this->has(this->heard(), praise()));
            EXPECT_EQ(readBytes(file), old) << "the page before is whole";
            // The saver files kept bytes under the page's full path. They are looked at before the
            // release, since nothing waits there once the save has gone through.
            const Bytes* kept = saver().kept(file.string());
            ASSERT_NE(kept, nullptr);
            // Compares the decoded recording and not the whole bytes, as the page also carries the
            // new drawing.
            EXPECT_EQ(NotebookPageFile::decode(*kept).recording, take);
            EXPECT_TRUE(nb().sense()->page().exists()) << "it counts as saved";
            for (const auto& entry : fs::directory_iterator(folder())) {
                EXPECT_FALSE(entry.path().filename().string().ends_with(".tmp")) << entry.path();
            }
            // Closes the alert while the storage still refuses, so the later save does not depend
            // on this answer coming after the release.
            run("answer 0");

            // Nothing below asks for a save: the saver has to try again by itself within five
            // seconds.
            refusing->release();
            ASSERT_TRUE(waitFor([] { return saver().waiting() == 0; }, 5));
            const auto stored = NotebookPageFile::read(file.string());
            ASSERT_TRUE(stored);
            EXPECT_EQ(stored->recording, take);
            // The scribble was made under refusal too, so finding it here shows that the whole
            // page came through and not just the sound.
            EXPECT_FALSE(stored->drawing.empty());
        }
    }

    /// What a save that never ended left beside the pages is gone once the notebook opens, and
    /// the pages stay.
    void leftoversAreCleared()
    {
        // The local name already hides the method inside its own initializer, hence the explicit
        // this.
        const std::string tag = this->tag();
        storeOldPage(tag);
        // For the tag "cube" the first two names are ".cube.page.tmp" and "..cube.voice.tmp". Each
        // begins with a dot, unlike the real page "cube.page", which has to stay.
        const std::vector<std::string> leftovers{"." + tag + ".page.tmp", ".." + tag + ".voice.tmp",
                                                 "." + tag + ".take", "." + tag + ".voice", "." + tag + ".take.part"};
        for (const std::string& name : leftovers) {
            // The unnamed stream closes at the end of the statement, so each file is complete on
            // disk before the program starts.
            std::ofstream(folder() / name) << "cut short";
        }
        this->startOn();
        this->enter();
        // Checked right after entering, with the introduction not yet skipped: clearing belongs to
        // opening the notebook, not to opening a page.
        for (const std::string& name : leftovers) {
            EXPECT_FALSE(fs::exists(folder() / name)) << name;
        }
        EXPECT_TRUE(fs::exists(folder() / (tag + ".page")));
    }
};

class SensesNotebookSave : public NotebookSave<units::unit6::journal::Journal, 6, "song"> {
protected:
    [[nodiscard]] std::string tag() const override { return "obj_big"; }
    void openPage() override
    {
        // The tree is a button of the topic that tag() names; the two must be changed together, or
        // the test would watch the wrong file.
        tapNode(*nb().book()->page0()->grupo_2()->buttons()->btn_pic_tree());
        ASSERT_TRUE(pageOpened());
        // Only the first page opened in a run has this to skip, so the second round goes straight
        // on.
        if (nb().commonLayout()->skip_top_left()->visible()) {
            run("wait 1");
            run("tap @common_skip");  // The first page of the run shows its sections.
        }
        ASSERT_TRUE(onPage(20));
    }
    void leavePage() override
    {
        tapNode(*nb().book()->btn_celo());
        ASSERT_TRUE(onIndex(10));
    }
    bool onIndex(double seconds = 30) override
    {
        return waitFor([] { return nb().indexShown() && nb().touchable() && nb().countdown() >= 0; }, seconds);
    }
    bool onPage(double seconds = 40)
    {
        // All the conditions must hold at one moment: the turn is over, touches are taken, the
        // countdown runs and the blocker over the book is hidden.
        return waitFor(
            [] {
                return !nb().indexShown() && !nb().turning() && nb().touchable() && nb().countdown() >= 0 &&
                       !nb().book()->btn_deactivate()->visible();
            },
            seconds);
    }
};

class ShapesNotebookSave : public NotebookSave<units::unit9::journal::Journal, 9, "extra"> {
protected:
    [[nodiscard]] std::string tag() const override { return "cube"; }
    void openPage() override
    {
        tapNode(*nb().book()->page0()->btn_cube());
        ASSERT_TRUE(pageOpened());
        if (nb().commonLayout()->skip_top_left()->visible()) {
            run("wait 1");
            run("tap @common_skip");  // The first page of the run shows its tutorial.
        }
        ASSERT_TRUE(onPage(30));
    }
    // Waits only for the turn back to end, without asking for touches or a running countdown as
    // onIndex() does.
    void leavePage() override
    {
        tapNode(*nb().book()->btn_clip());
        ASSERT_TRUE(waitFor([] { return nb().indexShown() && !nb().turning(); }, 5));
    }
    // While this node is visible the notebook counts as not ready, on the index and on a page
    // alike.
    static bool blocked() { return nb().book()->block()->visible(); }
    bool onIndex(double seconds = 30) override
    {
        return waitFor([] { return nb().indexShown() && nb().touchable() && nb().indexCountdown() >= 0 && !blocked(); },
                       seconds);
    }
    // Index and pages have separate countdowns here, so this one must not be swapped with the one
    // onIndex() reads.
    bool onPage(double seconds = 40)
    {
        return waitFor([] { return !nb().indexShown() && !nb().turning() && nb().pageCountdown() >= 0 && !blocked(); },
                       seconds);
    }
};

TEST_F(SensesNotebookSave, StorageThatRefusesThePageAlertsKeepsItAndLosesNothingOlder)
{
    refusedSaveKeepsThePage();
}

TEST_F(SensesNotebookSave, WhatAKilledSaveLeftIsClearedWhenTheNotebookOpens)
{
    leftoversAreCleared();
}

TEST_F(ShapesNotebookSave, StorageThatRefusesThePageAlertsKeepsItAndLosesNothingOlder)
{
    refusedSaveKeepsThePage();
}

TEST_F(ShapesNotebookSave, WhatAKilledSaveLeftIsClearedWhenTheNotebookOpens)
{
    leftoversAreCleared();
}

}  // namespace
