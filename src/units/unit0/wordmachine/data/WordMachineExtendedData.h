/*
 * Ties unit 0's words to their panels by position: entry k of kPanels belongs to entry k of
 * kOrderedVideos, and positions 11 to 19 have no panel. The tables hold ids only; the constructor
 * looks them up and keeps the results as Interactive records, which the word machine picks by the
 * position of the last word. Moving a word among the first eleven means moving its panel too,
 * along with its entry in the word machine's kInstructionsTimes. Adding or removing a panel also
 * changes the word machine's own panel count.
 */
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "units/shared/wordmachine/WordMachineExtendedData.h"
#include "units/unit0/wordmachine/data/Interactive.h"
#include "units/unit0/wordmachine/data/WordMachineData.h"

namespace units::unit0::wordmachine::data {

/// Unit 0's word videos in play order: people at work, then places of the town.
constexpr std::array<std::string_view, 20> kOrderedVideos{
    "mkds_uni10_wmn01_sht01", "mkds_uni10_wmn01_sht02", "mkds_uni10_wmn01_sht03", "mkds_uni10_wmn01_sht04",
    "mkds_uni10_wmn01_sht05", "mkds_uni10_wmn01_sht06", "mkds_uni10_wmn01_sht07", "mkds_uni10_wmn01_sht08",
    "mkds_uni10_wmn01_sht09", "mkds_uni10_wmn01_sht10", "mkds_uni10_wmn01_sht11", "mkds_uni10_wmn01_sht12",
    "mkds_uni10_wmn01_sht13", "mkds_uni10_wmn01_sht14", "mkds_uni10_wmn01_sht15", "mkds_uni10_wmn01_sht16",
    "mkds_uni10_wmn01_sht17", "mkds_uni10_wmn01_sht18", "mkds_uni10_wmn01_sht19", "mkds_uni10_wmn01_sht20",
};

/// One option of a panel by the ids of its entries.
struct PanelOption {
    // The image id must name a picture, the other two must name sounds, or the constructor throws.
    // The word is spoken first and the comment after it, so swapping the two ids compiles but
    // turns the speech round.
    std::string_view image, word, comment;
};

/// One panel by the ids of its entries; panel k belongs to play position k.
struct Panel {
    // The atlas is loaded and released with the panel, so the panel's pictures should come from
    // it. The intro is a sound; text, in spite of its name, is the id of the title picture.
    std::string_view atlas, intro, text;
    // How many entries of options are filled, from the front. It must be kept in step by hand: the
    // veterinarian has 3, so entries 3 and 4 are empty. Too small a count silently drops the last
    // options, and too large a one looks up an empty id.
    int count;
    // The order decides the place on the panel: the first option is the person on the left card,
    // the others fill the grid row by row. For the police panel the badge stands at (540, 218),
    // the vehicle at (800, 218), the walkie at (540, 418) and the whistle at (800, 418). Five is
    // also the most the panel can show.
    std::array<PanelOption, 5> options;
};

// Some sounds serve several panels: the walkie-talkie lines belong to the police, firefighter and
// paramedic panels, and the whistle, stethoscope and work glove lines to two each. The records
// then refer to the same ids, so a change to such a sound is heard in each of these panels, while
// the pictures have ids of their own.
constexpr std::array<Panel, 11> kPanels{{
    Panel{"interactive_veterinarian",
          "vo_iwm_veterinarian_intro",
          "interactive_veterinarian_text",
          3,
          {{{"interactive_veterinarian_drawing", "mvo_both_veterinarian", "vo_iwm_veterinarian_comment"},
            {"interactive_veterinarian_dogbiscuit", "mvo_both_dogtreat", "vo_iwm_dogtreat_comment"},
            {"interactive_veterinarian_pet", "mvo_both_sickpet", "vo_iwm_sickpet_comment"}}}},
    Panel{"interactive_police",
          "vo_iwm_policeofficer_intro",
          "interactive_police_text",
          5,
          {{{"interactive_police_drawing", "mvo_both_policeofficer", "vo_iwm_policeofficer_comment"},
            {"interactive_police_badge", "mvo_both_badge", "vo_iwm_policebadge_comment"},
            {"interactive_police_vehicle", "mvo_both_policecar", "vo_iwm_policecar_comment"},
            {"interactive_police_walkie", "mvo_both_walkietalkie", "vo_iwm_walkietalkie_comment"},
            {"interactive_police_whistle", "mvo_both_whistle", "vo_iwm_whistle_comment"}}}},
    Panel{"interactive_busdriver",
          "vo_iwm_schoolbusdriver_intro",
          "interactive_busdriver_text",
          3,
          {{{"interactive_busdriver_drawing", "mvo_both_schoolbusdriver", "vo_iwm_schoolbusdriver_comment"},
            {"interactive_busdriver_drakko", "mvo_both_student", "vo_iwm_student_comment"},
            {"interactive_busdriver_vehicle", "mvo_both_schoolbus", "vo_iwm_schoolbus_comment"}}}},
    Panel{"interactive_firefighter",
          "vo_iwm_firefighter_intro",
          "interactive_firefighter_text",
          4,
          {{{"interactive_firefighter_drawing", "mvo_both_firefighter", "vo_iwm_firefighter_comment"},
            {"interactive_firefighter_hose", "mvo_both_firehose", "vo_iwm_firehose_comment"},
            {"interactive_firefighter_vehicle", "mvo_both_firetruck", "vo_iwm_firetruck_comment"},
            {"interactive_firefighter_walkie", "mvo_both_walkietalkie", "vo_iwm_walkietalkie_comment"}}}},
    Panel{"interactive_paramedic",
          "vo_iwm_paramedic_intro",
          "interactive_paramedic_text",
          5,
          {{{"interactive_paramedic_drawing", "mvo_both_paramedic", "vo_iwm_paramedic_comment"},
            {"interactive_paramedic_kit", "mvo_both_firstaidkit", "vo_iwm_firstaidkit_comment"},
            {"interactive_paramedic_stethoscope", "mvo_both_stethoscope", "vo_iwm_stethoscope_comment"},
            {"interactive_paramedic_vehicle", "mvo_both_ambulance", "vo_iwm_ambulance_comment"},
            {"interactive_paramedic_walkie", "mvo_both_walkietalkie", "vo_iwm_walkietalkie_comment"}}}},
    Panel{"interactive_mail",
          "vo_iwm_mailcarrier_intro",
          "interactive_mail_text",
          4,
          {{{"interactive_mail_drawing", "mvo_both_mailcarrier", "vo_iwm_mailcarrier_comment"},
            {"interactive_mail_bag", "mvo_both_mailbag", "vo_iwm_mailbag_comment"},
            {"interactive_mail_letters", "mvo_both_letters", "vo_iwm_letters_comment"},
            {"interactive_mail_vehicle", "mvo_both_mailtruck", "vo_iwm_mailtruck_comment"}}}},
    Panel{"interactive_construction",
          "vo_iwm_constructionworker_intro",
          "interactive_construction_text",
          4,
          {{{"interactive_construction_drawing", "mvo_both_constructionworker", "vo_iwm_constructionworker_comment"},
            {"interactive_construction_gloves", "mvo_both_workgloves", "vo_iwm_workgloves_comment"},
            {"interactive_construction_hammer", "mvo_both_hammer", "vo_iwm_hammer_comment"},
            {"interactive_construction_hardcap", "mvo_both_hardhat", "vo_iwm_hardhat_comment"}}}},
    Panel{"interactive_doctor",
          "vo_iwm_doctor_intro",
          "interactive_doctor_text",
          3,
          {{{"interactive_doctor_drawing", "mvo_both_doctor", "vo_iwm_doctor_comment"},
            {"interactive_doctor_labcoat", "mvo_both_labcoat", "vo_iwm_labcoat_comment"},
            {"interactive_doctor_stethoscope", "mvo_both_stethoscope", "vo_iwm_stethoscope_comment"}}}},
    Panel{"interactive_teacher",
          "vo_iwm_teacher_intro",
          "interactive_teacher_text",
          3,
          {{{"interactive_teacher_drawing", "mvo_both_teacher", "vo_iwm_teacher_comment"},
            {"interactive_teacher_board", "mvo_both_whiteboard", "vo_iwm_whiteboard_comment"},
            {"interactive_teacher_book", "mvo_both_book", "vo_iwm_book_comment"}}}},
    Panel{"interactive_crossing",
          "vo_iwm_crossingguard_intro",
          "interactive_crossing_text",
          4,
          {{{"interactive_crossing_drawing", "mvo_both_crossingguard", "vo_iwm_crossingguard_comment"},
            {"interactive_crossing_signal", "mvo_both_stopsign", "vo_iwm_stopsign_comment"},
            {"interactive_crossing_vest", "mvo_both_safetyvest", "vo_iwm_safetyvest_comment"},
            {"interactive_crossing_whistle", "mvo_both_whistle", "vo_iwm_whistle_comment"}}}},
    Panel{"interactive_sanitation",
          "vo_iwm_sanitationworker_intro",
          "interactive_sanitation_text",
          5,
          {{{"interactive_sanitation_drawing", "mvo_both_sanitationworker", "vo_iwm_sanitationworker_comment"},
            {"interactive_sanitation_bag", "mvo_both_trashbag", "vo_iwm_trashbag_comment"},
            {"interactive_sanitation_can", "mvo_both_trashcan", "vo_iwm_trashcan_comment"},
            {"interactive_sanitation_gloves", "mvo_both_workgloves", "vo_iwm_workgloves_comment"},
            {"interactive_sanitation_vehicle", "mvo_both_garbagetruck", "vo_iwm_garbagetruck_comment"}}}},
}};

/// Unit 0's word machine bindings with their play order and the records of the eleven panels.
/// Owned by the word machine scene; the records are built afresh on every visit.
class WordMachineExtendedData : public shared::wordmachine::WordMachineExtendedData<WordMachineData> {
public:
    // Makes one record for each entry of kPanels, in the same order. It only looks the entries up;
    // a panel's resources are loaded later, by manageResources() when the panel opens.
    WordMachineExtendedData();

    // The index is the play position, so callers must keep it below 11. The list is empty after
    // disposal.
    [[nodiscard]] const std::vector<base::Ref<Interactive>>& interactives() const { return _interactives; }

protected:
    // Disposes the records first and the base's bindings after them, because the records refer to
    // sounds and pictures held there.
    void onDispose() override;

private:
    // Filled by the constructor and emptied by onDispose(); the order must stay that of kPanels,
    // since nothing in a record tells which word it belongs to.
    std::vector<base::Ref<Interactive>> _interactives;
};

}  // namespace units::unit0::wordmachine::data
