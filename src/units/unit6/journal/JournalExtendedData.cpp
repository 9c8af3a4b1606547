/*
 * Binds each of the seventeen topics to its captions and word lines, and settles which folder the
 * notebook's pages live in. The table holds a tag and the addresses of four JournalData members
 * for each topic, so it is built at compile time and no text or sound is fetched by it. The
 * constructor hands that table, the locale, the load flag and the folder to NotebookCatalogue,
 * which does the rest of the work. The rows run in sense groups of two, six, two, five and two, so
 * a topic added or moved must stay inside its group.
 */
#include "units/unit6/journal/JournalExtendedData.h"

#include <array>
#include <filesystem>
#include <utility>

#include "platform/Device.h"
#include "units/unit6/Unit.h"

namespace units::unit6::journal {

namespace {

using D = JournalData;
using Topic = shared::notebook::TopicRow<D>;

/// The topics in the order of the index's sense groups: smell, see, hear, taste, touch. The tags
/// and captions write "fragant", the word lines "fragrant".
constexpr std::array kTopics{
    Topic{.tag = D::TAG_OBJ_FRAGANT,
          .textEn = &D::string_fragant_en,
          .textEs = &D::string_fragant_es,
          .voEn = &D::audio_mvo_nb6_button_fragrant_01,
          .voEs = &D::audio_mvo_nb6_button_fragrant_spn},
    Topic{.tag = D::TAG_OBJ_STINKY,
          .textEn = &D::string_stinky_en,
          .textEs = &D::string_stinky_es,
          .voEn = &D::audio_mvo_nb6_button_stinky_01,
          .voEs = &D::audio_mvo_nb6_button_stinky_spn},
    Topic{.tag = D::TAG_OBJ_FULL,
          .textEn = &D::string_full_en,
          .textEs = &D::string_full_es,
          .voEn = &D::audio_mvo_nb6_button_full_01,
          .voEs = &D::audio_mvo_nb6_button_full_spn},
    Topic{.tag = D::TAG_OBJ_EMPTY,
          .textEn = &D::string_empty_en,
          .textEs = &D::string_empty_es,
          .voEn = &D::audio_mvo_nb6_button_empty_01,
          .voEs = &D::audio_mvo_nb6_button_empty_spn},
    Topic{.tag = D::TAG_OBJ_BIG,
          .textEn = &D::string_big_en,
          .textEs = &D::string_big_es,
          .voEn = &D::audio_mvo_nb6_button_big_01,
          .voEs = &D::audio_mvo_nb6_button_big_spn},
    Topic{.tag = D::TAG_OBJ_SMALL,
          .textEn = &D::string_small_en,
          .textEs = &D::string_small_es,
          .voEn = &D::audio_mvo_nb6_button_small_01,
          .voEs = &D::audio_mvo_nb6_button_small_spn},
    Topic{.tag = D::TAG_OBJ_BRIGHT,
          .textEn = &D::string_bright_en,
          .textEs = &D::string_bright_es,
          .voEn = &D::audio_mvo_nb6_button_bright_01,
          .voEs = &D::audio_mvo_nb6_button_bright_spn},
    Topic{.tag = D::TAG_OBJ_DIM,
          .textEn = &D::string_dim_en,
          .textEs = &D::string_dim_es,
          .voEn = &D::audio_mvo_nb6_button_dim_01,
          .voEs = &D::audio_mvo_nb6_button_dim_spn},
    Topic{.tag = D::TAG_OBJ_LOUD,
          .textEn = &D::string_loud_en,
          .textEs = &D::string_loud_es,
          .voEn = &D::audio_mvo_nb6_button_loud_01,
          .voEs = &D::audio_mvo_nb6_button_loud_spn},
    Topic{.tag = D::TAG_OBJ_QUIET,
          .textEn = &D::string_quiet_en,
          .textEs = &D::string_quiet_es,
          .voEn = &D::audio_mvo_nb6_button_quiet_01,
          .voEs = &D::audio_mvo_nb6_button_quiet_spn},
    Topic{.tag = D::TAG_OBJ_SWEET,
          .textEn = &D::string_sweet_en,
          .textEs = &D::string_sweet_es,
          .voEn = &D::audio_mvo_nb6_button_sweet_01,
          .voEs = &D::audio_mvo_nb6_button_sweet_spn},
    Topic{.tag = D::TAG_OBJ_BITTER,
          .textEn = &D::string_bitter_en,
          .textEs = &D::string_bitter_es,
          .voEn = &D::audio_mvo_nb6_button_bitter_01,
          .voEs = &D::audio_mvo_nb6_button_bitter_spn},
    Topic{.tag = D::TAG_OBJ_SALTY,
          .textEn = &D::string_salty_en,
          .textEs = &D::string_salty_es,
          .voEn = &D::audio_mvo_nb6_button_salty_01,
          .voEs = &D::audio_mvo_nb6_button_salty_spn},
    Topic{.tag = D::TAG_OBJ_SOUR,
          .textEn = &D::string_sour_en,
          .textEs = &D::string_sour_es,
          .voEn = &D::audio_mvo_nb6_button_sour_01,
          .voEs = &D::audio_mvo_nb6_button_sour_spn},
    Topic{.tag = D::TAG_OBJ_SPICY,
          .textEn = &D::string_spicy_en,
          .textEs = &D::string_spicy_es,
          .voEn = &D::audio_mvo_nb6_button_spicy_01,
          .voEs = &D::audio_mvo_nb6_button_spicy_spn},
    Topic{.tag = D::TAG_OBJ_HARD,
          .textEn = &D::string_hard_en,
          .textEs = &D::string_hard_es,
          .voEn = &D::audio_mvo_nb6_button_hard_01,
          .voEs = &D::audio_mvo_nb6_button_hard_spn},
    Topic{.tag = D::TAG_OBJ_SOFT,
          .textEn = &D::string_soft_en,
          .textEs = &D::string_soft_es,
          .voEn = &D::audio_mvo_nb6_button_soft_01,
          .voEs = &D::audio_mvo_nb6_button_soft_spn},
};

}  // namespace

// Static because the constructor calls it while the arguments of the base class are still being
// worked out, when no member of the object may be used yet. It only builds the path and creates
// nothing on disk.
std::string JournalExtendedData::deviceFolder()
{
    // The path's slash operator adds the separator where it is needed: "/data" and "notes" give
    // "/data/notes". The menu's folder name has to stay relative, since an absolute right side
    // would replace the storage folder instead of extending it. Changing that name moves the
    // notebook to another folder, and nothing here carries stored pages over.
    return (std::filesystem::path(platform::device().storage().storageFolder()) /
            std::string(Unit::kMenu.journalFolder))
        .string();
}

// The device is asked for its storage folder only when `folder` is empty, so a caller that names a
// folder never reaches the platform here. The table has static storage and outlives every
// catalogue built from it.
JournalExtendedData::JournalExtendedData(std::optional<std::string> locale, bool load, const std::string& folder)
    : NotebookCatalogue(std::move(locale), load, kTopics, folder.empty() ? deviceFolder() : folder)
{
}

}  // namespace units::unit6::journal
