/*
 * Holds the questions of the unit's quiz as compile-time tables: one tutorial question and six
 * rounds, bundled into a single constant that the quiz description picks up through one accessor.
 * A row joins two voice lines to the picture ids that count as correct, and to an easel picture or
 * a video. Ids read as category, then picture, so 11-0 is the apple among the sweet things. The
 * optional lists adjust which other pictures suit the question. The rounds refer to the same ids
 * throughout, so renumbering a picture means changing every table that names it.
 */
#include "units/unit6/game/RoundsData.h"

#include <array>

namespace units::unit6::game {

namespace {

using shared::quiz::Question;

// Categories 0 to 15: body parts, bright, dim, empty, full, loud, quiet, stinky, fragrant, hard,
// soft, sweet, bitter, sour, salty, spicy. After a category's pictures the easel has its word
// picture and its pairs of opposites.

constexpr Question kTutorial{.audioHalf1 = "vo_sg19_findalltheapples", .audioHalf2 = "vo_sg21_findmoreapples", .corrects = {"11-0"}, .easelDisplay = "11-0", .excluded = {"15-0"}};

// Round 1 asks for one named thing, so each row has a single correct id and shows that same id on
// the easel. Exclusions part pictures that are easily confused: tea (12-0) and coffee (12-1)
// exclude each other, as do plants and flowers, and lemonades and lemons. An exclusion works for
// its own row only: the night light row excludes the lamp, 1-2, but the lamp row excludes nothing.
// The tutorial question is the apple row with the hot pepper, 15-0, excluded as well. The array's
// length is deduced from the rows, which is why each one spells out its Question type.
constexpr std::array kRound1{
    Question{.audioHalf1 = "vo_sg19_findalltheeyes", .audioHalf2 = "vo_sg21_findmoreeyes", .corrects = {"0-0"}, .easelDisplay = "0-0"},
    Question{.audioHalf1 = "vo_sg19_findallthetongues", .audioHalf2 = "vo_sg21_findmoretongues", .corrects = {"0-1"}, .easelDisplay = "0-1"},
    Question{.audioHalf1 = "vo_sg19_findallthefingers", .audioHalf2 = "vo_sg21_findmorefingers", .corrects = {"0-2"}, .easelDisplay = "0-2"},
    Question{.audioHalf1 = "vo_sg19_findallthenoses", .audioHalf2 = "vo_sg21_findmorenoses", .corrects = {"0-3"}, .easelDisplay = "0-3"},
    Question{.audioHalf1 = "vo_sg19_findalltheears", .audioHalf2 = "vo_sg21_findmoreears", .corrects = {"0-4"}, .easelDisplay = "0-4"},
    Question{.audioHalf1 = "vo_sg19_findalltheflashlights", .audioHalf2 = "vo_sg21_findmoreflashlights", .corrects = {"1-0"}, .easelDisplay = "1-0"},
    Question{.audioHalf1 = "vo_sg19_findallthesuns", .audioHalf2 = "vo_sg21_findmoresuns", .corrects = {"1-1"}, .easelDisplay = "1-1"},
    Question{.audioHalf1 = "vo_sg19_findallthelamps", .audioHalf2 = "vo_sg21_findmorelamps", .corrects = {"1-2"}, .easelDisplay = "1-2"},
    Question{.audioHalf1 = "vo_sg19_findallthenightlights", .audioHalf2 = "vo_sg21_findmorenightlights", .corrects = {"2-0"}, .easelDisplay = "2-0", .excluded = {"1-2"}},
    Question{.audioHalf1 = "vo_sg19_findallthestars", .audioHalf2 = "vo_sg21_findmorestars", .corrects = {"2-1"}, .easelDisplay = "2-1"},
    Question{.audioHalf1 = "vo_sg19_findallthecandles", .audioHalf2 = "vo_sg21_findmorecandles", .corrects = {"2-2"}, .easelDisplay = "2-2"},
    Question{.audioHalf1 = "vo_sg19_findalltheemptybaskets", .audioHalf2 = "vo_sg21_findmoreemptybaskets", .corrects = {"3-0"}, .easelDisplay = "3-0"},
    Question{.audioHalf1 = "vo_sg19_findalltheemptybottles", .audioHalf2 = "vo_sg21_findmoreemptybottles", .corrects = {"3-1"}, .easelDisplay = "3-1"},
    Question{.audioHalf1 = "vo_sg19_findalltheemptyboxes", .audioHalf2 = "vo_sg21_findmoreemptyboxes", .corrects = {"3-2"}, .easelDisplay = "3-2"},
    Question{.audioHalf1 = "vo_sg19_findalltheemptybags", .audioHalf2 = "vo_sg21_findmoreemptybags", .corrects = {"3-3"}, .easelDisplay = "3-3"},
    Question{.audioHalf1 = "vo_sg19_findallthefullbaskets", .audioHalf2 = "vo_sg21_findmorefullbaskets", .corrects = {"4-0"}, .easelDisplay = "4-0"},
    Question{.audioHalf1 = "vo_sg19_findallthefullbottles", .audioHalf2 = "vo_sg21_findmorefullbottles", .corrects = {"4-1"}, .easelDisplay = "4-1"},
    Question{.audioHalf1 = "vo_sg19_findallthefullboxes", .audioHalf2 = "vo_sg21_findmorefullboxes", .corrects = {"4-2"}, .easelDisplay = "4-2"},
    Question{.audioHalf1 = "vo_sg19_findallthefullbags", .audioHalf2 = "vo_sg21_findmorefullbags", .corrects = {"4-3"}, .easelDisplay = "4-3"},
    Question{.audioHalf1 = "vo_sg19_findallthevacuumcleaners", .audioHalf2 = "vo_sg21_findmorevacuumcleaners", .corrects = {"5-0"}, .easelDisplay = "5-0"},
    Question{.audioHalf1 = "vo_sg19_findallthealarmclocks", .audioHalf2 = "vo_sg21_findmorealarmclocks", .corrects = {"5-1"}, .easelDisplay = "5-1"},
    Question{.audioHalf1 = "vo_sg19_findallthefiretrucks", .audioHalf2 = "vo_sg21_findmorefiretrucks", .corrects = {"5-2"}, .easelDisplay = "5-2"},
    Question{.audioHalf1 = "vo_sg19_findalltheairplanes", .audioHalf2 = "vo_sg21_findmoreairplanes", .corrects = {"5-3"}, .easelDisplay = "5-3"},
    Question{.audioHalf1 = "vo_sg19_findallthecrickets", .audioHalf2 = "vo_sg21_findmorecrickets", .corrects = {"6-0"}, .easelDisplay = "6-0"},
    Question{.audioHalf1 = "vo_sg19_findallthescooters", .audioHalf2 = "vo_sg21_findmorescooters", .corrects = {"6-1"}, .easelDisplay = "6-1"},
    Question{.audioHalf1 = "vo_sg19_findallthekites", .audioHalf2 = "vo_sg21_findmorekites", .corrects = {"6-2"}, .easelDisplay = "6-2"},
    Question{.audioHalf1 = "vo_sg19_findallthestinkyfish", .audioHalf2 = "vo_sg21_findmorestinkyfish", .corrects = {"7-0"}, .easelDisplay = "7-0"},
    Question{.audioHalf1 = "vo_sg19_findalltherotteneggs", .audioHalf2 = "vo_sg21_findmorerotteneggs", .corrects = {"7-1"}, .easelDisplay = "7-1"},
    Question{.audioHalf1 = "vo_sg19_findallthestinkysocks", .audioHalf2 = "vo_sg21_findmorestinkysocks", .corrects = {"7-2"}, .easelDisplay = "7-2"},
    Question{.audioHalf1 = "vo_sg19_findallthetrashbags", .audioHalf2 = "vo_sg21_findmoretrashbags", .corrects = {"7-3"}, .easelDisplay = "7-3"},
    Question{.audioHalf1 = "vo_sg19_findalltheloavesofbread", .audioHalf2 = "vo_sg21_findmoreloavesofbread", .corrects = {"8-0"}, .easelDisplay = "8-0"},
    Question{.audioHalf1 = "vo_sg19_findallthecookies", .audioHalf2 = "vo_sg21_findmorecookies", .corrects = {"8-1"}, .easelDisplay = "8-1"},
    Question{.audioHalf1 = "vo_sg19_findalltheplants", .audioHalf2 = "vo_sg21_findmoreplants", .corrects = {"8-2"}, .easelDisplay = "8-2", .excluded = {"8-3"}},
    Question{.audioHalf1 = "vo_sg19_findalltheflowers", .audioHalf2 = "vo_sg21_findmoreflowers", .corrects = {"8-3"}, .easelDisplay = "8-3", .excluded = {"8-2"}},
    Question{.audioHalf1 = "vo_sg19_findallthebricks", .audioHalf2 = "vo_sg21_findmorebricks", .corrects = {"9-0"}, .easelDisplay = "9-0"},
    Question{.audioHalf1 = "vo_sg19_findallthemetalpots", .audioHalf2 = "vo_sg21_findmoremetalpots", .corrects = {"9-1"}, .easelDisplay = "9-1"},
    Question{.audioHalf1 = "vo_sg19_findalltherocks", .audioHalf2 = "vo_sg21_findmorerocks", .corrects = {"9-2"}, .easelDisplay = "9-2"},
    Question{.audioHalf1 = "vo_sg19_findalltheblankets", .audioHalf2 = "vo_sg21_findmoreblankets", .corrects = {"10-0"}, .easelDisplay = "10-0"},
    Question{.audioHalf1 = "vo_sg19_findalltheteddybears", .audioHalf2 = "vo_sg21_findmoreteddybears", .corrects = {"10-1"}, .easelDisplay = "10-1"},
    Question{.audioHalf1 = "vo_sg19_findallthepillows", .audioHalf2 = "vo_sg21_findmorepillows", .corrects = {"10-2"}, .easelDisplay = "10-2"},
    Question{.audioHalf1 = "vo_sg19_findalltheapples", .audioHalf2 = "vo_sg21_findmoreapples", .corrects = {"11-0"}, .easelDisplay = "11-0"},
    Question{.audioHalf1 = "vo_sg19_findallthebananas", .audioHalf2 = "vo_sg21_findmorebananas", .corrects = {"11-1"}, .easelDisplay = "11-1"},
    Question{.audioHalf1 = "vo_sg19_findalltheicecreams", .audioHalf2 = "vo_sg21_findmoreicecreams", .corrects = {"11-2"}, .easelDisplay = "11-2"},
    Question{.audioHalf1 = "vo_sg19_findallthecakes", .audioHalf2 = "vo_sg21_findmorecakes", .corrects = {"11-3"}, .easelDisplay = "11-3"},
    Question{.audioHalf1 = "vo_sg19_findallthewatermelons", .audioHalf2 = "vo_sg21_findmorewatermelons", .corrects = {"11-4"}, .easelDisplay = "11-4"},
    Question{.audioHalf1 = "vo_sg19_findallthecupsoftea", .audioHalf2 = "vo_sg21_findmorecupsoftea", .corrects = {"12-0"}, .easelDisplay = "12-0", .excluded = {"12-1"}},
    Question{.audioHalf1 = "vo_sg19_findallthecupsofcoffee", .audioHalf2 = "vo_sg21_findmorecupsofcoffee", .corrects = {"12-1"}, .easelDisplay = "12-1", .excluded = {"12-0"}},
    Question{.audioHalf1 = "vo_sg19_findallthelemonades", .audioHalf2 = "vo_sg21_findmorelemonades", .corrects = {"13-0"}, .easelDisplay = "13-0", .excluded = {"13-2"}},
    Question{.audioHalf1 = "vo_sg19_findallthepickles", .audioHalf2 = "vo_sg21_findmorepickles", .corrects = {"13-1"}, .easelDisplay = "13-1"},
    Question{.audioHalf1 = "vo_sg19_findallthelemons", .audioHalf2 = "vo_sg21_findmorelemons", .corrects = {"13-2"}, .easelDisplay = "13-2", .excluded = {"13-0"}},
    Question{.audioHalf1 = "vo_sg19_findallthebowlsofpopcorn", .audioHalf2 = "vo_sg21_findmorebowlsofpopcorn", .corrects = {"14-0"}, .easelDisplay = "14-0"},
    Question{.audioHalf1 = "vo_sg19_findallthebagsofchips", .audioHalf2 = "vo_sg21_findmorebagsofchips", .corrects = {"14-1"}, .easelDisplay = "14-1"},
    Question{.audioHalf1 = "vo_sg19_findallthepretzels", .audioHalf2 = "vo_sg21_findmorepretzels", .corrects = {"14-2"}, .easelDisplay = "14-2"},
    Question{.audioHalf1 = "vo_sg19_findallthefrenchfries", .audioHalf2 = "vo_sg21_findmorefrenchfries", .corrects = {"14-3"}, .easelDisplay = "14-3"},
    Question{.audioHalf1 = "vo_sg19_findallthehotpeppers", .audioHalf2 = "vo_sg21_findmorehotpeppers", .corrects = {"15-0"}, .easelDisplay = "15-0"},
};
// Round 2 asks for a whole quality, with one row for each category except the body parts and the
// quiet things. The easel shows the category's word picture, whose number follows its last
// picture: bright has 1-0 to 1-2, so its word is 1-3. Count the category's own pictures, not the
// correct ids: sweet accepts six, but one is the cookie, 8-1, so its word is 11-5. A picture added
// to a category would therefore collide with an easel id already in use. Hard and soft give an
// included list, made of the opposite category and a few other things, where the other rows rely
// on exclusions or on nothing.
constexpr std::array kRound2{
    Question{.audioHalf1 = "vo_sg22_findall_bright", .audioHalf2 = "vo_sg22_findall_brightagain", .corrects = {"1-0", "1-1", "1-2"}, .easelDisplay = "1-3", .excluded = {"2-1", "2-2", "2-0"}},
    Question{.audioHalf1 = "vo_sg22_findall_dim", .audioHalf2 = "vo_sg22_findall_dimagain", .corrects = {"2-0", "2-1", "2-2"}, .easelDisplay = "2-3"},
    Question{.audioHalf1 = "vo_sg22_findall_empty", .audioHalf2 = "vo_sg22_findall_emptyagain", .corrects = {"3-0", "3-1", "3-2", "3-3"}, .easelDisplay = "3-4"},
    Question{.audioHalf1 = "vo_sg22_findall_full", .audioHalf2 = "vo_sg22_findall_fullagain", .corrects = {"4-0", "4-1", "4-2", "4-3"}, .easelDisplay = "4-4"},
    Question{.audioHalf1 = "vo_sg22_findall_loud", .audioHalf2 = "vo_sg22_findall_loudagain", .corrects = {"5-0", "5-1", "5-2", "5-3"}, .easelDisplay = "5-4", .excluded = {"6-1"}},
    Question{.audioHalf1 = "vo_sg22_findall_stinky", .audioHalf2 = "vo_sg22_findall_stinkyagain", .corrects = {"7-0", "7-1", "7-2", "7-3"}, .easelDisplay = "7-4", .excluded = {"13-1"}},
    Question{.audioHalf1 = "vo_sg22_findall_fragrant", .audioHalf2 = "vo_sg22_findall_fragrantagain", .corrects = {"8-0", "8-1", "8-2", "8-3"}, .easelDisplay = "8-4", .excluded = {"11-0", "11-1", "11-2", "11-3", "11-4", "12-0", "12-1", "13-0", "14-0", "14-1", "14-2", "14-3", "13-2"}},
    Question{.audioHalf1 = "vo_sg22_findall_hard", .audioHalf2 = "vo_sg22_findall_hardagain", .corrects = {"9-0", "9-1", "9-2"}, .easelDisplay = "9-3", .included = {"10-0", "10-1", "10-2", "7-2", "11-2"}},
    Question{.audioHalf1 = "vo_sg22_findall_soft", .audioHalf2 = "vo_sg22_findall_softagain", .corrects = {"10-0", "10-1", "10-2"}, .easelDisplay = "10-3", .included = {"9-0", "9-1", "9-2", "1-1", "2-1", "5-3", "5-2", "5-1", "6-2", "6-1"}},
    Question{.audioHalf1 = "vo_sg22_findall_sweet", .audioHalf2 = "vo_sg22_findall_sweetagain", .corrects = {"11-0", "11-1", "11-2", "11-3", "11-4", "8-1"}, .easelDisplay = "11-5", .excluded = {"13-0", "8-0", "4-0"}},
    Question{.audioHalf1 = "vo_sg22_findall_bitter", .audioHalf2 = "vo_sg22_findall_bitteragain", .corrects = {"12-0", "12-1"}, .easelDisplay = "12-2", .excluded = {"13-0"}},
    Question{.audioHalf1 = "vo_sg22_findall_sour", .audioHalf2 = "vo_sg22_findall_souragain", .corrects = {"13-0", "13-1", "13-2"}, .easelDisplay = "13-3", .excluded = {"13-1"}},
    Question{.audioHalf1 = "vo_sg22_findall_salty", .audioHalf2 = "vo_sg22_findall_saltyagain", .corrects = {"14-0", "14-1", "14-2", "14-3"}, .easelDisplay = "14-4", .excluded = {"13-1"}},
    Question{.audioHalf1 = "vo_sg22_findall_spicy", .audioHalf2 = "vo_sg22_findall_spicyagain", .corrects = {"15-0"}, .easelDisplay = "15-1", .excluded = {"13-1", "14-1"}},
};
// Round 3 names a sense and expects the body part that does the sensing, so the answer is a single
// picture of category 0. Each row lists the other four body parts as distractors: touch expects
// the finger, 0-2, and lists 0-0, 0-1, 0-3 and 0-4. A body part added to the category has to be
// written into these lists by hand, and the correct id must stay out of its own row's list. The
// second voice line is the one round 1 uses for the same body part, so replacing such a recording
// affects both rounds.
constexpr std::array kRound3{
    Question{.audioHalf1 = "vo_sg23_findall_body_see", .audioHalf2 = "vo_sg21_findmoreeyes", .corrects = {"0-0"}, .easelDisplay = "0-0", .distractors = {"0-1", "0-2", "0-3", "0-4"}},
    Question{.audioHalf1 = "vo_sg23_findall_body_taste", .audioHalf2 = "vo_sg21_findmoretongues", .corrects = {"0-1"}, .easelDisplay = "0-1", .distractors = {"0-0", "0-2", "0-3", "0-4"}},
    Question{.audioHalf1 = "vo_sg23_findall_body_touch", .audioHalf2 = "vo_sg21_findmorefingers", .corrects = {"0-2"}, .easelDisplay = "0-2", .distractors = {"0-0", "0-1", "0-3", "0-4"}},
    Question{.audioHalf1 = "vo_sg23_findall_body_smell", .audioHalf2 = "vo_sg21_findmorenoses", .corrects = {"0-3"}, .easelDisplay = "0-3", .distractors = {"0-0", "0-1", "0-2", "0-4"}},
    Question{.audioHalf1 = "vo_sg23_findall_body_hear", .audioHalf2 = "vo_sg21_findmoreears", .corrects = {"0-4"}, .easelDisplay = "0-4", .distractors = {"0-0", "0-1", "0-2", "0-3"}},
};
// Round 4 poses its question through a scene, so its rows name a video and leave the easel picture
// unset. The follow-up lines are shared with round 2, but the answers can be narrower. Bright
// accepts only the flashlight and the lamp here, and the sun, 1-1, moves to the exclusions;
// fragrant keeps bread and cookies and excludes plants and flowers. A picture dropped from the
// answers is excluded rather than just left out, since it still has the quality asked for and
// would make a confusing wrong answer. Soft excludes socks, bread and ice cream for the same
// reason.
constexpr std::array kRound4{
    Question{.audioHalf1 = "vo_sg24_findscenario_bright", .audioHalf2 = "vo_sg22_findall_brightagain", .corrects = {"1-0", "1-2"}, .excluded = {"1-1", "2-1", "2-2", "2-0"}, .video = "bright"},
    Question{.audioHalf1 = "vo_sg24_findscenario_soft", .audioHalf2 = "vo_sg22_findall_softagain", .corrects = {"10-0", "10-1", "10-2"}, .excluded = {"7-2", "8-0", "11-2"}, .video = "soft"},
    Question{.audioHalf1 = "vo_sg24_findscenario_loud", .audioHalf2 = "vo_sg22_findall_loudagain", .corrects = {"5-0", "5-1", "5-2", "5-3"}, .excluded = {"0-4"}, .video = "loud"},
    Question{.audioHalf1 = "vo_sg24_findscenario_fragrant", .audioHalf2 = "vo_sg22_findall_fragrantagain", .corrects = {"8-0", "8-1"}, .excluded = {"8-2", "8-3", "11-3", "12-1", "12-0", "14-0", "14-3", "14-2", "14-1", "11-0", "11-1", "11-4", "11-2"}, .video = "fragant"},
    Question{.audioHalf1 = "vo_sg24_findscenario_salty", .audioHalf2 = "vo_sg22_findall_saltyagain", .corrects = {"14-0", "14-1", "14-2", "14-3"}, .excluded = {"13-1"}, .video = "salty"},
};
// Round 5 asks for both halves of a pair of opposites, so each row has two correct ids from
// neighbouring categories, such as the sun, 1-1, and the star, 2-1. The easel's pair picture is
// filed under the first of the two categories, with a number above that category's word picture:
// empty has its word at 3-4 and its pairs at 3-5 to 3-8. The numbers may have gaps, as 1-4 and 5-7
// are not used in these tables, so take an id from the artwork and not by counting rows. Rows with
// coffee exclude tea and the other way round, because the two cups look alike.
constexpr std::array kRound5{
    Question{.audioHalf1 = "vo_sg25_findopp_sunandstar", .audioHalf2 = "vo_sg25_findopp_sunandstar_more", .corrects = {"1-1", "2-1"}, .easelDisplay = "1-5"},
    Question{.audioHalf1 = "vo_sg25_findopp_flashlightandnightlight", .audioHalf2 = "vo_sg25_findopp_flashlightandnightlight_more", .corrects = {"1-0", "2-0"}, .easelDisplay = "1-6"},
    Question{.audioHalf1 = "vo_sg25_findopp_emptyfullbasket", .audioHalf2 = "vo_sg25_findopp_emptyfullbasket_more", .corrects = {"3-0", "4-0"}, .easelDisplay = "3-5"},
    Question{.audioHalf1 = "vo_sg25_findopp_emptyfullbottle", .audioHalf2 = "vo_sg25_findopp_emptyfullbottle_more", .corrects = {"3-1", "4-1"}, .easelDisplay = "3-6"},
    Question{.audioHalf1 = "vo_sg25_findopp_emptyfullbox", .audioHalf2 = "vo_sg25_findopp_emptyfullbox_more", .corrects = {"3-2", "4-2"}, .easelDisplay = "3-7"},
    Question{.audioHalf1 = "vo_sg25_findopp_emptyfullbag", .audioHalf2 = "vo_sg25_findopp_emptyfullbag_more", .corrects = {"3-3", "4-3"}, .easelDisplay = "3-8"},
    Question{.audioHalf1 = "vo_sg25_findopp_airplaneandkite", .audioHalf2 = "vo_sg25_findopp_airplaneandkite_more", .corrects = {"5-3", "6-2"}, .easelDisplay = "5-5"},
    Question{.audioHalf1 = "vo_sg25_findopp_firetruckandscooter", .audioHalf2 = "vo_sg25_findopp_firetruckandscooter_more", .corrects = {"5-2", "6-1"}, .easelDisplay = "5-6"},
    Question{.audioHalf1 = "vo_sg25_findopp_vacuumandscooter", .audioHalf2 = "vo_sg25_findopp_vacuumandscooter_more", .corrects = {"5-0", "6-1"}, .easelDisplay = "5-8"},
    Question{.audioHalf1 = "vo_sg25_findopp_trashbagandflower", .audioHalf2 = "vo_sg25_findopp_trashbagandflower_more", .corrects = {"7-3", "8-3"}, .easelDisplay = "7-5"},
    Question{.audioHalf1 = "vo_sg25_findopp_socksandplants", .audioHalf2 = "vo_sg25_findopp_socksandplants_more", .corrects = {"7-2", "8-2"}, .easelDisplay = "7-6"},
    Question{.audioHalf1 = "vo_sg25_findopp_fishandcookies", .audioHalf2 = "vo_sg25_findopp_fishandcookies_more", .corrects = {"7-0", "8-1"}, .easelDisplay = "7-7"},
    Question{.audioHalf1 = "vo_sg25_findopp_rockandpillow", .audioHalf2 = "vo_sg25_findopp_rockandpillow_more", .corrects = {"9-2", "10-2"}, .easelDisplay = "9-4"},
    Question{.audioHalf1 = "vo_sg25_findopp_metalpotandteddy", .audioHalf2 = "vo_sg25_findopp_metalpotandteddy_more", .corrects = {"9-1", "10-1"}, .easelDisplay = "9-5"},
    Question{.audioHalf1 = "vo_sg25_findopp_brickandblanket", .audioHalf2 = "vo_sg25_findopp_brickandblanket_more", .corrects = {"9-0", "10-0"}, .easelDisplay = "9-6"},
    Question{.audioHalf1 = "vo_sg25_findopp_watermelonandcoffee", .audioHalf2 = "vo_sg25_findopp_watermelonandcoffee_more", .corrects = {"11-4", "12-1"}, .easelDisplay = "11-6", .excluded = {"12-0"}},
    Question{.audioHalf1 = "vo_sg25_findopp_cakeandtea", .audioHalf2 = "vo_sg25_findopp_cakeandtea_more", .corrects = {"11-3", "12-0"}, .easelDisplay = "11-7", .excluded = {"12-1"}},
    Question{.audioHalf1 = "vo_sg25_findopp_bananaandcoffee", .audioHalf2 = "vo_sg25_findopp_bananaandcoffee_more", .corrects = {"11-1", "12-1"}, .easelDisplay = "11-8", .excluded = {"12-0"}},
    Question{.audioHalf1 = "vo_sg25_findopp_appleandtea", .audioHalf2 = "vo_sg25_findopp_appleandtea_more", .corrects = {"11-0", "12-0"}, .easelDisplay = "11-9", .excluded = {"12-1"}},
    Question{.audioHalf1 = "vo_sg25_findopp_icecreamandcoffee", .audioHalf2 = "vo_sg25_findopp_icecreamandcoffee_more", .corrects = {"11-2", "12-1"}, .easelDisplay = "11-10", .excluded = {"12-0"}},
};
// Round 6 shows one thing on the easel and asks for everything of the opposite quality: the
// flashlight, 1-0, asks for dim things. In every row the easel's own id comes first in the
// exclusions, so a copied row needs both places changed. Doubtful answers are excluded too: the
// star, 2-1, counts as dim in round 2 but not here, and the cookie, 8-1, is no longer accepted as
// sweet. The hard and soft rows repeat the included lists of round 2 whole, so the easel's id
// stands in both lists, as 9-0 does in the brick row.
constexpr std::array kRound6{
    Question{.audioHalf1 = "vo_sg26_findallopp_flashlight_dim", .audioHalf2 = "vo_sg26_findall_dim_again", .corrects = {"2-0", "2-2"}, .easelDisplay = "1-0", .excluded = {"1-0", "2-1"}},
    Question{.audioHalf1 = "vo_sg26_findallopp_sun_dim", .audioHalf2 = "vo_sg26_findall_dim_again", .corrects = {"2-0", "2-2"}, .easelDisplay = "1-1", .excluded = {"1-1", "2-1"}},
    Question{.audioHalf1 = "vo_sg26_findallopp_lamp_dim", .audioHalf2 = "vo_sg26_findall_dim_again", .corrects = {"2-0", "2-2"}, .easelDisplay = "1-2", .excluded = {"1-2", "2-1"}},
    Question{.audioHalf1 = "vo_sg26_findallopp_nightlight_bright", .audioHalf2 = "vo_sg26_findall_bright_again", .corrects = {"1-0", "1-1", "1-2"}, .easelDisplay = "2-0", .excluded = {"2-0"}},
    Question{.audioHalf1 = "vo_sg26_findallopp_star_bright", .audioHalf2 = "vo_sg26_findall_bright_again", .corrects = {"1-0", "1-1", "1-2"}, .easelDisplay = "2-1", .excluded = {"2-1"}},
    Question{.audioHalf1 = "vo_sg26_findallopp_candle_bright", .audioHalf2 = "vo_sg26_findall_bright_again", .corrects = {"1-0", "1-1", "1-2"}, .easelDisplay = "2-2", .excluded = {"2-2"}},
    Question{.audioHalf1 = "vo_sg26_findallopp_emptybasket_full", .audioHalf2 = "vo_sg26_findall_full_again", .corrects = {"4-0", "4-1", "4-2", "4-3"}, .easelDisplay = "3-0", .excluded = {"3-0"}},
    Question{.audioHalf1 = "vo_sg26_findallopp_emptybottle_full", .audioHalf2 = "vo_sg26_findall_full_again", .corrects = {"4-0", "4-1", "4-2", "4-3"}, .easelDisplay = "3-1", .excluded = {"3-1"}},
    Question{.audioHalf1 = "vo_sg26_findallopp_emptybox_full", .audioHalf2 = "vo_sg26_findall_full_again", .corrects = {"4-0", "4-1", "4-2", "4-3"}, .easelDisplay = "3-2", .excluded = {"3-2"}},
    Question{.audioHalf1 = "vo_sg26_findallopp_emptybag_full", .audioHalf2 = "vo_sg26_findall_full_again", .corrects = {"4-0", "4-1", "4-2", "4-3"}, .easelDisplay = "3-3", .excluded = {"3-3"}},
    Question{.audioHalf1 = "vo_sg26_findallopp_fullbasket_empty", .audioHalf2 = "vo_sg26_findall_empty_again", .corrects = {"3-0", "3-1", "3-2", "3-3"}, .easelDisplay = "4-0", .excluded = {"4-0"}},
    Question{.audioHalf1 = "vo_sg26_findallopp_fullbottle_empty", .audioHalf2 = "vo_sg26_findall_empty_again", .corrects = {"3-0", "3-1", "3-2", "3-3"}, .easelDisplay = "4-1", .excluded = {"4-1"}},
    Question{.audioHalf1 = "vo_sg26_findallopp_fullbox_empty", .audioHalf2 = "vo_sg26_findall_empty_again", .corrects = {"3-0", "3-1", "3-2", "3-3"}, .easelDisplay = "4-2", .excluded = {"4-2"}},
    Question{.audioHalf1 = "vo_sg26_findallopp_fullbag_empty", .audioHalf2 = "vo_sg26_findall_empty_again", .corrects = {"3-0", "3-1", "3-2", "3-3"}, .easelDisplay = "4-3", .excluded = {"4-3"}},
    Question{.audioHalf1 = "vo_sg26_findallopp_cricket_loud", .audioHalf2 = "vo_sg26_findall_loud_again", .corrects = {"5-0", "5-1", "5-2", "5-3"}, .easelDisplay = "6-0", .excluded = {"6-0"}},
    Question{.audioHalf1 = "vo_sg26_findallopp_kite_loud", .audioHalf2 = "vo_sg26_findall_loud_again", .corrects = {"5-0", "5-1", "5-2", "5-3"}, .easelDisplay = "6-2", .excluded = {"6-2"}},
    Question{.audioHalf1 = "vo_sg26_findallopp_stinkyfish_fragrant", .audioHalf2 = "vo_sg26_findall_fragrant_again", .corrects = {"8-0", "8-1", "8-2", "8-3"}, .easelDisplay = "7-0", .excluded = {"7-0", "11-3", "12-1", "12-0", "14-0", "14-3", "14-2", "11-0", "11-1"}},
    Question{.audioHalf1 = "vo_sg26_findallopp_rottenegg_fragrant", .audioHalf2 = "vo_sg26_findall_fragrant_again", .corrects = {"8-0", "8-1", "8-2", "8-3"}, .easelDisplay = "7-1", .excluded = {"7-1", "11-3", "12-1", "12-0", "14-0", "14-3", "14-2", "11-0", "11-1"}},
    Question{.audioHalf1 = "vo_sg26_findallopp_stinkysock_fragrant", .audioHalf2 = "vo_sg26_findall_fragrant_again", .corrects = {"8-0", "8-1", "8-2", "8-3"}, .easelDisplay = "7-2", .excluded = {"7-2", "11-3", "12-1", "12-0", "14-0", "14-3", "14-2", "11-0", "11-1"}},
    Question{.audioHalf1 = "vo_sg26_findallopp_trashbag_fragrant", .audioHalf2 = "vo_sg26_findall_fragrant_again", .corrects = {"8-0", "8-1", "8-2", "8-3"}, .easelDisplay = "7-3", .excluded = {"7-3", "11-3", "12-1", "12-0", "14-0", "14-3", "14-2", "11-0", "11-1"}},
    Question{.audioHalf1 = "vo_sg26_findallopp_bread_stinky", .audioHalf2 = "vo_sg26_findall_stinky_again", .corrects = {"7-0", "7-1", "7-2", "7-3"}, .easelDisplay = "8-0", .excluded = {"8-0"}},
    Question{.audioHalf1 = "vo_sg26_findallopp_cookie_stinky", .audioHalf2 = "vo_sg26_findall_stinky_again", .corrects = {"7-0", "7-1", "7-2", "7-3"}, .easelDisplay = "8-1", .excluded = {"8-1"}},
    Question{.audioHalf1 = "vo_sg26_findallopp_plant_stinky", .audioHalf2 = "vo_sg26_findall_stinky_again", .corrects = {"7-0", "7-1", "7-2", "7-3"}, .easelDisplay = "8-2", .excluded = {"8-2"}},
    Question{.audioHalf1 = "vo_sg26_findallopp_flower_stinky", .audioHalf2 = "vo_sg26_findall_stinky_again", .corrects = {"7-0", "7-1", "7-2", "7-3"}, .easelDisplay = "8-3", .excluded = {"8-3"}},
    Question{.audioHalf1 = "vo_sg26_findallopp_brick_soft", .audioHalf2 = "vo_sg26_findall_soft_again", .corrects = {"10-0", "10-1", "10-2"}, .easelDisplay = "9-0", .excluded = {"9-0"}, .included = {"9-0", "9-1", "9-2", "1-1", "2-1", "5-3", "5-2", "5-1", "6-2", "6-1"}},
    Question{.audioHalf1 = "vo_sg26_findallopp_metalpot_soft", .audioHalf2 = "vo_sg26_findall_soft_again", .corrects = {"10-0", "10-1", "10-2"}, .easelDisplay = "9-1", .excluded = {"9-1"}, .included = {"9-0", "9-1", "9-2", "1-1", "2-1", "5-3", "5-2", "5-1", "6-2", "6-1"}},
    Question{.audioHalf1 = "vo_sg26_findallopp_rock_soft", .audioHalf2 = "vo_sg26_findall_soft_again", .corrects = {"10-0", "10-1", "10-2"}, .easelDisplay = "9-2", .excluded = {"9-2"}, .included = {"9-0", "9-1", "9-2", "1-1", "2-1", "5-3", "5-2", "5-1", "6-2", "6-1"}},
    Question{.audioHalf1 = "vo_sg26_findallopp_blanket_hard", .audioHalf2 = "vo_sg26_findall_hard_again", .corrects = {"9-0", "9-1", "9-2"}, .easelDisplay = "10-0", .excluded = {"10-0"}, .included = {"10-0", "10-1", "10-2", "7-2", "11-2"}},
    Question{.audioHalf1 = "vo_sg26_findallopp_teddybear_hard", .audioHalf2 = "vo_sg26_findall_hard_again", .corrects = {"9-0", "9-1", "9-2"}, .easelDisplay = "10-1", .excluded = {"10-1"}, .included = {"10-0", "10-1", "10-2", "7-2", "11-2"}},
    Question{.audioHalf1 = "vo_sg26_findallopp_pillow_hard", .audioHalf2 = "vo_sg26_findall_hard_again", .corrects = {"9-0", "9-1", "9-2"}, .easelDisplay = "10-2", .excluded = {"10-2"}, .included = {"10-0", "10-1", "10-2", "7-2", "11-2"}},
    Question{.audioHalf1 = "vo_sg26_findallopp_cake_bitter", .audioHalf2 = "vo_sg26_findall_bitter_again", .corrects = {"12-0", "12-1"}, .easelDisplay = "11-3", .excluded = {"11-3"}},
    Question{.audioHalf1 = "vo_sg26_findallopp_cupofcoffee_sweet", .audioHalf2 = "vo_sg26_findall_sweet_again", .corrects = {"11-0", "11-1", "11-2", "11-3", "11-4"}, .easelDisplay = "12-1", .excluded = {"12-1", "8-1", "13-0", "8-0"}},
};

// The place in the list decides which round a table serves, so reordering the entries reorders the
// rounds without any complaint from the compiler. The tables differ in length, from 5 rows in
// rounds 3 and 4 to 55 in round 1. The tutorial is given by address, which a constexpr object may
// hold only because kTutorial has static storage; a question made inside a function could not be
// used here. A table that is defined above but not listed here never reaches the quiz.
constexpr shared::quiz::RoundTables kTables{
    .tutorial = &kTutorial, .own = {kRound1, kRound2, kRound3, kRound4, kRound5, kRound6}};

}  // namespace

// The tables have internal linkage, so this accessor is the one way to them from outside. It
// returns a reference to a constant that exists for the whole run, so a caller may keep it without
// owning anything. The constant is initialised at compile time, which means the call also works
// while other static objects are still being built, as happens when the quiz description is
// created on first use.
const shared::quiz::RoundTables& roundTables()
{
    return kTables;
}

}  // namespace units::unit6::game
