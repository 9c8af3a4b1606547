/*
 * Shows the state of every unit's download on the first page: on the icons, on the layer that
 * covers the page, and on the open card. Requests to download, cancel or uninstall go straight to
 * the installer and draw nothing here; the picture follows when the installer reports a change.
 * `changed` compares the reported state with the last one seen, and redraws icon, layer and card
 * only when a unit enters a new state, while reports within a download just move the bars and the
 * status line.
 */
#include "kidora/menu/DownloadManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kidora/Kidora.h"
#include "kidora/menu/Menu.h"
#include "kidora/menu/Screen1.h"
#include "kidora/menu/TextSlots.h"
#include "platform/Device.h"
#include "render/Canvas.h"
#include "tween/Juggler.h"
#include "velbric/display/Sprite.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/GpuDisplayObjectNode.h"

namespace kidora::menu {

namespace {

constexpr double kFade = 0.3;
constexpr double kStripeLoop = 5.0;  // Seconds for a stripe to run its length.
constexpr float kStripeRun = 211;    // Design units a stripe runs.
// The bar slides instead of stretching: empty it stands at -215, half full at -106, full at 3.
constexpr float kBarEmpty = -215;    // The progress bar's x, empty; full is kBarEmpty + kBarRun.
constexpr float kBarRun = 218;
constexpr float kIconFill = 97;        // The icon's fill at full length.
constexpr double kCompleteLine = 0.5;  // "Download complete!" follows the 100 % line after this.
constexpr std::uint64_t kMegabyte = std::uint64_t{1024} * 1024;
constexpr std::uint32_t kStatusColor = 0x8CC63F;
constexpr float kMaskWidth = 220;  // The rounded progress bar: its ends are half circles.
constexpr float kMaskHeight = 68;
constexpr int kPointsPerQuarter = 8;

void fade(velbric::core::Node& node, double alpha)
{
    tween::to(&node, kFade, {.alpha = alpha});
}

// Ends a fade still running on the node first, so that a quick change of state cannot leave two
// fades pulling its alpha different ways. Touch is switched at once, not after the fade, so a
// button that is fading out no longer takes clicks.
void control(velbric::core::Node& node, bool on)
{
    tween::killTweensOf(&node);
    node.setTouchable(on);
    fade(node, on ? 1 : 0);
}

// Works on UTF-8 bytes. For example, "é" is C3 A9 and becomes C3 89, "É". The division sign, C3
// B7, lies among the small letters but has no capital, so it is left out of the shift.
std::string upper(std::string text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Two-byte letters of Latin-1 (accents): lower case lies 0x20 above upper case.
        if (c == 0xC3 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0xA0 &&
            static_cast<unsigned char>(text[i + 1]) != 0xB7) {
            out += text[i];
            out += static_cast<char>(static_cast<unsigned char>(text[++i]) - 0x20);
            continue;
        }
        out += static_cast<char>(std::toupper(c));
    }
    return out;
}

const TextSlots::Box kPanelLabel{.width = 225,
                                 .height = 40,
                                 .format = {.font = "Condensed",
                                            .size = 27,
                                            .color = 0xFFFFFF,
                                            .bold = true,
                                            .align = render::TextAlign::Center,
                                            .verticalAlign = render::TextVerticalAlign::Center},
                                 .fitWidth = 190};  // The panel's 220 less its round ends.

}  // namespace

DownloadManager::DownloadManager(Screen1& parent) : _parent(base::ref(&parent))
{
    UnitInstaller& installer = parent.menu().host().installer();
    _installer = base::ref(&installer);
    // The states are noted before listening starts, so that the first report is compared with the
    // real state and a unit already installed is not taken for one that has just finished.
    for (std::size_t i = 0; i < kUnits; ++i) {
        _seen[i] = installer.state(static_cast<int>(i));
    }
    _listener = installer.changes().add(base::Bound<void(int)>(this, [this](int unit) { changed(unit); }));
}

void DownloadManager::onDispose()
{
    if (base::Ref<UnitInstaller> installer = _installer.lock()) {
        installer->changes().remove(_listener);
    }
    _status = nullptr;
    _mask = nullptr;
    _stripeMask = nullptr;
}

// With the installer gone, every unit reads as not installed.
UnitState DownloadManager::state(int unit) const
{
    base::Ref<UnitInstaller> installer = _installer.lock();
    return installer ? installer->state(unit) : UnitState::NotInstalled;
}

void DownloadManager::downloadData(int unit)
{
    if (base::Ref<UnitInstaller> installer = _installer.lock()) {
        installer->download(unit);
    }
}

void DownloadManager::cancelDownload(int unit)
{
    base::Ref<UnitInstaller> installer = _installer.lock();
    // Once the archive has arrived the install goes on: a late answer to the cancel question
    // must not take away what has just been installed.
    if (installer && installer->state(unit) == UnitState::Downloading) {
        installer->cancel(unit);
    }
}

// Refuses a unit in any state but Installed, so a download or an install under way is not
// disturbed; otherwise the answer is the installer's own.
bool DownloadManager::uninstallApp(int unit)
{
    base::Ref<UnitInstaller> installer = _installer.lock();
    if (!installer || installer->state(unit) != UnitState::Installed) {
        return false;
    }
    return installer->uninstall(unit);
}

void DownloadManager::markIcons()
{
    base::Ref<Screen1> parent = _parent.lock();
    for (int unit = 0; unit < static_cast<int>(kUnits); ++unit) {
        Screen1::Icon& i = parent->icon(unit);
        // Each icon is first put in its plain, not installed look without a fade, then `icon`
        // fades it to its state. This matters for a unit that is downloading or installing,
        // because `icon` leaves the picture and the tick alone in those states.
        i.image()->setAlpha(Screen1::DISABLED_ALPHA);
        i.tick()->setAlpha(0);
        i.bar_loading()->setAlpha(0);
        icon(unit, state(unit), true);
    }
    blockLayer();
}

void DownloadManager::changed(int unit)
{
    if (unit < 0 || unit >= static_cast<int>(kUnits)) {
        return;
    }
    const UnitState now = state(unit);
    const auto index = static_cast<std::size_t>(unit);
    // A download reports the same state many times over. Only the first report counts as entering
    // it; the state is stored even when the page is gone.
    const bool entering = now != _seen[index];
    _seen[index] = now;
    base::Ref<Screen1> parent = _parent.lock();
    if (!parent) {
        return;
    }
    if (base::Ref<UnitInstaller> installer = _installer.lock()) {
        // Keeps the largest count seen, so that `size` still has a figure if the installer's
        // progress starts again from zero.
        _bytes[index] = std::max(_bytes[index], installer->progress(unit).received);
    }
    if (entering) {
        icon(unit, now, true);
        blockLayer();
    }
    if (now == UnitState::Downloading) {
        progress(unit);
    }
    if (parent->shownUnit() == unit) {
        // The whole card is set up only on entering a state, since `card` restarts the fades of
        // its buttons.
        if (entering) {
            card(unit, now, true);
        } else if (now == UnitState::Downloading) {
            progress(unit);
        }
    }
}

// With `fade` false the alphas are set at once. The parameter hides the function of the same name,
// which is why the tween is written out here.
void DownloadManager::icon(int unit, UnitState now, bool fade)
{
    Screen1::Icon& i = _parent.lock()->icon(unit);
    auto set = [fade](velbric::core::Node& node, double alpha) {
        if (fade) {
            tween::to(&node, kFade, {.alpha = alpha});
        } else {
            node.setAlpha(static_cast<float>(alpha));
        }
    };
    switch (now) {
        case UnitState::Installed:
            set(*i.image(), 1);
            set(*i.tick(), 1);
            set(*i.bar_loading(), 0);
            break;
        case UnitState::NotInstalled:
            set(*i.image(), Screen1::DISABLED_ALPHA);
            set(*i.tick(), 0);
            set(*i.bar_loading(), 0);
            break;
        case UnitState::Downloading:
            set(*i.bar_loading(), 1);
            set(*i.bar_loading()->mini_bar_loading(), 1);
            break;
        // The bar goes as soon as the archive is there, but the picture stays as it was; it
        // brightens and gets its tick only at Installed.
        case UnitState::Downloaded:
        case UnitState::Installing:
            set(*i.bar_loading(), 0);
            break;
    }
}

void DownloadManager::blockLayer()
{
    bool downloading = false;
    bool unpacking = false;
    // All units are looked at, because one unit leaving a state says nothing about the others. The
    // layer is visible during downloads and installs alike but touchable only during a download:
    // with one unit installing and none downloading, it shows without taking touches.
    for (int unit = 0; unit < static_cast<int>(kUnits); ++unit) {
        const UnitState s = state(unit);
        downloading = downloading || s == UnitState::Downloading;
        unpacking = unpacking || s == UnitState::Downloaded || s == UnitState::Installing;
    }
    velbric::core::Node& block = *_parent.lock()->screen().downloading_block();
    block.setTouchable(downloading);
    if (downloading || unpacking) {
        fade(block, 1);
    } else {
        fade(block, 0);
    }
}

void DownloadManager::showCard(int unit)
{
    card(unit, state(unit), false);
}

// `entering` tells a change of state from a card merely opened on a state that already holds. Only
// a change clears the status line or announces a finished installation; opening the card of a unit
// installed long ago announces nothing.
void DownloadManager::card(int unit, UnitState now, bool entering)
{
    base::Ref<Screen1> parent = _parent.lock();
    const Texts& texts = parent->texts();
    auto& gd = *parent->screen().general_description();
    auto& panel = *gd.downloading();
    switch (now) {
        case UnitState::NotInstalled:
            control(*gd.uninstall(), false);
            control(*gd.play(), false);
            control(*gd.cancel(), false);
            control(panel, false);
            control(*gd.download(), true);
            stripes(false);
            if (entering) {
                setStatus("");
            }
            break;
        case UnitState::Downloading:
            control(*gd.download(), false);
            control(*gd.uninstall(), false);
            control(*gd.play(), false);
            TextSlots::fill(*panel.label(), kPanelLabel, upper(texts.downloading()));
            // The masks need the display sprites of the panel, so clipping is tried each time a
            // download is shown; once the panel has its mask, the call returns at once.
            clip();
            stripes(true);
            fade(panel, 1);
            panel.setTouchable(true);
            control(*gd.cancel(), true);
            // Fills in the bar and the line from the current figures, without waiting for the next
            // report.
            progress(unit);
            break;
        case UnitState::Downloaded: {
            control(*gd.cancel(), false);
            fade(panel, 1);
            const std::uint32_t mb = size(unit);
            // Both figures come from `size`, which rounds up, while the running line rounds down:
            // an archive of 10.5 megabytes counts up to 10 Mb and ends here as 11 Mb/11 Mb.
            setStatus(texts.downloading() + "100% <br>" + std::to_string(mb) + " Mb/" + std::to_string(mb) + " Mb");
            platform::device().timers().after(kCompleteLine, base::Task(this, [this, unit] {
                                                  base::Ref<Screen1> p = _parent.lock();
                                                  // Half a second later the card may show another
                                                  // unit, or the install may have ended or been
                                                  // undone. The line is written only if neither
                                                  // happened, so that it cannot replace the message of
                                                  // a finished installation.
                                                  if (p && p->shownUnit() == unit &&
                                                      state(unit) != UnitState::Installed &&
                                                      state(unit) != UnitState::NotInstalled) {
                                                      setStatus(p->texts().download_complete());
                                                  }
                                              }));
            break;
        }
        case UnitState::Installing:
            control(*gd.cancel(), false);
            control(*gd.download(), false);
            fade(panel, 1);
            panel.setTouchable(false);
            TextSlots::fill(*panel.label(), kPanelLabel, upper(texts.installing()));
            // Does nothing when the stripes already run from the download, so they go on without a
            // jump.
            stripes(true);
            setStatus(texts.installing());
            break;
        case UnitState::Installed:
            control(*gd.download(), false);
            control(*gd.cancel(), false);
            control(panel, false);
            control(*gd.uninstall(), true);
            control(*gd.play(), true);
            stripes(false);
            if (entering) {
                setStatus(texts.installation_complete());
            }
            break;
    }
}

// Moves the icon's bar for any unit, but the card's bar and line only for the unit shown. With 30
// of 120 megabytes received the fraction is 0.25: the icon's fill is scaled to 24.25, the card's
// bar stands at -160.5 and the line ends in "30 Mb/120 Mb".
void DownloadManager::progress(int unit)
{
    base::Ref<UnitInstaller> installer = _installer.lock();
    base::Ref<Screen1> parent = _parent.lock();
    if (!installer || !parent) {
        return;
    }
    const UnitInstaller::Progress p = installer->progress(unit);
    // Without an announced length the bar waits at its start.
    const double fraction =
        p.total == 0 ? 0.0 : std::min(1.0, static_cast<double>(p.received) / static_cast<double>(p.total));
    parent->icon(unit).bar_loading()->mini_bar_loading()->setScaleX(static_cast<float>(fraction * kIconFill));
    if (parent->shownUnit() != unit) {
        return;
    }
    auto& bar = *parent->screen().general_description()->downloading()->container()->bar();
    bar.setX(static_cast<float>(fraction * kBarRun + kBarEmpty));
    std::string line = parent->texts().downloading() + std::to_string(p.percent()) + "% <br>" +
                       std::to_string(p.received / kMegabyte) + " Mb";
    if (p.total != 0) {
        line += "/" + std::to_string(p.total / kMegabyte) + " Mb";
    }
    setStatus(line);
}

void DownloadManager::setStatus(const std::string& html)
{
    base::Ref<Screen1> parent = _parent.lock();
    auto& holder = *parent->screen().flip_container();
    // The reference alone does not prove that the line is on the card: a turn removes the field
    // from its holder while `_status` still points to it. A field without a parent, or disposed,
    // is therefore replaced by a new one.
    const bool present = _status && _status->parent() != nullptr && !_status->disposed();
    if (present && _status->text() == html) {
        return;
    }
    if (!present) {
        // The card empties its holder at every turn, and the line with it.
        _status = base::make<render::TextField>(
            200, 100, std::string(),
            render::TextFormat{.font = "Rounded", .size = 15, .color = kStatusColor, .bold = true, .leading = -2});
        _status->setHtml(true);
        _status->setTouchable(false);
        auto node = base::make<velbric::ui::GpuDisplayObjectNode>(_status);
        node->setPosition(250, 190);
        node->setTouchable(false);
        holder.addNode(node);
    }
    _status->setText(html);
}

std::string DownloadManager::statusLine() const
{
    const bool present = _status && _status->parent() != nullptr && !_status->disposed();
    return present ? _status->text() : std::string();
}

void DownloadManager::stripes(bool run)
{
    base::Ref<Screen1> parent = _parent.lock();
    auto& moving = *parent->screen().general_description()->downloading()->container()->bar()->moving();
    velbric::core::Node& left = *moving.downloading_left();
    velbric::core::Node& right = *moving.downloading_right();
    // A repeated call with the same value must not set the stripes back to their start.
    if (run == _stripes) {
        return;
    }
    _stripes = run;
    tween::killTweensOf(&left);
    tween::killTweensOf(&right);
    if (!run) {
        return;
    }
    // Both stripes move 211 units in the same time, from -211 to 0 and from 0 to 211, so they stay
    // 211 units apart. The tweens repeat without end and stop only when killed.
    left.setX(-kStripeRun);
    right.setX(0);
    tween::to(&left, kStripeLoop, {.x = 0.0}).ease(tween::ease::linear).repeat(-1);
    tween::to(&right, kStripeLoop, {.x = static_cast<double>(kStripeRun)}).ease(tween::ease::linear).repeat(-1);
}

void DownloadManager::clip()
{
    base::Ref<Screen1> parent = _parent.lock();
    auto& container = *parent->screen().general_description()->downloading()->container();
    auto& moving = *container.bar()->moving();
    velbric::display::Sprite* outer = container.getGpu();
    velbric::display::Sprite* inner = moving.getGpu();
    if (outer == nullptr || inner == nullptr || outer->mask()) {
        return;
    }
    // A bar of 220 x 68 whose ends are half circles, as a polygon of eight points a quarter: it
    // clips the panel, and the stripes to the bar that carries them.
    auto bar = [] {
        std::vector<render::Point> points;
        const float r = kMaskHeight / 2;
        auto arc = [&](float cx, double from) {
            // Both ends of the arc are included, which makes 17 points for each half circle. With
            // r = 34 the right one runs from (186, 0) through (220, 34) to (186, 68), the left one
            // from (34, 68) back to (34, 0); the straight edges come from joining the two.
            for (int k = 0; k <= 2 * kPointsPerQuarter; ++k) {
                const double a = from + k * std::numbers::pi / (2 * kPointsPerQuarter);
                points.push_back({cx + static_cast<float>(r * std::cos(a)), r + static_cast<float>(r * std::sin(a))});
            }
        };
        arc(kMaskWidth - r, -std::numbers::pi / 2);  // The right end, top to bottom.
        arc(r, std::numbers::pi / 2);                // The left end, bottom to top.
        auto canvas = base::make<render::Canvas>();
        canvas->beginFill(0xFFFFFF);
        canvas->drawPolygon(points);
        canvas->endFill();
        return canvas;
    };
    // The shapes are built once and kept, one for each sprite, and are set again if the sprites
    // have been made anew without a mask.
    if (!_mask) {
        _mask = bar();
        _stripeMask = bar();
    }
    outer->setMask(_mask);
    inner->setMask(_stripeMask);
}

std::uint32_t DownloadManager::size(int unit) const
{
    std::uint64_t bytes = _bytes.at(static_cast<std::size_t>(unit));
    if (base::Ref<UnitInstaller> installer = _installer.lock()) {
        bytes = std::max(bytes, installer->published(unit).bytes);
    }
    // Rounds up to whole megabytes: 1 byte gives 1, exactly 1048576 bytes give 1, one byte more
    // gives 2. It stays 0 while neither a received count nor a published size is known.
    return static_cast<std::uint32_t>((bytes + kMegabyte - 1) / kMegabyte);
}

void DownloadManager::loadSizes()
{
    if (base::Ref<UnitInstaller> installer = _installer.lock()) {
        installer->readIndex();
    }
}

}  // namespace kidora::menu
