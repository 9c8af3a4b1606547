#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "units/shared/UnitScene.h"
#include "units/shared/storymaker/data/CatalogueTable.h"

namespace kidora {
class KidoraScene;
}

namespace units::shared::storymaker {

namespace data {
class StoryMakerExtendedData;
}  // namespace data

/// The two editions of the story maker (the catalogue's). A (units 0, 2 to 7): characters, props
/// and backgrounds, the corner buttons from the common layouts "home_and_help" and
/// "back_and_help". B (units 1, 8 to 14): friends, things and places, the corner buttons from the
/// common references "home", "back" and "help", and starter pictures clipped to the page on their
/// buttons.
using Edition = data::Edition;

/// The unit's saved stories: full paths of story files, the most recently saved first.
using StoryList = std::vector<std::string>;

/// One unit's row of the story maker: plain data and the few calls that name the unit's own
/// classes (its catalogue, common kit and its thin scene classes, whose names the scene
/// files and the driver see). Rows are built once by `rowOf` (StoryMakerRows.h) and live for the
/// run; scenes keep a reference to theirs.
struct StoryMakerRow {
    using Catalogue = base::Ref<data::StoryMakerExtendedData>;
    using Scene = base::Ref<kidora::KidoraScene>;

    int unit = 0;
    Edition edition = Edition::A;
    /// The unit's story folder in private storage, beside its content folder.
    std::string_view folder;
    /// The name of every story file of the unit before its number.
    std::string_view prefix = "story_";

    /// Reads the unit's story maker scene file and builds its catalogue (first entry of a visit).
    Catalogue (*catalogue)() = nullptr;
    /// The unit's common kit, one per scene object.
    UnitScene::CommonFactory common = nullptr;

    // The unit's thin scene classes.
    Scene (*landing)(Catalogue catalogue) = nullptr;
    Scene (*makeStory)(Catalogue catalogue, const StoryList& stories, const std::string& storyFile) = nullptr;
    Scene (*myStories)(Catalogue catalogue, const StoryList& stories, const std::string& storyFile) = nullptr;
    Scene (*editor)(Catalogue catalogue, const std::string& file) = nullptr;

    /// Whether a starter's picture is clipped to the 1024 x 768 page on its button (edition B).
    [[nodiscard]] bool clipsStarters() const { return edition == Edition::B; }
};

/// The most stories a unit keeps.
inline constexpr std::size_t kMaxStories = 18;

/// The unit's story folder in private storage (a full path; it may not exist yet).
[[nodiscard]] std::string storyFolder(const StoryMakerRow& row);
/// The file of a story's voice recording: the story file's path followed by ".mic".
[[nodiscard]] std::string recordingOf(const std::string& storyFile);
/// Deletes a story with its recording, and what waits in memory for them: the recording first,
/// and the story only once its recording is gone, so that a removal cut short (the program
/// killed, a file that cannot be deleted) leaves a whole story, never a recording that nothing
/// lists nor ever removes. True when both are gone.
bool removeStory(const std::string& storyFile);

/// The unit's saved stories and the file for its next new story, as the landing scene lists
/// them on every entry.
struct StoryListing {
    StoryList stories;
    /// A story file of the unit's folder that does not exist.
    std::string nextFile;
};

/// Lists the unit's story folder: every entry whose name begins with the prefix and holds no
/// ".mic", and the stories that the application's saver keeps for it until storage takes them
/// (first of all), the most recently saved first (equal times: the higher number first), and
/// the next story file, numbered one above the highest number listed. Names that are not whole
/// stories (temporary files of a save in progress, which begin with a dot) never count. When the
/// folder cannot be listed, what was gathered is kept, and the next file is still one that does
/// not exist (nor has a recording left beside it, nor is kept). Never creates the folder.
[[nodiscard]] StoryListing listStories(const std::string& folder, std::string_view prefix);
/// The same for the unit's story folder.
[[nodiscard]] StoryListing listStories(const StoryMakerRow& row);
/// Clears what saves that never ended left in the unit's story folder (temporary files whose
/// names begin with a dot and the prefix), and when more stories than `kMaxStories` are on disk,
/// removes the least recently saved ones with their recordings. Never creates the folder.
void tidyStories(const std::string& folder, std::string_view prefix);
/// The same for the unit's story folder.
void tidyStories(const StoryMakerRow& row);

}  // namespace units::shared::storymaker
