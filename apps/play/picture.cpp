/*
 * Draws the cockpit picture in software. Compose clears the image to the layout's size, then draws
 * each panel with DrawPanel, then the status line, and last the help overlay, which darkens
 * everything beneath it. DrawPanel paints the bezel and title strip, then fills the glass
 * according to the display's shown page, then adds a pause band and the buttons, with the held
 * control drawn pressed. Text goes through Centred and BesideButton, which clip it to its box or
 * to the glass.
 */
#include "apps/play/picture.h"

#include <algorithm>
#include <string>

#include "apps/play/keys.h"
#include "apps/play/paint.h"
#include "standin/core/host.h"

namespace play {
namespace {

constexpr std::uint32_t kBackground = 0x16181A;
constexpr std::uint32_t kBezel = 0x3B3E42, kBezelLight = 0x565B61, kBezelDark = 0x222427;
constexpr std::uint32_t kRimDark = 0x0E0F10, kRimLight = 0x5E6268;
constexpr std::uint32_t kLabel = 0xE8E4CA, kEngraving = 0xA9AFB6, kHostLabel = 0xF4F4F4;
constexpr std::uint32_t kPageTitle = 0xFFFFFF, kPageEntry = 0x66DDFF, kPageLive = 0x66FF66, kPageHint = 0x8A9096;
constexpr std::uint32_t kAmber = 0xFFC828;
// Page text stays this many pixels in from the glass's left or right edge; only BesideButton uses
// it.
constexpr int kPad = 5;  // between the glass edge and page text

// `text` centred in `box` (horizontally and vertically), clipped to it.
void Centred(standin::Image &image, const standin::GlyphSet &glyphs, Rect box, std::string_view text,
             std::uint32_t colour) {
  // When the text is wider than the box the offset goes negative; for example, a 40-pixel text in
  // a 34-pixel box starts 3 pixels left of it, and the clip trims both sides.
  const Point at{box.x + (box.w - TextWidth(glyphs, text)) / 2, box.y + (box.h - glyphs.lineHeight) / 2};
  Text(image, glyphs, at, text, colour, box);
}

// One line of page text beside side button `bt`: flush left on the left half,
// flush right on the right half, `line` rows below the button's own.
void BesideButton(standin::Image &image, const standin::GlyphSet &glyphs, const Panel &panel, int bt, int line,
                  std::string_view text, std::uint32_t colour) {
  const Rect label = panel.labels[bt];
  const int y = label.y + (label.h - glyphs.lineHeight) / 2 + line * glyphs.lineHeight;
  // Buttons 0 to 5 write flush left and 6 to 11 flush right. For example, with the glass at x 100
  // and 320 wide, a 50-pixel text on the right starts at 420 − 5 − 50 = 365.
  const int x = bt < 6 ? panel.glass.x + kPad : panel.glass.Right() - kPad - TextWidth(glyphs, text);
  Text(image, glyphs, {x, y}, text, colour, panel.glass);
}

void PageTitle(standin::Image &image, const standin::GlyphSet &glyphs, const Panel &panel, std::string_view text) {
  Centred(image, glyphs, {panel.glass.x, panel.glass.y + 2, panel.glass.w, glyphs.lineHeight}, text, kPageTitle);
}

// Mode i goes beside side button i, so only the first twelve registered modes appear. The key sits
// on the side toward the glass's centre, and the active mode, matched by id, is drawn in the live
// colour.
void SelectPage(standin::Image &image, const Fonts &fonts, const Panel &panel, const Display &display) {
  PageTitle(image, fonts.page, panel, "MODE SELECT");
  const auto &modes = standin::Host::Instance().Modes();
  const standin::Mode *live = display.ActiveMode();
  for (int i = 0; i < static_cast<int>(modes.size()) && i < kSideButtons; ++i) {
    const std::string key = KeyName(modes[i].key);
    const std::string entry = i < 6 ? modes[i].name + (key.empty() ? "" : " [" + key + "]")
                                    : (key.empty() ? "" : "[" + key + "] ") + modes[i].name;
    BesideButton(image, fonts.page, panel, i, 0, entry, live && live->id == modes[i].id ? kPageLive : kPageEntry);
  }
  const std::string_view hint = modes.empty() ? "no mode registered" : "Shift+key or button";
  Centred(image, fonts.page,
          {panel.glass.x, panel.glass.Bottom() - fonts.page.lineHeight - 2, panel.glass.w, fonts.page.lineHeight}, hint,
          kPageHint);
}

void MenuPage(standin::Image &image, const Fonts &fonts, const Panel &panel, const Display &display) {
  const standin::Mode *live = display.ActiveMode();
  PageTitle(image, fonts.page, panel, (live ? live->name + " " : std::string()) + "MENU");
  const std::vector<MenuEntry> entries = display.MenuEntries();
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
    const MenuEntry &e = entries[i];
    const std::string key = e.shortcut ? std::string(1, e.shortcut) : " ";
    // An entry with no lines and no shortcut leaves its button row blank. A missing shortcut shows
    // as a space, so the text keeps its place.
    if (e.line1.empty() && e.line2.empty() && !e.shortcut) continue;
    BesideButton(image, fonts.page, panel, i, 0, i < 6 ? key + " " + e.line1 : e.line1 + " " + key, kPageEntry);
    if (!e.line2.empty())
      BesideButton(image, fonts.page, panel, i, 1, i < 6 ? "  " + e.line2 : e.line2 + "  ", kPageEntry);
  }
}

std::string_view PageName(const Display &display) {
  switch (display.Shown()) {
    case Page::Off: return "OFF";
    case Page::Select: return "MODE SELECT";
    case Page::Menu: return "MENU";
    case Page::Mode: break;
  }
  const standin::Mode *live = display.ActiveMode();
  // On a mode page the title shows the active mode's name, or nothing when none is active.
  return live ? std::string_view(live->name) : std::string_view();
}

// Later steps paint over earlier ones: bezel, title, rim, glass, page contents, pause band, then
// the buttons.
void DrawPanel(standin::Image &image, const Fonts &fonts, const Panel &panel, const Cockpit &cockpit, int number) {
  const Display &display = cockpit.At(number);
  Fill(image, panel.bezel, kBezel);
  Bevel(image, panel.bezel, 2, kBezelLight, kBezelDark);

  // Title strip: which display, and what it shows.
  const std::string_view name = cockpit.Displays() == 1 ? "MFD" : number == 0 ? "LEFT MFD" : "RIGHT MFD";
  const int titleY = panel.title.y + (panel.title.h - fonts.small.lineHeight) / 2 + 1;
  Text(image, fonts.small, {panel.title.x, titleY}, name, kEngraving, panel.title);
  const std::string_view page = PageName(display);
  Text(image, fonts.small, {panel.title.Right() - TextWidth(fonts.small, page), titleY}, page, kEngraving, panel.title);
  // Drawn after the name and page, so the amber hint lies over them where they meet.
  if (display.GameEnded()) {
    const std::string_view hint = cockpit.Hints().newGame;
    Text(image, fonts.small, {panel.title.x + (panel.title.w - TextWidth(fonts.small, hint)) / 2, titleY}, hint, kAmber,
         panel.title);
  }

  // The glass, sunk into the bezel.
  Bevel(image, {panel.glass.x - 3, panel.glass.y - 3, panel.glass.w + 6, panel.glass.h + 6}, 3, kRimDark, kRimLight);
  // A display's own picture covers its glass.
  const bool covered = display.Shown() == Page::Mode && display.Frame().width >= panel.glass.w &&
                       display.Frame().height >= panel.glass.h;
  // Clearing is skipped only when the module's frame is at least as large as the glass both ways,
  // since the blit then covers every glass pixel.
  if (!covered) Fill(image, panel.glass, 0);
  switch (display.Shown()) {
    case Page::Off: break;
    case Page::Select: SelectPage(image, fonts, panel, display); break;
    case Page::Menu: MenuPage(image, fonts, panel, display); break;
    case Page::Mode: Blit(image, display.Frame(), {panel.glass.x, panel.glass.y}); break;
  }
  // A paused game says so on its display, and how to go on.
  if (cockpit.Paused() && display.Shown() == Page::Mode) {
    std::string_view note = "PAUSED: P goes on";
    // Falls back to the short note when the long one is wider than the glass. With a 13-pixel line
    // height the band is 19 pixels high.
    if (TextWidth(fonts.small, note) > panel.glass.w) note = "PAUSED";
    const int h = fonts.small.lineHeight + 6;
    const Rect band{panel.glass.x, panel.glass.y + (panel.glass.h - h) / 2, panel.glass.w, h};
    Fill(image, band, 0x202020);
    Centred(image, fonts.small, band, note, kAmber);
  }

  const std::optional<Control> held = cockpit.Held();
  for (int i = 0; i < kSideButtons; ++i) {
    const Control control{number, Control::Kind::Side, i};
    // Comparing the optional with a control is true only when a control is held and it is this
    // one.
    Button(image, panel.buttons[i], held == control, kBezel);
    // Off and selection pages leave the label column empty; the selection page writes its entries
    // inside the glass.
    if (display.Shown() == Page::Mode || display.Shown() == Page::Menu)
      Centred(image, fonts.small, panel.labels[i], display.Label(i), kLabel);
  }
  for (int i = 0; i < kHostButtons; ++i) {
    const Control control{number, Control::Kind::Host, i};
    const bool pressed = held == control;
    Button(image, panel.hostButtons[i], pressed, kBezel);
    Rect face = panel.hostButtons[i];
    // While a host button is held, its name moves one pixel right and down with the pressed face.
    if (pressed) face = {face.x + 1, face.y + 1, face.w, face.h};
    Centred(image, fonts.small, face, kHostButtonNames[i], kHostLabel);
  }
}

void StatusLine(standin::Image &image, const Fonts &fonts, const Layout &layout, const Cockpit &cockpit,
                std::string_view message, Shell shell) {
  const Rect bar = layout.statusBar;
  const int y = bar.y + (bar.h - fonts.small.lineHeight) / 2;
  // One line for each shell and number of displays.
  static constexpr std::string_view kKeys[2][2] = {
      {"F1 help  P pause  F12 screenshot  Esc quit",
       "F1 help  P pause  F12 screenshot  Esc quit  Left/Right Shift+key: left/right display"},
      {"F1 help  P pause  F12 screenshot  Esc free the mouse",
       "F1 help  P pause  F12 screenshot  Esc free the mouse  Left/Right Shift+key: left/right display"}};
  // Rows are chosen by shell (the page shell second) and columns by one display or more.
  const std::string_view keys = kKeys[shell == Shell::Page][cockpit.Displays() != 1];
  const std::string_view right = cockpit.Paused() ? "PAUSED" : message;
  const int rightWidth = TextWidth(fonts.small, right);
  // The note on the right wins when both do not fit.
  if (TextWidth(fonts.small, keys) + rightWidth + 20 <= bar.w || right.empty())
    Text(image, fonts.small, {bar.x, y}, keys, kEngraving, bar);
  Text(image, fonts.small, {bar.Right() - rightWidth, y}, right, cockpit.Paused() ? kAmber : kLabel, bar);
}

void HelpOverlay(standin::Image &image, const Fonts &fonts, const Layout &layout, Shell shell) {
  const std::string_view lines[] = {
      "VELBRIK COCKPIT",
      "",
      "Shift + key     to a display: Left Shift the left one,",
      "                Right Shift the right one",
      "  Shift+N       choose Velbrik on the selection page",
      "  Shift+R       release the ball",
      "  Shift+S       start a new game",
      "  Shift+Left/Right, a game controller: move the paddle",
      "Mouse           moves the paddle of the display under it",
      "Click           a display button presses it; a display",
      "                holds the pointer to play it (Esc: free)",
      "PWR SEL MNU     power, mode selection, the mode's menu",
      "",
      "P  pause        .    one frame, while paused",
      "F1 this help    F11  full screen",
      shell == Shell::Page ? "F5 reloads the page: each display starts afresh"
                           : "F5 reload the module, rebuilt: the displays keep their modes",
      shell == Shell::Page ? "F12 screenshot  Esc  free the mouse" : "F12 screenshot  Esc  free the pointer, then quit",
      "Losing focus pauses; so does this help.",
  };
  Darken(image, {0, 0, layout.width, layout.height}, 60);
  const standin::GlyphSet &g = fonts.small;
  int width = 0;
  for (const std::string_view line : lines) width = std::max(width, TextWidth(g, line));
  const int count = static_cast<int>(std::size(lines));
  // The box is the widest line plus 12 pixels each side and the lines plus 10 above and below,
  // centred in the picture.
  const Rect box{(layout.width - width) / 2 - 12, (layout.height - count * g.lineHeight) / 2 - 10, width + 24,
                 count * g.lineHeight + 20};
  Fill(image, box, 0x202326);
  Bevel(image, box, 1, kBezelLight, kBezelDark);
  for (int i = 0; i < count; ++i)
    Text(image, g, {box.x + 12, box.y + 10 + i * g.lineHeight}, lines[i], i == 0 ? kAmber : kLabel, box);
}

}  // namespace

// The height over 24, kept from 9 to 16: 320 gives 13, 200 gives 9 and 480 gives 16.
int PageFontSize(int height) { return std::clamp(height / 24, 9, 16); }

standin::Image Compose(const Layout &layout, const Cockpit &cockpit, const Fonts &fonts, std::string_view message,
                       Shell shell) {
  standin::Image image;
  // Delegates to the in-place overload with a new image.
  Compose(image, layout, cockpit, fonts, message, shell);
  return image;
}

void Compose(standin::Image &image, const Layout &layout, const Cockpit &cockpit, const Fonts &fonts,
             std::string_view message, Shell shell) {
  // The pixel buffer is reused when the size matches. Either way every pixel starts as background,
  // so nothing from the previous frame remains.
  if (image.width == layout.width && image.height == layout.height)
    std::fill(image.pixels.begin(), image.pixels.end(), kBackground);
  else
    image = standin::Image(layout.width, layout.height, kBackground);
  // Only indices below both the panel count and the cockpit's display count are drawn.
  for (int d = 0; d < static_cast<int>(layout.panels.size()) && d < cockpit.Displays(); ++d)
    DrawPanel(image, fonts, layout.panels[d], cockpit, d);
  StatusLine(image, fonts, layout, cockpit, message, shell);
  // Drawn last, so the overlay darkens everything composed before it.
  if (cockpit.Help()) HelpOverlay(image, fonts, layout, shell);
}

}  // namespace play
