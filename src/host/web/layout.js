// Where the picture and the page's controls go in a viewport, in CSS pixels. The picture is
// always 4:3 and nothing is put over it: on a desktop the bars go into the margins beside
// or below it, and where there are none they are tucked away until the mouse moves; on a
// touch screen the D-pad and the buttons go below the picture (portrait) or on either side
// of it (landscape), and a hint asks to turn the phone where neither fits.
'use strict';

const Layout = {
  MinButton: 44, // a thumb's width
  MaxButton: 80,
  Gap: 8,
  ColumnWidth: 136, // a bar set as a column (.bar.column)
  ToolsColumnHeight: 132,
};

const fitPicture = (width, height) => {
  let w = width, h = Math.round((width * 3) / 4);
  if (h > height) {
    h = height;
    w = Math.round((height * 4) / 3);
  }
  return { w, h };
};

// bar: the bar's size as a row { w, h }. A place: { x, y, column, tucked }.
function placeDesktop(width, height, tools, finish) {
  const { Gap, ColumnWidth } = Layout;
  const { w, h } = fitPicture(width, height);
  const picture = { x: Math.floor((width - w) / 2), y: Math.floor((height - h) / 2), w, h };
  const top = picture.y, bottom = height - picture.y - h, side = width - picture.x - w;
  const place = { picture, touch: false, hint: false };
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

// The D-pad is 3 buttons square; the keys are 2 columns of 3 rows.
function placePortrait(width, height, tools) {
  const { Gap, MinButton } = Layout;
  let w = width, h = Math.round((width * 3) / 4);
  const across = (width - 4 * 2 * Gap) / 5;
  const room = (h) => (height - h - tools.h - 5 * Gap) / 3;
  let button = clampButton(Math.min(across, room(h)));
  let hint = false;
  if (button < MinButton) {
    button = MinButton;
    h = Math.max(0, Math.floor(height - tools.h - 5 * Gap - 3 * MinButton));
    w = Math.round((h * 4) / 3);
    hint = w < width / 2 || across < MinButton;
  }
  const picture = { x: Math.floor((width - w) / 2), y: 0, w, h };
  const below = h + Gap;
  const toolsPlace = { right: 2 * Gap, top: below };
  const controlsTop = below + tools.h + Gap;
  const rest = height - controlsTop;
  const dpad = { x: 2 * Gap, y: controlsTop + Math.max(0, Math.floor((rest - 3 * button) / 2)),
    size: 3 * button };
  const keysWidth = 2 * button + Gap, keysHeight = 3 * button + 2 * Gap;
  const keys = { x: width - 2 * Gap - keysWidth, y: controlsTop +
    Math.max(0, Math.floor((rest - keysHeight) / 2)), w: keysWidth, h: keysHeight, button };
  const finish = { centre: width / 2, top: controlsTop + Gap };
  return { picture, touch: true, hint, button, dpad, keys, tools: toolsPlace, finish };
}

function placeLandscape(width, height) {
  const { Gap, MinButton, ToolsColumnHeight, ColumnWidth } = Layout;
  let h = height, w = Math.round((height * 4) / 3);
  let side = (width - w) / 2;
  const room = (height - ToolsColumnHeight - 3 * Gap) / 3;
  let button = clampButton(Math.min((side - 2 * Gap) / 3, room));
  let hint = false;
  if (button < MinButton) {
    button = MinButton;
    side = Math.max(3 * MinButton + 2 * Gap, ColumnWidth + 2 * Gap);
    w = Math.max(0, Math.floor(width - 2 * side));
    h = Math.min(height, Math.round((w * 3) / 4));
    hint = w < width / 2 || room < MinButton;
  }
  side = Math.floor((width - w) / 2);
  const picture = { x: side, y: Math.floor((height - h) / 2), w, h };
  const dpad = { x: Math.floor((side - 3 * button) / 2), y: height - Gap - 3 * button,
    size: 3 * button };
  const keysWidth = 2 * button + Gap, keysHeight = 3 * button + 2 * Gap;
  const keys = { x: width - side + Math.floor((side - keysWidth) / 2),
    y: Math.floor((height - keysHeight) / 2), w: keysWidth, h: keysHeight, button };
  const tools = { left: Math.floor((side - ColumnWidth) / 2), top: Gap, column: true };
  const finish = { right: Math.floor((side - ColumnWidth) / 2), top: Gap, column: true };
  return { picture, touch: true, hint, button, dpad, keys, tools, finish };
}

function arrangePage(width, height, touch, tools, finish) {
  if (!touch) return placeDesktop(width, height, tools, finish);
  return width > height ? placeLandscape(width, height) : placePortrait(width, height, tools);
}
