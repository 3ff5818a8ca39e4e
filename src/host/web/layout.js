// Where the picture and the page's controls go in a viewport, in CSS pixels. The picture is
// always 4:3 and nothing is put over it: on a desktop the bars go into the margins beside
// or below it, and where there are none they are tucked away until the mouse moves; on a
// touch screen the D-pad and the buttons go below the picture (portrait) or on either side
// of it (landscape), and a hint asks to turn the phone where neither fits. A phone's notch,
// rounded corners and home bar are kept clear: everything goes inside its safe area.
'use strict';

const Layout = {
  MinButton: 44, // a thumb's width
  MaxButton: 80,
  Gap: 8,
  ColumnWidth: 136, // a bar set as a column (.bar.column)
  HintHeight: 72, // the "turn your phone" hint, in three short lines at most
};

const fitPicture = (width, height) => {
  let w = width, h = Math.round((width * 3) / 4);
  if (h > height) {
    h = height;
    w = Math.round((height * 4) / 3);
  }
  return { w, h };
};

// tools: the tools bar's height as a row (h) and as a column (column). A bar's place:
// { left, right, top, bottom, centre, column, tucked }, a box's { x, y, w, h }.
function placeDesktop(width, height, tools, finish) {
  const { Gap, ColumnWidth } = Layout;
  const { w, h } = fitPicture(width, height);
  const picture = { x: Math.floor((width - w) / 2), y: Math.floor((height - h) / 2), w, h };
  const top = picture.y, bottom = height - picture.y - h, side = width - picture.x - w;
  const place = { picture, touch: false, hint: null };
  if (top >= tools.h + 2 * Gap)
    place.tools = { right: Gap, top: Math.floor((top - tools.h) / 2) };
  else if (side >= ColumnWidth + 2 * Gap)
    place.tools = { right: Math.floor((side - ColumnWidth) / 2), top: Gap, column: true };
  else place.tools = { right: Gap, top: Gap, tucked: true };
  if (bottom >= finish.h + 2 * Gap)
    place.finish = { centre: width / 2, bottom: Math.floor((bottom - finish.h) / 2) };
  else if (side >= ColumnWidth + 2 * Gap)
    place.finish = { right: Math.floor((side - ColumnWidth) / 2), bottom: Gap, column: true };
  else place.finish = { centre: width / 2, bottom: 2 * Gap, tucked: true };
  return place;
}

const clampButton = (size) => Math.floor(Math.min(Layout.MaxButton, size));

// The D-pad is 3 buttons square; the keys are 2 columns of 3 rows. The tools and the
// finish bar span the width below the picture.
function placePortrait(width, height, tools) {
  const { Gap, MinButton, HintHeight } = Layout;
  const across = (width - 4 * 2 * Gap) / 5;
  let top = 0, w = width, h = Math.round((width * 3) / 4);
  let button = clampButton(Math.min(across, (height - h - tools.h - 5 * Gap) / 3));
  let hint = false;
  if (button < MinButton) {
    button = MinButton;
    const fit = () => {
      h = Math.max(0, Math.min(Math.round((width * 3) / 4),
        Math.floor(height - top - tools.h - 5 * Gap - 3 * MinButton)));
      w = Math.round((h * 4) / 3);
    };
    fit();
    hint = w < width / 2 || across < MinButton;
    if (hint) {
      top = HintHeight;
      fit();
    }
  }
  const picture = { x: Math.floor((width - w) / 2), y: top, w, h };
  const below = top + h + Gap;
  const toolsPlace = { left: 2 * Gap, right: 2 * Gap, top: below };
  const controlsTop = below + tools.h + Gap;
  const rest = height - controlsTop;
  const dpad = { x: 2 * Gap, y: controlsTop + Math.max(0, Math.floor((rest - 3 * button) / 2)),
    size: 3 * button };
  const keysWidth = 2 * button + Gap, keysHeight = 3 * button + 2 * Gap;
  const keys = { x: width - 2 * Gap - keysWidth, y: controlsTop +
    Math.max(0, Math.floor((rest - keysHeight) / 2)), w: keysWidth, h: keysHeight, button };
  const finish = { left: 2 * Gap, right: 2 * Gap, top: controlsTop + Gap };
  return { picture, touch: true, hint: hint ? { x: 0, y: 0, w: width, h: HintHeight } : null,
    button, dpad, keys, tools: toolsPlace, finish };
}

// The tools above the D-pad on the left, the keys on the right; a hint goes above the
// picture, between the two.
function placeLandscape(width, height, tools) {
  const { Gap, MinButton, ColumnWidth, HintHeight } = Layout;
  let h = height, w = Math.round((height * 4) / 3);
  let side = (width - w) / 2;
  const room = (height - tools.column - 3 * Gap) / 3;
  let button = clampButton(Math.min((side - 2 * Gap) / 3, room));
  let hint = false;
  if (button < MinButton) {
    button = MinButton;
    side = Math.max(3 * MinButton + 2 * Gap, ColumnWidth + 2 * Gap);
    w = Math.max(0, Math.floor(width - 2 * side));
    h = Math.min(height, Math.round((w * 3) / 4));
    hint = w < width / 2 || room < MinButton;
    if (hint && h > height - HintHeight) {
      h = Math.max(0, height - HintHeight);
      w = Math.round((h * 4) / 3);
    }
  }
  side = Math.floor((width - w) / 2);
  const top = hint ? HintHeight : 0;
  const picture = { x: side, y: top + Math.floor((height - top - h) / 2), w, h };
  const dpad = { x: Math.floor((side - 3 * button) / 2), y: height - Gap - 3 * button,
    size: 3 * button };
  const keysWidth = 2 * button + Gap, keysHeight = 3 * button + 2 * Gap;
  const keys = { x: width - side + Math.floor((side - keysWidth) / 2),
    y: Math.floor((height - keysHeight) / 2), w: keysWidth, h: keysHeight, button };
  const toolsPlace = { left: Math.floor((side - ColumnWidth) / 2), top: Gap, column: true };
  const finish = { right: Math.floor((side - ColumnWidth) / 2), top: Gap, column: true };
  return { picture, touch: true, hint: hint ? { x: side, y: 0, w, h: HintHeight } : null,
    button, dpad, keys, tools: toolsPlace, finish };
}

// A place found for the safe area, moved into the viewport around it.
function intoViewport(place, insets) {
  const box = (b) => b && { ...b, x: b.x + insets.left, y: b.y + insets.top };
  const bar = (b) => {
    const moved = { ...b };
    for (const side of ['left', 'right', 'top', 'bottom'])
      if (b[side] !== undefined) moved[side] = b[side] + insets[side];
    if (b.centre !== undefined) moved.centre = b.centre + insets.left;
    return moved;
  };
  const moved = { ...place, picture: box(place.picture), hint: box(place.hint),
    tools: bar(place.tools), finish: bar(place.finish) };
  if (place.touch) {
    moved.dpad = box(place.dpad);
    moved.keys = box(place.keys);
  }
  return moved;
}

// The viewport's width and height, the tools bar's sizes, the finish bar's size as a row,
// and the safe area's insets.
function arrangePage(width, height, touch, tools, finish, insets) {
  const inner = [width - insets.left - insets.right, height - insets.top - insets.bottom];
  const place = !touch ? placeDesktop(...inner, tools, finish)
    : inner[0] > inner[1] ? placeLandscape(...inner, tools) : placePortrait(...inner, tools);
  return intoViewport(place, insets);
}

// The safe area's insets, as the browser gives them to the page's CSS (#safe-area's
// padding); none where there is no notch.
function safeInsets() {
  const style = getComputedStyle(document.getElementById('safe-area'));
  const inset = (value) => parseFloat(value) || 0;
  return { left: inset(style.paddingLeft), right: inset(style.paddingRight),
    top: inset(style.paddingTop), bottom: inset(style.paddingBottom) };
}
