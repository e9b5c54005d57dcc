#include "apps/play/layout.h"

#include <algorithm>
#include <cstdint>

namespace play {
namespace {

// Picture pixels at the smallest bezel; larger displays get a bezel scaled
// with its text (see BezelTextSize).
constexpr int kMargin = 10;       // around the panels and between them
constexpr int kBezelPad = 10;     // from the bezel's outer edge to the buttons
constexpr int kButtonWidth = 26;  // a side button
constexpr int kButtonHeight = 18;
constexpr int kButtonGap = 4;    // from a side button to its label column
constexpr int kLabelWidth = 34;  // four characters of the label font
constexpr int kLabelHeight = 14;
constexpr int kRim = 3;  // the glass's frame
constexpr int kTitleHeight = 20;
constexpr int kHostGap = 8;  // from the glass's frame to the host buttons
constexpr int kHostWidth = 44;
constexpr int kHostHeight = 18;
constexpr int kHostSpacing = 16;
constexpr int kBottomPad = 10;
constexpr int kStatusHeight = 18;
constexpr int kRowPitch = 24;  // the least height a side button's row takes

// The bezel's measures for text of `text` pixels.
struct Measures {
  int margin, pad, buttonWidth, buttonHeight, buttonGap, labelWidth, labelHeight, rim, title, hostGap, hostWidth,
      hostHeight, hostSpacing, bottom, status, rowPitch;
  int Side() const { return pad + buttonWidth + buttonGap + labelWidth + rim; }
  int HostRow() const { return kHostButtons * hostWidth + (kHostButtons - 1) * hostSpacing; }
};

Measures MeasuresFor(int text) {
  const auto s = [text](int base) { return (base * text + kSmallTextSize / 2) / kSmallTextSize; };
  return {s(kMargin),      s(kBezelPad),  s(kButtonWidth),  s(kButtonHeight), s(kButtonGap), s(kLabelWidth),
          s(kLabelHeight), kRim,          s(kTitleHeight),  s(kHostGap),      s(kHostWidth), s(kHostHeight),
          s(kHostSpacing), s(kBottomPad), s(kStatusHeight), s(kRowPitch)};
}

// The glass sits in the middle of a column at least six button rows high,
// so that a small display keeps buttons and labels a finger can find.
Panel MakePanel(const Measures &m, int left, int top, int panelWidth, int width, int height) {
  Panel p;
  const int column = std::max(height, 6 * m.rowPitch);
  const int columnTop = top + m.title + m.rim;
  p.bezel = {left, top, panelWidth, m.title + 2 * m.rim + column + m.hostGap + m.hostHeight + m.bottom};
  p.glass = {left + (panelWidth - width) / 2, columnTop + (column - height) / 2, width, height};
  // The title strip spans the glass, or the bezel where the glass is too
  // narrow for a display's name and page.
  p.title = width + 2 * m.rim >= m.HostRow() ? Rect{p.glass.x - m.rim, top, width + 2 * m.rim, m.title}
                                             : Rect{left + m.pad, top, panelWidth - 2 * m.pad, m.title};
  const int buttonHeight = std::clamp(column / 6 - 2, 1, m.buttonHeight);
  for (int i = 0; i < kSideButtons; ++i) {
    const int row = i % 6;
    const int centre = columnTop + static_cast<int>((std::int64_t{column} * (2 * row + 1)) / 12);
    const bool onLeft = i < 6;
    const int labelX = onLeft ? p.glass.x - m.rim - m.labelWidth : p.glass.Right() + m.rim;
    const int buttonX = onLeft ? labelX - m.buttonGap - m.buttonWidth : labelX + m.labelWidth + m.buttonGap;
    p.buttons[i] = {buttonX, centre - buttonHeight / 2, m.buttonWidth, buttonHeight};
    p.labels[i] = {labelX, centre - m.labelHeight / 2, m.labelWidth, m.labelHeight};
  }
  const int hostLeft = p.glass.x + (width - m.HostRow()) / 2;
  const int hostTop = columnTop + column + m.rim + m.hostGap;
  for (int i = 0; i < kHostButtons; ++i)
    p.hostButtons[i] = {hostLeft + i * (m.hostWidth + m.hostSpacing), hostTop, m.hostWidth, m.hostHeight};
  return p;
}

}  // namespace

int BezelTextSize(int width, int height) {
  return std::clamp(kSmallTextSize + (std::min(width, height) - 320) / 56, kSmallTextSize, kLargestBezelText);
}

Layout MakeLayout(int displays, int width, int height) {
  Layout layout;
  layout.textSize = BezelTextSize(width, height);
  const Measures m = MeasuresFor(layout.textSize);
  const int panelWidth = std::max(2 * m.Side() + width, m.HostRow() + 2 * m.pad);
  int left = m.margin;
  for (int d = 0; d < displays; ++d) {
    layout.panels.push_back(MakePanel(m, left, m.margin, panelWidth, width, height));
    left += panelWidth + m.margin;
  }
  const int panelHeight = layout.panels.empty() ? 0 : layout.panels.front().bezel.h;
  layout.width = std::max(left, 2 * m.margin);
  layout.statusBar = {m.margin, m.margin + panelHeight + 4, layout.width - 2 * m.margin, m.status};
  layout.height = layout.statusBar.Bottom() + 4;
  return layout;
}

std::optional<Control> Layout::HitTest(Point p) const {
  for (int d = 0; d < static_cast<int>(panels.size()); ++d) {
    const Panel &panel = panels[d];
    if (!panel.bezel.Contains(p)) continue;
    for (int i = 0; i < kSideButtons; ++i)
      if (panel.buttons[i].Contains(p) || panel.labels[i].Contains(p)) return Control{d, Control::Kind::Side, i};
    for (int i = 0; i < kHostButtons; ++i)
      if (panel.hostButtons[i].Contains(p)) return Control{d, Control::Kind::Host, i};
  }
  return std::nullopt;
}

std::optional<int> Layout::PanelAt(Point p) const {
  for (int d = 0; d < static_cast<int>(panels.size()); ++d)
    if (panels[d].bezel.Contains(p)) return d;
  return std::nullopt;
}

Viewport Fit(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0 || areaWidth <= 0 || areaHeight <= 0) return {};
  int w = pictureWidth, h = pictureHeight;
  if (const int scale = std::min(areaWidth / pictureWidth, areaHeight / pictureHeight); scale >= 1) {
    w *= scale;
    h *= scale;
  } else if (std::int64_t{areaWidth} * pictureHeight <= std::int64_t{areaHeight} * pictureWidth) {
    w = areaWidth;  // the width decides
    h = std::max(1, static_cast<int>(std::int64_t{pictureHeight} * areaWidth / pictureWidth));
  } else {
    h = areaHeight;
    w = std::max(1, static_cast<int>(std::int64_t{pictureWidth} * areaHeight / pictureHeight));
  }
  return {(areaWidth - w) / 2, (areaHeight - h) / 2, w, h};
}

std::optional<Point> ToPicture(const Viewport &view, int pictureWidth, int pictureHeight, Point p) {
  if (view.w <= 0 || view.h <= 0 || p.x < view.x || p.y < view.y || p.x >= view.x + view.w || p.y >= view.y + view.h)
    return std::nullopt;
  return Point{static_cast<int>(std::int64_t{p.x - view.x} * pictureWidth / view.w),
               static_cast<int>(std::int64_t{p.y - view.y} * pictureHeight / view.h)};
}

}  // namespace play
