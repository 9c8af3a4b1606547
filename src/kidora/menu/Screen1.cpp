/*
 * Runs page 1: the grid of icons on the left and, on the right, a card that turns between the
 * general text and the chosen unit. A touch on an icon leads through choose(), which fills the
 * unit card, turns to it and lets the download manager show the buttons for the unit's state;
 * back() turns it again. The page's tag holds the last chosen unit and _onUnit tells whether its
 * card is on show. Button taps arrive in onActionEvent(), which hands them to the download
 * manager, the parental gate or the unit's own menu.
 */
#include "kidora/menu/Screen1.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "base/Error.h"
#include "base/Log.h"
#include "kidora/Kidora.h"
#include "kidora/menu/CardFlip.h"
#include "kidora/menu/DownloadManager.h"
#include "kidora/menu/Menu.h"
#include "kidora/menu/Permissions.h"
#include "kidora/menu/PermissionsAlert.h"
#include "kidora/menu/ScreenParental.h"
#include "kidora/menu/TextSlots.h"
#include "kidora/menu/UnitInstaller.h"
#include "platform/Device.h"
#include "platform/Journal.h"
#include "tween/Juggler.h"
#include "velbric/core/Game.h"
#include "velbric/core/Scene.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/extensions/fullscreen/HostAndroidUtils.h"
#include "velbric/extensions/packagemanager/PackageManager.h"
#include "velbric/tools/Alerts.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"

namespace kidora::menu {

namespace {

// One fade time for buttons, arrow and icon borders, so that what leaves and what comes on the
// card cross evenly.
constexpr double kFade = 0.3;
constexpr std::uint32_t kBlue = 0x29ABE2;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr float kCardBelowCentre = 50;  // Design units below the screen's centre.
constexpr float kGridBelowCentre = 20;
constexpr float kGridGapX = 15;  // Between two icons, in design units.
constexpr float kGridGapY = 35;
constexpr int kGridColumns = 4;
constexpr std::size_t kLongName = 13;  // A longer name is set with tighter lines.
constexpr float kLongNameSize = 15;
constexpr float kTitleY = 30;
constexpr float kNameY = 70;
constexpr float kNameWidth = 240;  // From the icon's edge to the card's inner rim.
constexpr double kPermissionRequestDelay = 0.001;
constexpr double kAfterExplanation = 0.002;

using TF = render::TextFormat;

const TextSlots::Box kButtonLabel{.width = 200,
                                  .height = 40,
                                  .format = TF{.font = "Condensed",
                                               .size = 27,
                                               .color = kWhite,
                                               .bold = true,
                                               .align = render::TextAlign::Center,
                                               .verticalAlign = render::TextVerticalAlign::Center},
                                  .fitWidth = 176};  // The button's 200 less its round ends.

// A unit's name may carry a line break for its icon's label; the card and the cancel alert need it
// in one line, so each break becomes a space.
std::string oneLine(std::string name)
{
    for (char& c : name) {
        c = c == '\n' ? ' ' : c;
    }
    return name;
}

/// Letters, not bytes: a Spanish title's accents count once.
std::size_t characters(std::string_view text)
{
    // In UTF-8 each byte after a letter's first has 10 as its top bits, and these bytes are left
    // out. An é is the bytes C3 A9: C3 counts, A9 does not, so "café" is 4 and not 5.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U; }));
}

void fade(velbric::core::Node& node, double alpha)
{
    tween::to(&node, kFade, {.alpha = alpha});
}

// Touches stop at once while the picture takes 0.3 seconds to go, so a button that is fading out
// takes no more taps.
void hide(velbric::core::Node& node)
{
    node.setTouchable(false);
    fade(node, 0);
}

}  // namespace

// The order of the steps matters: the unit data comes before the grid that is built from it, the
// grid before it is centred and marked, and the card before the parts that take their position
// from it.
Screen1::Screen1(Page& screen, unsigned screenWidth, unsigned screenHeight, Menu& menu, velbric::core::Game& game)
    : _screen(base::ref(&screen)),
      _menu(base::ref(&menu)),
      _screenWidth(screenWidth),
      _screenHeight(screenHeight),
      _scale(static_cast<float>(game.viewport().scale()))
{
    _downloadManager = base::make<DownloadManager>(*this);
    UnitInstaller& installer = menu.host().installer();
    _installer = base::ref(&installer);
    // Added before loadSizes() asks the server, so that the answer finds its listener. The id is
    // kept for onDispose().
    _indexListener = installer.indexRead().add(base::Bound<void()>(this, [this] { sizesPublished(); }));
    _downloadManager->loadSizes();
    // The position in the table is the unit's number and also its picture's frame. A size may
    // still be 0 here; sizesPublished() puts in the later value.
    for (std::size_t i = 0; i < kApps.size(); ++i) {
        // The units' titles are in the language of the catalogue's own texts.
        _appsData.emplace_back(static_cast<std::uint32_t>(i), _texts.spanish() ? kApps[i].spanishName : kApps[i].name,
                               kApps[i].bundleID, _downloadManager->size(static_cast<int>(i)));
    }

    auto& gd = *screen.general_description();
    auto& ad = *screen.app_description();
    // The card is placed by its face: the progress bar that waits left of it, clipped away, and
    // the buttons on its edge do not count.
    place(gd, *gd.container(), 0.75F * static_cast<float>(screenWidth), static_cast<float>(screenHeight) / 2,
          kCardBelowCentre);
    // Both cards get the same centre, three quarters across the screen: on 2048 pixels at scale 2
    // that is 1536 pixels, or 768 design units.
    place(ad, *ad.container(), 0.75F * static_cast<float>(screenWidth), static_cast<float>(screenHeight) / 2,
          kCardBelowCentre);
    screen.flip_container()->setPosition(gd.x(), gd.y());
    // The unit's card starts unseen and untouchable, since the page opens on the general text.
    ad.setAlpha(0);
    ad.setTouchable(false);
    _flip = base::make<CardFlip>(*screen.flip_container(), _scale);

    auto& card = *ad.container();
    // The card's fields start empty and are filled by choose() for each unit.
    _title = TextSlots::fill(
        *card.title(),
        {.width = 200,
         .height = 40,
         .format =
             TF{.font = "Rounded", .size = 38, .color = kBlue, .verticalAlign = render::TextVerticalAlign::Center}},
        "");
    _name = TextSlots::fill(*card.label(), nameBox(), "");
    _size = TextSlots::fill(*card.label_size(),
                            {.width = 205,
                             .height = 100,
                             .format = TF{.font = "Rounded", .size = 15, .color = kBlue, .bold = true},
                             .html = true},
                            "");
    _description = TextSlots::fill(
        *card.description(),
        {.width = 430, .height = 290, .format = TF{.font = "Condensed", .size = 14, .color = kBlue}, .html = true}, "");

    TextSlots::fill(*gd.more_info()->label(), kButtonLabel, _texts.more_info());
    TextSlots::fill(*gd.uninstall()->label(), kButtonLabel, _texts.uninstall());
    TextSlots::fill(*gd.cancel()->label(), kButtonLabel, _texts.cancel());
    TextSlots::fill(*gd.download()->label(), kButtonLabel, _texts.download());
    TextSlots::fill(*gd.play()->label(), kButtonLabel, _texts.play());
    // The general card opens with its information button alone. These parts are set without a
    // fade, because nothing has been shown yet.
    for (velbric::core::Node* n :
         {static_cast<velbric::core::Node*>(gd.uninstall().get()), static_cast<velbric::core::Node*>(gd.cancel().get()),
          static_cast<velbric::core::Node*>(gd.downloading().get()),
          static_cast<velbric::core::Node*>(gd.download().get()), static_cast<velbric::core::Node*>(gd.play().get()),
          static_cast<velbric::core::Node*>(screen.common()->button_left().get())}) {
        n->setAlpha(0);
        n->setTouchable(false);
    }
    // All buttons report to this page; onActionEvent() tells them apart by their node.
    gd.more_info()->more_info_button()->setActionListener(this);
    gd.uninstall()->uninstall_button()->setActionListener(this);
    gd.cancel()->cancel_button()->setActionListener(this);
    gd.download()->donwload()->setActionListener(this);
    gd.play()->play_button()->setActionListener(this);
    screen.common()->button_left()->setActionListener(this);

    // The block layer covers the whole screen at any size.
    screen.downloading_block()->setScaleX(static_cast<float>(screenWidth) / 1024 / _scale * 1.0F);
    screen.downloading_block()->setScaleY(static_cast<float>(screenHeight) / 768 / _scale * 1.0F);
    // The page's own x is taken off again, so that the layer starts at the left edge and not at
    // the page's.
    screen.downloading_block()->setPosition(-screen.x(), 0);
    screen.downloading_block()->setAlpha(0);
    screen.downloading_block()->setTouchable(false);

    // Must come before the collection is placed below: place() measures the whole group, and with
    // the model icon alone it would centre the wrong bounds.
    buildGrid();

    TextSlots::fill(*gd.container()->description(),
                    {.width = 420,
                     .height = 400,
                     .format = TF{.font = "Rounded", .size = 16, .color = kBlue, .leading = 1},
                     .html = true},
                    _texts.general_description());
    auto& collection = *screen.collection();
    // The grid's centre lies a quarter across the screen, 10 pixels further right and 20 design
    // units down.
    place(collection, collection, 10 + static_cast<float>(screenWidth) / 4, static_cast<float>(screenHeight) / 2,
          kGridBelowCentre);

    // Needs the icons that buildGrid() has just made, each with the look of a unit that is not
    // installed.
    _downloadManager->markIcons();

    // Without a device there is no language to ask for, and the English badge is shown.
    const bool spanish = platform::hasDevice() && platform::device().language() == "es";
    screen.award_badge()->badge_esp()->setVisible(spanish);
    screen.award_badge()->badge_en()->setVisible(!spanish);
    screen.award_badge()->setX(gd.x());
    screen.common()->setPosition(gd.x(), gd.y());

    // Only the catalogue that opens with the splash picture checks this, so a return from a unit
    // does not bring the warning again.
    if (menu.showSplashScreen() && platform::hasDevice() &&
        platform::device().profile() == platform::Profile::Android) {
        checkFormerApps();
    }
}

Screen1::~Screen1() = default;

// The catalogue owns this page and is held weakly in return. The constructor already comes here
// through place(), so _menu has to be set in the initialiser list.
Menu& Screen1::menu() const
{
    Menu* menu = _menu.peek();
    if (menu == nullptr) {
        throw base::NullReference("Screen1.menu()", "the catalogue has gone");
    }
    return *menu;
}

void Screen1::onDispose()
{
    // The installer outlives the page, so the listener has to be taken off it; otherwise a later
    // index would still be reported to a page that is being left.
    if (base::Ref<UnitInstaller> installer = _installer.lock()) {
        installer->indexRead().remove(_indexListener);
    }
    _downloadManager = nullptr;
    _flip = nullptr;
    _packages = nullptr;
    _icons.clear();
}

void Screen1::place(velbric::core::Node& node, velbric::core::Node& measured, float pixelX, float pixelY,
                    float extraY) const
{
    // The bounds of `measured` (the node or a part of it) are centred on a point of the screen
    // given in pixels.
    const velbric::display::Rectangle b = measured.getBounds(&menu());
    const float s = _scale;
    // Moves `node` by the difference between the wanted and the present corner of `measured`. With
    // a point at 1536 pixels, scale 2 and a width of 400 units, the left edge goes to (1536 - 400
    // * 2 / 2) / 2 = 568, and the centre to 768 units, which is 1536 pixels. `extraY` is added in
    // design units, after the division.
    node.setPosition(node.x() - b.x + (pixelX - b.width * s / 2) / s,
                     node.y() - b.y + (pixelY - b.height * s / 2) / s + extraY);
}

// Lays out one icon per unit in rows of four, using the layout's own icon for unit 0 and
// duplicates of it for the others. The step between icons comes from the model's measured size.
void Screen1::buildGrid()
{
    auto& collection = *_screen->collection();
    base::Ref<Icon> model = collection.icon();
    const velbric::display::Rectangle bounds = model->getBounds(&menu());
    const float wI = std::floor(bounds.width);
    const float hI = std::floor(bounds.height);
    // The distance from the icon's visible corner to its origin; adding it lines up the visible
    // corners and not the origins.
    const float dx = model->x() - bounds.x;
    const float dy = model->y() - bounds.y;
    for (int i = 0; i < static_cast<int>(_appsData.size()); ++i) {
        base::Ref<Icon> icon = i == 0 ? model : model->duplicateAs<Icon>();
        // Unit 6 gets column 6 % 4 = 2 and row 6 / 4 = 1. With a measured width of 120 its x is dx
        // + 2 * (120 + 15) = dx + 270.
        const int column = i % kGridColumns;
        const int row = i / kGridColumns;
        icon->setPosition(dx + static_cast<float>(column) * (wI + kGridGapX),
                          dy + static_cast<float>(row) * (hI + kGridGapY));
        const AppData& app = _appsData[static_cast<std::size_t>(i)];
        icon->image()->seekAndStop(static_cast<std::int32_t>(app.iconFrame()));
        icon->setTag(std::to_string(i));
        icon->tick()->setAlpha(0);
        icon->border()->setAlpha(0);
        // Each unit starts dimmed; markIcons() then sets the look from the installer's state.
        icon->image()->setAlpha(DISABLED_ALPHA);
        icon->bar_loading()->setAlpha(0);
        // The loading bar only shows: its fill is stretched by its scale, up to 97 times, and a
        // picture's touch margin grows with it, so that a fill that took touches would take them
        // across its whole row, from the icons drawn behind it, long after it was hidden.
        icon->bar_loading()->setTouchable(false);
        TF format{.font = "Condensed",
                  .size = 17,
                  .color = kWhite,
                  .bold = true,
                  .align = render::TextAlign::Center,
                  .verticalAlign = render::TextVerticalAlign::Center};
        if (characters(app.name()) > kLongName) {
            format.leading = -3;
            format.size = kLongNameSize;  // Two lines of a long title fit the label's width.
        }
        // The label's plate is 104 wide with round corners: a title keeps clear of its rim.
        TextSlots::fill(*icon->label(), {.width = 100, .height = 60, .format = format, .fitWidth = 90}, app.name());
        icon->setTouchListener(this);
        if (i > 0) {
            // Put in just before the group's last child, which therefore stays last however many
            // icons are added.
            collection.addNodeAt(icon, collection.nodeCount() - 1);
        }
        // Only a weak reference is kept, so a duplicate lives on through the collection it was
        // added to above.
        _icons.emplace_back(icon.get());
    }
}

// An icon that has gone ends in an exception, so callers can use the result without a check.
Screen1::Icon& Screen1::icon(int unit) const
{
    base::Ref<Icon> icon = base::at(_icons, static_cast<std::size_t>(unit), "Screen1.icon()").lock();
    if (!icon) {
        throw base::NullReference("Screen1.icon()", "the icon has gone");
    }
    return *icon;
}

// The last chosen unit, or none before the first choice. back() leaves the tag as it is, so this
// alone does not say that the unit's card is on show. The tag has to be a number, as choose()
// writes it.
std::optional<int> Screen1::selection() const
{
    const std::string& tag = _screen->tag();
    if (tag.empty()) {
        return std::nullopt;
    }
    return std::stoi(tag);
}

// Adds what selection() leaves open: after back() the tag still names a unit, but _onUnit is false
// and the result is empty.
std::optional<int> Screen1::shownUnit() const
{
    return _onUnit ? selection() : std::nullopt;
}

// Runs before new fades are started, so that an older fade on the same button or border does not
// go on and overwrite their alpha.
void Screen1::killCardTweens()
{
    // Only the card's own fades stop: the catalogue's and the icons' go on.
    auto& gd = *_screen->general_description();
    for (velbric::core::Node* n :
         {static_cast<velbric::core::Node*>(gd.uninstall().get()), static_cast<velbric::core::Node*>(gd.cancel().get()),
          static_cast<velbric::core::Node*>(gd.downloading().get()),
          static_cast<velbric::core::Node*>(gd.download().get()), static_cast<velbric::core::Node*>(gd.play().get()),
          static_cast<velbric::core::Node*>(gd.more_info().get()),
          static_cast<velbric::core::Node*>(_screen->common()->button_left().get())}) {
        tween::killTweensOf(n);
    }
    // A border that is still fading in would otherwise light up again after it has been set to 0.
    for (const base::Weak<Icon>& weak : _icons) {
        if (base::Ref<Icon> icon = weak.lock()) {
            tween::killTweensOf(icon->border().get());
        }
    }
}

void Screen1::onTouchEvent(velbric::core::TouchEvent& event)
{
    // The unit is chosen when the finger goes down; moves and the lifting of the finger are
    // ignored.
    if (!event.touch().isBegan()) {
        return;
    }
    // Only an icon of the grid chooses, and the unit is that icon's: a tag alone names none (the
    // page itself carries the chosen unit as its tag).
    const velbric::core::Node* node = event.node();
    for (std::size_t unit = 0; unit < _icons.size(); ++unit) {
        if (node != nullptr && _icons[unit].peek() == node) {
            choose(static_cast<int>(unit));
            return;
        }
    }
}

TextSlots::Box Screen1::nameBox() const
{
    // A unit's name has the card's width beside the icon, and the room between its line and the
    // size line under it; a name that needs more room is set smaller.
    constexpr float kGap = 4;  // Between the name's last line and the size line.
    // With the size line at y 130 the name has 130 - 70 - 4 = 56 units of height.
    const float room = _screen->app_description()->container()->label_size()->y() - kNameY - kGap;
    return {.width = kNameWidth,
            .height = room,
            .format = TF{.font = "Rounded", .size = 32, .color = kBlue, .bold = true, .leading = -4},
            .fitWidth = kNameWidth};
}

// Turns the card to `unit`. The texts and the big icon are set first, because the turn works with
// a picture of the card; then the buttons are cleared, the choice is stored, and the flip and the
// download manager follow.
void Screen1::choose(int unit)
{
    Icon& chosen = icon(unit);
    // A border that has only begun to fade in counts too, so a quick second touch does not turn
    // the card again. back() sets the borders to 0 at once, after which the same unit can be
    // chosen anew.
    if (chosen.border()->alpha() > 0) {
        return;  // Already chosen.
    }
    killCardTweens();
    for (const base::Weak<Icon>& weak : _icons) {
        if (base::Ref<Icon> i = weak.lock()) {
            i->border()->setAlpha(0);
        }
    }
    fade(*chosen.border(), 1);

    const AppData& app = _appsData.at(static_cast<std::size_t>(unit));
    // Units count from 0 in the code and from 1 on the card, so unit 0 is shown as 1.
    _title->setText(_texts.unit() + " " + std::to_string(unit + 1));
    // Filled anew, so that a long name is set smaller to keep above the size line.
    _name = TextSlots::fill(*_screen->app_description()->container()->label(), nameBox(), oneLine(app.name()));
    _size->setText(sizeLine(unit));
    _description->setText(_texts.app_description(unit));
    _screen->app_description()->container()->big_icons()->seekAndStop(static_cast<std::int32_t>(app.iconFrame()));

    auto& gd = *_screen->general_description();
    velbric::core::Node& arrow = *_screen->common()->button_left();
    arrow.setTouchable(true);
    fade(arrow, 1);
    // All buttons go first, whatever the card showed before. showCard() below brings in those for
    // the new unit, so it has to come after this loop.
    for (velbric::core::Node* n :
         {static_cast<velbric::core::Node*>(gd.uninstall().get()), static_cast<velbric::core::Node*>(gd.play().get()),
          static_cast<velbric::core::Node*>(gd.download().get()),
          static_cast<velbric::core::Node*>(gd.more_info().get()), static_cast<velbric::core::Node*>(gd.cancel().get()),
          static_cast<velbric::core::Node*>(gd.downloading().get())}) {
        hide(*n);
    }
    auto& card = *_screen->app_description()->container();
    card.title()->setY(kTitleY);
    card.label()->setY(kNameY);

    // The tag and _onUnit change together, since shownUnit() reads both: a size that arrives from
    // now on belongs to this unit's card.
    _screen->setTag(std::to_string(unit));
    _onUnit = true;
    _flip->flip(*gd.container(), card, true);
    _downloadManager->showCard(unit);
    menu().game()->skipNextFrame();
}

// An unknown size, 0, gives an empty line instead of "0 Mb"; a size of 45 ends the line with ": 45
// Mb".
std::string Screen1::sizeLine(int unit) const
{
    const std::uint32_t size = _downloadManager->size(unit);
    return size == 0 ? std::string() : _texts.app_size() + ": " + std::to_string(size) + " Mb";
}

// Runs when the installer has read the server's index, which may be long after the page was built.
// The sizes of all units are renewed, but the card is touched only if it shows a unit whose line
// has changed.
void Screen1::sizesPublished()
{
    for (std::size_t i = 0; i < _appsData.size(); ++i) {
        const AppData& app = _appsData[i];
        // `app` refers to the very entry that is replaced. The new entry is complete before the
        // assignment, so reading the old fields here is sound.
        _appsData[i] =
            AppData(app.iconFrame(), app.name(), app.bundleID(), _downloadManager->size(static_cast<int>(i)));
    }
    const std::optional<int> unit = shownUnit();
    // An equal line is left alone, which spares drawing the card again for an answer that brings
    // nothing new.
    if (!unit || sizeLine(*unit) == _size->text()) {
        return;  // The next choice fills the card.
    }
    // The card shows a picture of the unit card: the picture is drawn again with its size.
    _size->setText(sizeLine(*unit));
    _flip->redraw(*_screen->app_description()->container());
}

// Returns to the general text. The borders are cleared so that each icon can be chosen again, and
// the page's tag keeps the last unit.
void Screen1::back()
{
    for (const base::Weak<Icon>& weak : _icons) {
        if (base::Ref<Icon> i = weak.lock()) {
            i->border()->setAlpha(0);
        }
    }
    auto& gd = *_screen->general_description();
    // Stops the fades that choose() or the download manager may have running on the buttons,
    // before the loop below starts its own.
    killCardTweens();
    for (velbric::core::Node* n :
         {static_cast<velbric::core::Node*>(gd.uninstall().get()), static_cast<velbric::core::Node*>(gd.play().get()),
          static_cast<velbric::core::Node*>(gd.download().get()), static_cast<velbric::core::Node*>(gd.cancel().get()),
          static_cast<velbric::core::Node*>(gd.downloading().get()),
          static_cast<velbric::core::Node*>(_screen->common()->button_left().get())}) {
        hide(*n);
    }
    // The information button belongs to the general card, so it is the one button that comes back
    // while the others go.
    gd.more_info()->setTouchable(true);
    fade(*gd.more_info(), 1);
    // Set before the flip, so that a size arriving during the turn no longer redraws the unit's
    // card.
    _onUnit = false;
    _flip->flip(*gd.container(), *gd.container(), false);
    menu().game()->skipNextFrame();
}

// The arrow and the information button are answered first, because they need no unit. The others
// act on the last chosen one and are ignored while there is none.
void Screen1::onActionEvent(const velbric::ui::ActionEvent& event)
{
    velbric::core::Node* node = event.node();
    auto& gd = *_screen->general_description();
    const std::optional<int> unit = selection();
    if (node == _screen->common()->button_left().get()) {
        back();
    } else if (node == gd.more_info()->more_info_button().get()) {
        // `opened` has to be true here: paging is blocked on page 1, and without it the call would
        // return at once.
        menu().changeScreen(-1, true);
    } else if (!unit) {
        return;
    } else if (node == gd.download()->donwload().get()) {
        const std::vector<std::string> all = Permissions::all();
        // Each permission is asked about on its own, so one that wants an explanation is enough to
        // open the panel.
        const bool explain = std::any_of(
            all.begin(), all.end(), [](const std::string& p) { return Permissions::status({p}) == "should_explain"; });
        if (explain) {
            // Copied as a plain number, because the timer's task runs after this method has
            // returned and its locals are gone.
            const int u = *unit;
            menu().permissionsAlert()->openScreen(
                base::Task(this,
                           [this] {
                               platform::device().timers().after(
                                   kPermissionRequestDelay, base::Task(this, [this] { menu().requestPermissions(); }));
                           }),
                1);
            platform::device().timers().after(kAfterExplanation,
                                              base::Task(this, [this, u] { readyToDownloadUnit(u); }));
            return;
        }
        readyToDownloadUnit(*unit);
    } else if (node == gd.play()->play_button().get()) {
        play(*unit);
    } else if (node == gd.uninstall()->uninstall_button().get()) {
        // Nothing is removed here: the parental gate opens first and is told which unit is meant.
        menu().screenParental()->openScreen(*unit);
    } else if (node == gd.cancel()->cancel_button().get()) {
        askCancel(*unit);
    }
}

void Screen1::readyToDownloadUnit(int unit)
{
    auto& download = *_screen->general_description()->download();
    // A fade-in of this button may still be running from showCard(); it would bring the button
    // back after the tap.
    tween::killTweensOf(&download);
    // Off before the download is started, so that a second tap on the fading button does not start
    // it again.
    download.setTouchable(false);
    fade(download, 0);
    _downloadManager->downloadData(unit);
}

// Opens the unit's own menu. A unit without a row, or whose row has no menu, is only noted in the
// log, and the catalogue stays.
void Screen1::play(int unit)
{
    const UnitShell* row = menu().host().unit(unit);
    if (row == nullptr || row->menu == nullptr) {
        base::log::info("unit " + std::to_string(unit) + " cannot be opened in this program yet");
        return;
    }
    // Built first: a unit whose files cannot be read fails here, and the catalogue stays as it is
    // and says so.
    base::Ref<velbric::core::Scene> next = menu().host().makeUnitMenu(unit, true);
    // No scene was made, so neither the catalogue nor its card has been changed.
    if (!next) {
        return;
    }
    menu().openScene(next);
    _flip->releaseSoon();
}

// The answer comes later, so the unit is captured by value: the alert keeps to the unit it was
// opened for, whatever the page's tag says by then.
void Screen1::askCancel(int unit)
{
    // The alert's title is the unit's catalogue name as it is everywhere, whatever the language.
    velbric::tools::Alerts::ask(
        {.id = kCancelAlert,
         .title = oneLine(base::at(kApps, static_cast<std::size_t>(unit), "Screen1.askCancel()").name),
         .message = _texts.cancel_alert(),
         .button = "CANCEL",
         .others = {"OK"}},
        velbric::tools::Alerts::Answer(this, [this, unit](int answer) {
            if (answer == 1) {  // OK, the first button after CANCEL.
                _downloadManager->cancelDownload(unit);
            }
        }));
}

// Asks the device for its installed packages and warns once if one of them carries a unit's bundle
// id. The answer comes as an event, so the package manager is kept in a member until onDispose().
void Screen1::checkFormerApps()
{
    _packages = base::make<velbric::extensions::packagemanager::PackageManager>();
    using velbric::extensions::packagemanager::PackageManagerEvent;
    _packages->addEventListener(PackageManagerEvent::GET_USER_APPS, this, [this](const PackageManagerEvent& e) {
        // An answer in another form is ignored as a whole, and below an entry without a package
        // name as text is passed over, so that one odd entry does not hide the rest.
        if (!e.param().is_array()) {
            return;
        }
        for (const nlohmann::json& app : e.param()) {
            if (!app.is_object() || !app.contains("packageName") || !app["packageName"].is_string()) {
                continue;
            }
            const std::string name = app["packageName"].get<std::string>();
            for (const AppData& unit : _appsData) {
                // The whole name has to match; a package whose name only begins like a unit's id
                // does not count.
                if (unit.bundleID() == name) {
                    velbric::tools::Alerts::show(
                        {.id = kFormerAppsAlert,
                         .title = "Mippo Kidora",
                         .message = _texts.warning_update_app(),
                         .button = "OK"},
                        base::Task(this,
                                   [] { velbric::extensions::fullscreen::HostAndroidUtils::setUIVisibility(5638); }));
                    return;  // One warning, however many former apps there are.
                }
            }
        }
    });
    // Asked only after the listener is in place, so that an answer given at once is not lost.
    _packages->getUserApps();
}

}  // namespace kidora::menu
