/*
 * Holds this unit's quiz questions as constants: one practice question and six tables, which
 * kTables gathers and roundTables() hands out. A question pairs two audio names with the pictures
 * that answer it, and may add an easel picture, pictures kept off the grid, types for the wrong
 * answers or a video. Picture ids read job-type-number: 3-1-0 is job 3's police car. Type 0 marks
 * people and type 1 vehicles, while 2 and 3 mark the remaining things. The ids are plain strings,
 * so the compiler does not notice a mistyped one.
 */
#include "units/unit0/game/RoundsData.h"

#include <array>

namespace units::unit0::game {

namespace {

using shared::quiz::Question;

// Jobs 0 to 9: mail carrier, doctor, paramedic, police officer, sanitation worker, crossing guard,
// construction worker, teacher, vet, firefighter. Every question that names a person names all
// of that person's pictures; things a person's badge shows keep that person off the grid.

// Practice: all the firefighters, with the fire engine, the hose and what looks like them kept off.
constexpr Question kTutorial{.audioHalf1 = "vo_ft_a_findallthefirefighters",
                             .audioHalf2 = "vo_ft_b_findmorefirefighters",
                             .corrects = {"9-0-0", "9-0-1", "9-0-2"},
                             .easelDisplay = "9-0-0",
                             .excluded = {"9-1-0", "9-2-0", "3-2-1", "6-2-0", "6-2-1"},
                             .incorrectsTypes = {"1", "2", "3"}};

// Each row asks directly for one kind of picture: nine rows for people, six for vehicles, then
// twenty for other things. Job 9's people are asked for in kTutorial instead. The people rows list
// types 1, 2 and 3, leaving out type 0, to which their answers belong. Some pictures keep each
// other off the grid: the row for 4-3-0 excludes 4-3-1 and the reverse, and so it is with 1-3-0
// and 5-2-2. Edit such pairs together. The array's length is deduced from its rows, and for that
// every row must spell out Question.
constexpr std::array kRound1{
    Question{.audioHalf1 = "vo_ft_a_findallthemailcarriers", .audioHalf2 = "vo_ft_b_findmoremailcarriers", .corrects = {"0-0-0", "0-0-1", "0-0-2"}, .incorrectsTypes = {"1", "2", "3"}},
    Question{.audioHalf1 = "vo_ft_a_findallthedoctors", .audioHalf2 = "vo_ft_b_findmoredoctors", .corrects = {"1-0-0", "1-0-1", "1-0-2"}, .excluded = {"1-2-0", "1-3-0"}, .incorrectsTypes = {"1", "2", "3"}},
    Question{.audioHalf1 = "vo_ft_a_findalltheparamedics", .audioHalf2 = "vo_ft_b_findmoreparamedics", .corrects = {"2-0-0", "2-0-1", "2-0-2"}, .excluded = {"2-1-0", "2-2-0"}, .incorrectsTypes = {"1", "2", "3"}},
    Question{.audioHalf1 = "vo_ft_a_findallthepoliceofficers", .audioHalf2 = "vo_ft_b_findmorepoliceofficers", .corrects = {"3-0-0", "3-0-1", "3-0-2"}, .incorrectsTypes = {"1", "2", "3"}},
    Question{.audioHalf1 = "vo_ft_a_findallthesanitationworkers", .audioHalf2 = "vo_ft_b_findmoresanitationworkers", .corrects = {"4-0-0", "4-0-1", "4-0-2"}, .incorrectsTypes = {"1", "2", "3"}},
    Question{.audioHalf1 = "vo_ft_a_findallthecrossingguards", .audioHalf2 = "vo_ft_b_findmorecrossingguards", .corrects = {"5-0-0", "5-0-1"}, .incorrectsTypes = {"1", "2", "3"}},
    Question{.audioHalf1 = "vo_ft_a_findalltheconstructionworkers", .audioHalf2 = "vo_ft_b_findmoreconstructionworkers", .corrects = {"6-0-0", "6-0-1"}, .incorrectsTypes = {"1", "2", "3"}},
    Question{.audioHalf1 = "vo_ft_a_findalltheteachers", .audioHalf2 = "vo_ft_b_findmoreteachers", .corrects = {"7-0-0"}, .incorrectsTypes = {"1", "2", "3"}},
    Question{.audioHalf1 = "vo_ft_a_findalltheveterinarians", .audioHalf2 = "vo_ft_b_findmoreveterinarians", .corrects = {"8-0-0", "8-0-1", "8-0-2"}, .incorrectsTypes = {"1", "2", "3"}},
    Question{.audioHalf1 = "vo_ft_a_findallthemailtrucks", .audioHalf2 = "vo_ft_b_findmoremailtrucks", .corrects = {"0-1-0"}},
    Question{.audioHalf1 = "vo_ft_a_findalltheambulances", .audioHalf2 = "vo_ft_b_findmoreambulances", .corrects = {"2-1-0"}, .excluded = {"2-0-0", "2-0-1", "2-0-2"}},
    Question{.audioHalf1 = "vo_ft_a_findallthepolicecars", .audioHalf2 = "vo_ft_a_findallthepolicecars", .corrects = {"3-1-0"}, .incorrectsTypes = {"0", "2", "3"}},
    Question{.audioHalf1 = "vo_ft_a_findallthegarbagetrucks", .audioHalf2 = "vo_ft_b_findmoregarbagetrucks", .corrects = {"4-1-0"}},
    Question{.audioHalf1 = "vo_ft_a_findalltheschoolbuss", .audioHalf2 = "vo_ft_b_findmoreschoolbuss", .corrects = {"7-1-0"}},
    Question{.audioHalf1 = "vo_ft_a_findallthefiretrucks", .audioHalf2 = "vo_ft_b_findmorefiretrucks", .corrects = {"9-1-0"}},
    Question{.audioHalf1 = "vo_ft_a_findallthemailbags", .audioHalf2 = "vo_ft_b_findmoremailbags", .corrects = {"0-2-0"}, .excluded = {"0-3-0"}},
    Question{.audioHalf1 = "vo_ft_a_findalltheletters", .audioHalf2 = "vo_ft_b_findmoreletters", .corrects = {"0-3-0"}, .excluded = {"0-0-0", "0-0-1", "0-0-2", "0-2-0", "0-1-0"}},
    Question{.audioHalf1 = "vo_ft_a_findallthestethoscopes", .audioHalf2 = "vo_ft_b_findmorestethoscopes", .corrects = {"1-2-0"}, .excluded = {"1-0-0", "1-0-1", "1-0-2"}},
    Question{.audioHalf1 = "vo_ft_a_findallthelabcoats", .audioHalf2 = "vo_ft_b_findmorelabcoats", .corrects = {"1-3-0"}, .excluded = {"5-2-2"}},
    Question{.audioHalf1 = "vo_ft_a_findallthefirstaidkits", .audioHalf2 = "vo_ft_b_findmorefirstaidkits", .corrects = {"2-2-0"}},
    Question{.audioHalf1 = "vo_ft_a_findallthebadges", .audioHalf2 = "vo_ft_b_findmorebadges", .corrects = {"3-2-0"}},
    Question{.audioHalf1 = "vo_ft_a_findallthewalkietalkies", .audioHalf2 = "vo_ft_b_findmorewalkietalkies", .corrects = {"3-2-1"}},
    Question{.audioHalf1 = "vo_ft_a_findallthetrashcans", .audioHalf2 = "vo_ft_b_findmoretrashcans", .corrects = {"4-3-0"}, .excluded = {"4-0-0", "4-3-1"}},
    Question{.audioHalf1 = "vo_ft_a_findallthetrashbags", .audioHalf2 = "vo_ft_b_findmoretrashbags", .corrects = {"4-3-1"}, .excluded = {"4-3-0"}},
    Question{.audioHalf1 = "vo_ft_a_findallthestopsigns", .audioHalf2 = "vo_ft_b_findmorestopsigns", .corrects = {"5-2-0"}, .excluded = {"5-0-0", "5-0-1"}},
    Question{.audioHalf1 = "vo_ft_a_findallthewhistles", .audioHalf2 = "vo_ft_b_findmorewhistles", .corrects = {"5-2-1"}},
    Question{.audioHalf1 = "vo_ft_a_findallthesafetyvests", .audioHalf2 = "vo_ft_b_findmoresafetyvests", .corrects = {"5-2-2"}, .excluded = {"1-3-0"}},
    Question{.audioHalf1 = "vo_ft_a_findallthehardhats", .audioHalf2 = "vo_ft_b_findmorehardhats", .corrects = {"6-2-0"}},
    Question{.audioHalf1 = "vo_ft_a_findallthehammers", .audioHalf2 = "vo_ft_b_findmorehammers", .corrects = {"6-2-1"}},
    Question{.audioHalf1 = "vo_ft_a_findalltheworkglovess", .audioHalf2 = "vo_ft_b_findmoreworkglovess", .corrects = {"6-2-2"}},
    Question{.audioHalf1 = "vo_ft_a_findallthewhiteboards", .audioHalf2 = "vo_ft_b_findmorewhiteboards", .corrects = {"7-2-0"}},
    Question{.audioHalf1 = "vo_ft_a_findallthebooks", .audioHalf2 = "vo_ft_b_findmorebooks", .corrects = {"7-2-1"}},
    Question{.audioHalf1 = "vo_ft_a_findallthesickpets", .audioHalf2 = "vo_ft_b_findmoresickpets", .corrects = {"8-3-0"}, .excluded = {"8-0-0", "8-0-1", "8-0-2"}},
    Question{.audioHalf1 = "vo_ft_a_findallthedogtreats", .audioHalf2 = "vo_ft_b_findmoredogtreats", .corrects = {"8-3-1"}},
    Question{.audioHalf1 = "vo_ft_a_findallthefirehoses", .audioHalf2 = "vo_ft_b_findmorefirehoses", .corrects = {"9-2-0"}},
};
// Links people with what they use, showing one side on the easel and asking for the other. The
// first ten rows show a thing and want its users; the other 27 show a person and want a thing. The
// easel picture is excluded in every row, so it does not also turn up on the grid. The person rows
// exclude the job's other things too: where 0-1-0 is the answer, 0-2-0 and 0-3-0 stay off. A thing
// added to a job therefore belongs in those lists. Some rows also exclude another job's picture,
// as 4-3-1 for the mailbag 0-2-0.
constexpr std::array kRound2{
    Question{.audioHalf1 = "vo_ft_a_findallthehelpersthatdrivethisvehicle", .audioHalf2 = "vo_ft_b_findmoreparamedics", .corrects = {"2-0-0", "2-0-1", "2-0-2"}, .easelDisplay = "2-1-0", .excluded = {"2-1-0"}},
    Question{.audioHalf1 = "vo_ft_a_findallthehelpersthatdrivethisvehicle", .audioHalf2 = "vo_ft_b_findmoremailcarriers", .corrects = {"0-0-0", "0-0-1", "0-0-2"}, .easelDisplay = "0-1-0", .excluded = {"0-1-0"}},
    Question{.audioHalf1 = "vo_ft_a_findallhelpersthatusestethoscopes", .audioHalf2 = "vo_ft_b_findmoredoctors", .corrects = {"1-0-0", "1-0-1", "1-0-2"}, .easelDisplay = "1-2-0", .excluded = {"1-2-0", "8-0-0", "8-0-1", "8-0-2"}},
    Question{.audioHalf1 = "vo_ft_a_findallhelpersthatusewalkietalkiestotalk", .audioHalf2 = "vo_ft_b_findmorehelpers", .corrects = {"3-0-0", "3-0-1", "3-0-2", "2-0-0", "2-0-1", "2-0-2", "9-0-0", "9-0-1", "9-0-2"}, .easelDisplay = "3-2-1", .excluded = {"3-2-1"}},
    Question{.audioHalf1 = "vo_ft_a_findallhelperswhowearbadges", .audioHalf2 = "vo_ft_b_findmorepoliceofficers", .corrects = {"3-0-0", "3-0-1", "3-0-2"}, .easelDisplay = "3-2-0", .excluded = {"3-2-0"}},
    Question{.audioHalf1 = "vo_ft_a_findallhelperswhowearworkgloves", .audioHalf2 = "vo_ft_b_findmoreconstructionworkers", .corrects = {"6-0-0", "6-0-1"}, .easelDisplay = "6-2-2", .excluded = {"6-2-2"}},
    Question{.audioHalf1 = "vo_ft_a_findallthehelperswhobuildwiththistool", .audioHalf2 = "vo_ft_b_findmoreconstructionworkers", .corrects = {"6-0-0", "6-0-1"}, .easelDisplay = "6-2-1", .excluded = {"6-2-1"}},
    Question{.audioHalf1 = "vo_ft_a_findallthehelperswhousestopsigns", .audioHalf2 = "vo_ft_b_findmorecrossingguards", .corrects = {"5-0-0", "5-0-1"}, .easelDisplay = "5-2-0", .excluded = {"5-2-0"}},
    Question{.audioHalf1 = "vo_ft_a_findallthehelperswhousetrashcans", .audioHalf2 = "vo_ft_b_findmoresanitationworkers", .corrects = {"4-0-0"}, .easelDisplay = "4-3-0", .excluded = {"4-3-0"}},
    Question{.audioHalf1 = "vo_ft_a_findallthehelperswhousewhiteboards", .audioHalf2 = "vo_ft_b_findmoreteachers", .corrects = {"7-0-0"}, .easelDisplay = "7-2-0", .excluded = {"7-2-0"}},
    Question{.audioHalf1 = "vo_ft_a_findwhatthemailcarrierdrive", .audioHalf2 = "vo_ft_b_findmoremailtrucks", .corrects = {"0-1-0"}, .easelDisplay = "0-0-0", .excluded = {"0-0-0", "0-0-1", "0-0-2", "0-2-0", "0-3-0"}},
    Question{.audioHalf1 = "vo_ft_a_findwhatthemailcarriercarrylettersin", .audioHalf2 = "vo_ft_b_findmoremailbags", .corrects = {"0-2-0"}, .easelDisplay = "0-0-0", .excluded = {"0-0-0", "0-0-1", "0-0-2", "0-1-0", "0-3-0", "4-3-1"}},
    Question{.audioHalf1 = "vo_ft_a_findwhatthemailcarrierbring", .audioHalf2 = "vo_ft_b_findmoreletters", .corrects = {"0-3-0"}, .easelDisplay = "0-0-0", .excluded = {"0-0-0", "0-0-1", "0-0-2", "0-1-0", "0-2-0"}},
    Question{.audioHalf1 = "vo_ft_a_findwhatthedoctorlistenwith", .audioHalf2 = "vo_ft_b_findmorestethoscopes", .corrects = {"1-2-0"}, .easelDisplay = "1-0-0", .excluded = {"1-0-0", "1-0-1", "1-0-2", "1-3-0"}},
    Question{.audioHalf1 = "vo_ft_a_findwhatthedoctorwear", .audioHalf2 = "vo_ft_b_findmorelabcoats", .corrects = {"1-3-0"}, .easelDisplay = "1-0-0", .excluded = {"1-0-0", "1-0-1", "1-0-2", "1-2-0", "5-2-2"}},
    Question{.audioHalf1 = "vo_ft_a_findwhattheparamedicdrive", .audioHalf2 = "vo_ft_b_findmoreambulances", .corrects = {"2-1-0"}, .easelDisplay = "2-0-0", .excluded = {"2-0-0", "2-0-1", "2-0-2", "2-2-0"}},
    Question{.audioHalf1 = "vo_ft_a_findwhattheparamediccarry", .audioHalf2 = "vo_ft_b_findmorefirstaidkits", .corrects = {"2-2-0"}, .easelDisplay = "2-0-0", .excluded = {"2-0-0", "2-0-1", "2-0-2", "2-1-0"}},
    Question{.audioHalf1 = "vo_ft_a_findwhattheparamedictalkwith", .audioHalf2 = "vo_ft_b_findmorewalkietalkies", .corrects = {"3-2-1"}, .easelDisplay = "2-0-0", .excluded = {"2-0-0", "2-0-1", "2-0-2", "2-1-0", "2-2-0"}},
    Question{.audioHalf1 = "vo_ft_a_findwhatthepoliceofficerdrive", .audioHalf2 = "vo_ft_b_findmorepolicecars", .corrects = {"3-1-0"}, .easelDisplay = "3-0-0", .excluded = {"3-0-0", "3-0-1", "3-0-2", "3-2-0", "3-2-1"}},
    Question{.audioHalf1 = "vo_ft_a_findwhatthepoliceofficerwear", .audioHalf2 = "vo_ft_b_findmorebadges", .corrects = {"3-2-0"}, .easelDisplay = "3-0-0", .excluded = {"3-0-0", "3-0-1", "3-0-2", "3-1-0", "3-2-1"}},
    Question{.audioHalf1 = "vo_ft_a_findwhatthepoliceofficertalkwith", .audioHalf2 = "vo_ft_b_findmorewalkietalkies", .corrects = {"3-2-1"}, .easelDisplay = "3-0-0", .excluded = {"3-0-0", "3-0-1", "3-0-2", "3-1-0", "3-2-0"}},
    Question{.audioHalf1 = "vo_ft_a_findwhatthesanitationworkerdrive", .audioHalf2 = "vo_ft_b_findmoregarbagetrucks", .corrects = {"4-1-0"}, .easelDisplay = "4-0-0", .excluded = {"4-0-0", "4-3-0", "4-3-1"}},
    Question{.audioHalf1 = "vo_ft_a_findwhatthesanitationworkerempty", .audioHalf2 = "vo_ft_b_findmoretrashcans", .corrects = {"4-3-0"}, .easelDisplay = "4-0-0", .excluded = {"4-0-0", "4-1-0", "4-3-1"}},
    Question{.audioHalf1 = "vo_ft_a_findwhatthesanitationworkerpickup", .audioHalf2 = "vo_ft_b_findmoretrashbags", .corrects = {"4-3-1"}, .easelDisplay = "4-0-0", .excluded = {"4-0-0", "4-1-0", "4-3-0", "0-2-0"}},
    Question{.audioHalf1 = "vo_ft_a_findwhatthecrossingguardholdup", .audioHalf2 = "vo_ft_b_findmorestopsigns", .corrects = {"5-2-0"}, .easelDisplay = "5-0-0", .excluded = {"5-0-0", "5-0-1", "5-2-1", "5-2-2"}},
    Question{.audioHalf1 = "vo_ft_a_findwhatthecrossingguardblow", .audioHalf2 = "vo_ft_b_findmorewhistles", .corrects = {"5-2-1"}, .easelDisplay = "5-0-0", .excluded = {"5-0-0", "5-0-1", "5-2-0", "5-2-2"}},
    Question{.audioHalf1 = "vo_ft_a_findwhatthecrossingguardwear", .audioHalf2 = "vo_ft_b_findmoresafetyvests", .corrects = {"5-2-2"}, .easelDisplay = "5-0-0", .excluded = {"5-0-0", "5-0-1", "5-2-0", "5-2-1", "1-3-0"}},
    Question{.audioHalf1 = "vo_ft_a_findwhattheconstructionworkerwear", .audioHalf2 = "vo_ft_b_findmorehardhats", .corrects = {"6-2-0"}, .easelDisplay = "6-0-0", .excluded = {"6-0-0", "6-0-1", "6-2-1", "6-2-2"}},
    Question{.audioHalf1 = "vo_ft_a_findwhattheconstructionworkerbuildwith", .audioHalf2 = "vo_ft_b_findmorehammers", .corrects = {"6-2-1"}, .easelDisplay = "6-0-0", .excluded = {"6-0-0", "6-0-1", "6-2-0", "6-2-2"}},
    Question{.audioHalf1 = "vo_ft_a_findwhattheconstructionworkerwearonhands", .audioHalf2 = "vo_ft_b_findmoreworkglovess", .corrects = {"6-2-2"}, .easelDisplay = "6-0-0", .excluded = {"6-0-0", "6-0-1", "6-2-0", "6-2-1"}},
    Question{.audioHalf1 = "vo_ft_a_findwhattheteacherwriteon", .audioHalf2 = "vo_ft_b_findmorewhiteboards", .corrects = {"7-2-0"}, .easelDisplay = "7-0-0", .excluded = {"7-0-0", "7-2-1", "7-1-0"}},
    Question{.audioHalf1 = "vo_ft_a_findwhattheteacherread", .audioHalf2 = "vo_ft_b_findmorebooks", .corrects = {"7-2-1"}, .easelDisplay = "7-0-0", .excluded = {"7-0-0", "7-2-0", "7-1-0"}},
    Question{.audioHalf1 = "vo_ft_a_findwhattheveterinariantakecareof", .audioHalf2 = "vo_ft_b_findmoresickpets", .corrects = {"8-3-0"}, .easelDisplay = "8-0-0", .excluded = {"8-0-0", "8-0-1", "8-0-2", "8-3-1"}},
    Question{.audioHalf1 = "vo_ft_a_findwhattheveterinariangive", .audioHalf2 = "vo_ft_b_findmoredogtreats", .corrects = {"8-3-1"}, .easelDisplay = "8-0-0", .excluded = {"8-0-0", "8-0-1", "8-0-2", "8-3-0"}},
    Question{.audioHalf1 = "vo_ft_a_findwhatthefirefighterdrive", .audioHalf2 = "vo_ft_b_findmorefiretrucks", .corrects = {"9-1-0"}, .easelDisplay = "9-0-0", .excluded = {"9-0-0", "9-0-1", "9-0-2", "9-2-0"}},
    Question{.audioHalf1 = "vo_ft_a_findwhatthefirefighterspraywith", .audioHalf2 = "vo_ft_b_findmorefirehoses", .corrects = {"9-2-0"}, .easelDisplay = "9-0-0", .excluded = {"9-0-0", "9-0-1", "9-0-2", "9-1-0"}},
    Question{.audioHalf1 = "vo_ft_a_findwhatthefirefightertalkwith", .audioHalf2 = "vo_ft_b_findmorewalkietalkies", .corrects = {"3-2-1"}, .easelDisplay = "9-0-0", .excluded = {"9-0-0", "9-0-1", "9-0-2", "9-1-0", "9-2-0"}},
};
// Asks for a whole type across the jobs instead of the pictures of one job. Both rows leave the
// answers' own type out of incorrectsTypes: vehicles are type 1 and list 0, 2 and 3, while helpers
// are type 0 and list 1, 2 and 3. That takes the place of an excluded list, which neither row has.
// The six vehicles belong to jobs 0, 2, 3, 4, 7 and 9; the other four jobs have no type 1 picture
// in these tables. A new vehicle has to be added to the first row, or it will not be among the
// answers.
constexpr std::array kRound3{
    Question{.audioHalf1 = "vo_ft_a_findallthevehicles", .audioHalf2 = "vo_ft_b_findallthevehiclesagain", .corrects = {"0-1-0", "2-1-0", "3-1-0", "4-1-0", "7-1-0", "9-1-0"}, .incorrectsTypes = {"0", "2", "3"}},
    Question{.audioHalf1 = "vo_ft_a_findallthehelpers", .audioHalf2 = "vo_ft_b_findallthehelpersagain", .corrects = {"0-0-0", "0-0-1", "0-0-2", "1-0-0", "1-0-1", "1-0-2", "2-0-0", "2-0-1", "2-0-2", "3-0-0", "3-0-1", "3-0-2", "4-0-0", "5-0-0", "5-0-1", "6-0-0", "6-0-1", "7-0-0", "8-0-0", "8-0-1", "8-0-2", "9-0-0", "9-0-1", "9-0-2"}, .incorrectsTypes = {"1", "2", "3"}},
};
// Each row names a video and asks which helper suits it, with one row per job in the order 0 to 9.
// This is the one table that sets video, and it uses no easel picture. The exclusions take two
// forms. Jobs 1 and 2 keep each other's people off the grid, as do 1 and 8, and 3 and 5, so that a
// second plausible helper does not appear; change both rows of such a pair together. The remaining
// jobs, 0, 4, 6, 7 and 9, exclude things or vehicles of their own. The second audio names are
// those already used for the same people in kTutorial and kRound1.
constexpr std::array kRound4{
    Question{.audioHalf1 = "vo_ft_a_bommiwaitsforalettterwhichhelper", .audioHalf2 = "vo_ft_b_findmoremailcarriers", .corrects = {"0-0-0", "0-0-1", "0-0-2"}, .excluded = {"0-1-0", "0-2-0", "0-3-0"}, .video = "video_mail"},
    Question{.audioHalf1 = "vo_ft_a_bommiisntfeelingwellwhichhelper", .audioHalf2 = "vo_ft_b_findmoredoctors", .corrects = {"1-0-0", "1-0-1", "1-0-2"}, .excluded = {"2-0-0", "2-0-1", "2-0-2", "8-0-0", "8-0-1", "8-0-2"}, .video = "video_doctor"},
    Question{.audioHalf1 = "vo_ft_a_drakkofellwhichhelper", .audioHalf2 = "vo_ft_b_findmoreparamedics", .corrects = {"2-0-0", "2-0-1", "2-0-2"}, .excluded = {"1-0-0", "1-0-1", "1-0-2"}, .video = "video_paramedic"},
    Question{.audioHalf1 = "vo_ft_a_okkilostwhichhelper", .audioHalf2 = "vo_ft_b_findmorepoliceofficers", .corrects = {"3-0-0", "3-0-1", "3-0-2"}, .excluded = {"5-0-0", "5-0-1"}, .video = "video_police"},
    Question{.audioHalf1 = "vo_ft_a_rufatrashwhichhelper", .audioHalf2 = "vo_ft_b_findmoresanitationworkers", .corrects = {"4-0-0"}, .excluded = {"4-1-0", "4-3-0", "4-3-1"}, .video = "video_sanitation"},
    Question{.audioHalf1 = "vo_ft_a_caterpillerbabybirdcrossstreetwhichhelper", .audioHalf2 = "vo_ft_b_findmorecrossingguards", .corrects = {"5-0-0", "5-0-1"}, .excluded = {"3-0-0", "3-0-1", "3-0-2"}, .video = "video_crossing"},
    Question{.audioHalf1 = "vo_ft_a_mippohousewhichhelper", .audioHalf2 = "vo_ft_b_findmoreconstructionworkers", .corrects = {"6-0-0", "6-0-1"}, .excluded = {"6-2-0", "6-2-1", "6-2-2"}, .video = "video_construction"},
    Question{.audioHalf1 = "vo_ft_a_caterpillarbabybirdreadytolearnwhichhelper", .audioHalf2 = "vo_ft_b_findmoreteachers", .corrects = {"7-0-0"}, .excluded = {"7-2-0", "7-2-1"}, .video = "video_teacher"},
    Question{.audioHalf1 = "vo_ft_a_rufasickwhichhelper", .audioHalf2 = "vo_ft_b_findmoreveterinarians", .corrects = {"8-0-0", "8-0-1", "8-0-2"}, .excluded = {"1-0-0", "1-0-1", "1-0-2"}, .video = "video_vet"},
    Question{.audioHalf1 = "vo_ft_a_firewhichhelper", .audioHalf2 = "vo_ft_b_findmorefirefighters", .corrects = {"9-0-0", "9-0-1", "9-0-2"}, .excluded = {"9-1-0", "9-2-0"}, .video = "video_firefighter"},
};
// Shows one person and wants the several things that go with the job, two or three pictures a row,
// where kRound2 asks for them one at a time. Answers may carry another job's number: the
// walkie-talkie 3-2-1 is right for jobs 2, 3 and 9, so a change to that id touches three rows
// here. Every row excludes the easel picture along with the job's people it lists. Two rows go
// further: the firefighters' row keeps off the hard hat 6-2-0, and the teachers' row the school
// bus 7-1-0, so neither can be offered as a wrong answer.
constexpr std::array kRound5{
    Question{.audioHalf1 = "vo_ft_a_findallthingsconstructionworkersuse", .audioHalf2 = "vo_ft_a_findallthingsconstructionworkersuseagain", .corrects = {"6-2-0", "6-2-1", "6-2-2"}, .easelDisplay = "6-0-0", .excluded = {"6-0-0", "6-0-1"}},
    Question{.audioHalf1 = "vo_ft_a_findallthingscrossingguardsuse", .audioHalf2 = "vo_ft_a_findallthingscrossingguardsuseagain", .corrects = {"5-2-0", "5-2-1", "5-2-2"}, .easelDisplay = "5-0-0", .excluded = {"5-0-0", "5-0-1"}},
    Question{.audioHalf1 = "vo_ft_a_findallthingsdoctorsuse", .audioHalf2 = "vo_ft_a_findallthingsdoctorsuseagain", .corrects = {"1-2-0", "1-3-0"}, .easelDisplay = "1-0-0", .excluded = {"1-0-0", "1-0-1", "1-0-2"}},
    Question{.audioHalf1 = "vo_ft_a_findallthingsfirefightersuseanddrive", .audioHalf2 = "vo_ft_a_findallthingsfirefightersuseanddriveagain", .corrects = {"9-1-0", "9-2-0", "3-2-1"}, .easelDisplay = "9-0-0", .excluded = {"9-0-0", "9-0-1", "9-0-2", "6-2-0"}},
    Question{.audioHalf1 = "vo_ft_a_findallthingsmailcarriersuseanddrive", .audioHalf2 = "vo_ft_a_findallthingsmailcarriersuseanddriveagain", .corrects = {"0-1-0", "0-2-0", "0-3-0"}, .easelDisplay = "0-0-0", .excluded = {"0-0-0", "0-0-1", "0-0-2"}},
    Question{.audioHalf1 = "vo_ft_a_findallthingsparamedicsuseanddrive", .audioHalf2 = "vo_ft_a_findallthingsparamedicsuseanddriveagain", .corrects = {"2-1-0", "2-2-0", "3-2-1"}, .easelDisplay = "2-0-0", .excluded = {"2-0-0", "2-0-1", "2-0-2"}},
    Question{.audioHalf1 = "vo_ft_a_findallthingspoliceofficersuseanddrive", .audioHalf2 = "vo_ft_a_findallthingspoliceofficersuseanddriveagain", .corrects = {"3-1-0", "3-2-0", "3-2-1"}, .easelDisplay = "3-0-0", .excluded = {"3-0-0", "3-0-1", "3-0-2"}},
    Question{.audioHalf1 = "vo_ft_a_findallthingssanitationworkersuseanddrive", .audioHalf2 = "vo_ft_a_findallthingssanitationworkersuseanddriveagain", .corrects = {"4-1-0", "4-3-0", "4-3-1"}, .easelDisplay = "4-0-0", .excluded = {"4-0-0"}},
    Question{.audioHalf1 = "vo_ft_a_findallthingsteachersuse", .audioHalf2 = "vo_ft_a_findallthingsteachersuseagain", .corrects = {"7-2-0", "7-2-1"}, .easelDisplay = "7-0-0", .excluded = {"7-0-0", "7-1-0"}},
    Question{.audioHalf1 = "vo_ft_a_findallthingsvetstakecareofandgive", .audioHalf2 = "vo_ft_a_findallthingsvetstakecareofandgiveagain", .corrects = {"8-3-0", "8-3-1"}, .easelDisplay = "8-0-0", .excluded = {"8-0-0", "8-0-1", "8-0-2"}},
};
// Shows one thing and wants everyone who uses it, so the answers span jobs: 3, 2 and 9 for the
// walkie-talkie, 5 and 3 for the whistle, 1 and 8 for the stethoscope. The walkie-talkie row has
// the same easel picture and nine answers as one in kRound2. The stethoscope row does not match
// its counterpart there: kRound2 accepts only the doctors and keeps the vets 8-0-0 to 8-0-2 off
// the grid, while here the vets are right as well. When the users of a thing change, look at both
// tables. Each easel picture is excluded from its own row's grid.
constexpr std::array kRound6{
    Question{.audioHalf1 = "vo_ft_a_findallhelperswhousewalkietalkies", .audioHalf2 = "vo_ft_a_findallhelperswhousewalkietalkiesagain", .corrects = {"3-0-0", "3-0-1", "3-0-2", "2-0-0", "2-0-1", "2-0-2", "9-0-0", "9-0-1", "9-0-2"}, .easelDisplay = "3-2-1", .excluded = {"3-2-1"}},
    Question{.audioHalf1 = "vo_ft_a_findallhelperswhousewhistles", .audioHalf2 = "vo_ft_a_findallhelperswhousewhistlesagain", .corrects = {"5-0-0", "5-0-1", "3-0-0", "3-0-1", "3-0-2"}, .easelDisplay = "5-2-1", .excluded = {"5-2-1"}},
    Question{.audioHalf1 = "vo_ft_a_findallhelperswhousestethoscopes", .audioHalf2 = "vo_ft_a_findallhelperswhousestethoscopesagain", .corrects = {"1-0-0", "1-0-1", "1-0-2", "8-0-0", "8-0-1", "8-0-2"}, .easelDisplay = "1-2-0", .excluded = {"1-2-0"}},
};

// Gathers the practice question and the six tables. Nothing in own names a round, so position
// alone tells them apart and the order must stay as it is. The tables hold 35, 37, 2, 10, 10 and 3
// questions; since the length is part of a std::array's type, most of them differ in type, yet a
// row can be added to any one without a change here. The tutorial is given by address, which a
// constant expression accepts because kTutorial stands at namespace scope and so has static
// storage.
constexpr shared::quiz::RoundTables kTables{
    .tutorial = &kTutorial, .own = {kRound1, kRound2, kRound3, kRound4, kRound5, kRound6}};

}  // namespace

// The one way out for these tables: everything above sits in an unnamed namespace, so other source
// files cannot name it and must come through here. quizUnit() does so when it fills the tables
// field of its description. The result is const, so callers can read the questions but not adjust
// them for one game, and the reference stays good for the whole run because kTables has static
// storage.
const shared::quiz::RoundTables& roundTables()
{
    // No set-up has to come first. kTables is constexpr and therefore filled before any code runs,
    // so even a static initialiser in another source file that calls this function finds the
    // tables complete, whatever the order in which files are initialised. Dropping constexpr from
    // the tables could lose that guarantee.
    return kTables;
}

}  // namespace units::unit0::game
