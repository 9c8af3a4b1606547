/*
 * Supplies the shapes notebook with its table of six topics and with the folder it works in. The
 * constructor hands the locale, the load flag, the table and the chosen folder straight to
 * `NotebookCatalogue`, and this class adds no work of its own.
 */
#include "units/unit9/journal/JournalExtendedData.h"

#include <array>
#include <filesystem>
#include <utility>

#include "platform/Device.h"

namespace units::unit9::journal {

namespace {

using D = JournalData;
using Topic = shared::notebook::TopicRow<D>;

// A row names members of `D` by address, so the table is a compile-time constant that needs no
// data object. The array takes its size from the rows: a new topic needs just another `Topic`
// here.
constexpr std::array kTopics{
    Topic{.tag = D::TAG_SPHERE,
          .textEn = &D::string_sphere_en,
          .textEs = &D::string_sphere_es,
          .voEn = &D::audio_mvo_sphere_en,
          .voEs = &D::audio_mvo_sphere_es},
    Topic{.tag = D::TAG_CUBE,
          .textEn = &D::string_cube_en,
          .textEs = &D::string_cube_es,
          .voEn = &D::audio_mvo_cube_en,
          .voEs = &D::audio_mvo_cube_es},
    Topic{.tag = D::TAG_CYLINDER,
          .textEn = &D::string_cylinder_en,
          .textEs = &D::string_cylinder_es,
          .voEn = &D::audio_mvo_cylinder_en,
          .voEs = &D::audio_mvo_cylinder_es},
    Topic{.tag = D::TAG_PYRAMID,
          .textEn = &D::string_pyramid_en,
          .textEs = &D::string_pyramid_es,
          .voEn = &D::audio_mvo_pyramid_en,
          .voEs = &D::audio_mvo_pyramid_es},
    Topic{.tag = D::TAG_PRISM,
          .textEn = &D::string_prism_en,
          .textEs = &D::string_prism_es,
          .voEn = &D::audio_mvo_prism_en,
          .voEs = &D::audio_mvo_prism_es},
    Topic{.tag = D::TAG_CONE,
          .textEn = &D::string_cone_en,
          .textEs = &D::string_cone_es,
          .voEn = &D::audio_mvo_cone_en,
          .voEs = &D::audio_mvo_cone_es},
};

}  // namespace

std::string JournalExtendedData::deviceFolder()
{
    // Only joins the path and creates nothing on disk: a storage folder `/data` gives
    // `/data/unit9.journal`.
    return (std::filesystem::path(platform::device().storage().storageFolder()) / "unit9.journal").string();
}

// An empty `folder` selects the device's folder; a given one is used as it stands, and the device
// is then not asked.
JournalExtendedData::JournalExtendedData(std::optional<std::string> locale, bool load, const std::string& folder)
    : NotebookCatalogue(std::move(locale), load, kTopics, folder.empty() ? deviceFolder() : folder)
{
}

}  // namespace units::unit9::journal
