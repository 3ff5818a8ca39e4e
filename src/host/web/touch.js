// The touch screen's controls: a D-pad and the buttons Space, Esc, Pause and M, each a key
// of the PC keyboard by its KeyboardEvent.code, and a button that opens the phone's own
// keyboard to type a name. Every finger is followed by its pointer's identifier: the button
// under it is found again as it moves, so a thumb slides from one arrow to the next without
// lifting, and what a finger held goes up when it leaves or is cancelled. A key is held
// while any finger holds it. The keys go through the page's one key path (sendKey).
//
// A finger anywhere on the D-pad is followed, in its middle too: the middle presses
// nothing, the rest of the pad the arrow whose centre is nearest, so each corner is split
// between its two arrows along the diagonal and a thumb rounding it goes straight from one
// to the other.
'use strict';

function touchControls(sendKey) {
  const root = document.getElementById('touch');
  const fingers = new Map(); // pointerId -> the code under it, or null
  const holders = new Map(); // code -> how many fingers hold it

  const hold = (code, by) => {
    const count = (holders.get(code) || 0) + by;
    holders.set(code, count);
    if (count === 1 && by > 0) sendKey(code, true);
    if (count === 0) {
      holders.delete(code);
      sendKey(code, false);
    }
    for (const button of root.querySelectorAll('[data-code="' + code + '"]'))
      button.classList.toggle('held', count > 0);
  };

  const dpad = document.getElementById('dpad');
  const inside = (box, x, y) => x >= box.left && x < box.right && y >= box.top && y < box.bottom;
  const codeAt = (x, y) => {
    if (!dpad.hidden && inside(dpad.getBoundingClientRect(), x, y)) {
      if (inside(dpad.querySelector('.middle').getBoundingClientRect(), x, y)) return null;
      let nearest = null, distance = Infinity;
      for (const arrow of dpad.querySelectorAll('[data-code]')) {
        const box = arrow.getBoundingClientRect();
        const d = Math.hypot(x - (box.left + box.right) / 2, y - (box.top + box.bottom) / 2);
        if (d < distance) [nearest, distance] = [arrow, d];
      }
      return nearest.dataset.code;
    }
    const under = document.elementFromPoint(x, y);
    const button = under && under.closest('#touch [data-code]');
    return button ? button.dataset.code : null;
  };

  const move = (event) => {
    if (!fingers.has(event.pointerId)) return;
    event.preventDefault();
    const code = codeAt(event.clientX, event.clientY);
    const before = fingers.get(event.pointerId);
    if (code === before) return;
    fingers.set(event.pointerId, code);
    if (code) hold(code, 1);
    if (before) hold(before, -1);
  };

  root.addEventListener('pointerdown', (event) => {
    if (!event.target.closest('#dpad, [data-code]')) return;
    // A finger's moves keep going to the button it first touched; the page looks for the
    // button under it itself.
    event.preventDefault();
    fingers.set(event.pointerId, null);
    move(event);
  });
  root.addEventListener('pointermove', move);
  const lift = (event) => {
    if (!fingers.has(event.pointerId)) return;
    const code = fingers.get(event.pointerId);
    fingers.delete(event.pointerId);
    if (code) hold(code, -1);
  };
  for (const type of ['pointerup', 'pointercancel']) window.addEventListener(type, lift);
  // No long press menu, no double-tap zoom, no selection on the controls and the picture.
  for (const type of ['contextmenu', 'selectstart', 'dblclick'])
    root.addEventListener(type, (event) => event.preventDefault());

  return {
    // Every finger lets go: the page went out of view, or the game ended.
    releaseAll() {
      fingers.clear();
      for (const code of [...holders.keys()]) {
        holders.set(code, 1);
        hold(code, -1);
      }
    },
  };
}

// The D-pad and the buttons are there while the game runs; the finish screen has a bar of
// its own.
function showPads(shown) {
  for (const pad of document.querySelectorAll('#touch .pad')) pad.hidden = !shown;
}

// The phone's keyboard, through a hidden text field that the Name button focuses. Its
// keyboard's text arrives as input events, often with no keydown of its own: the field's
// text is compared with what it held before, and each character added becomes a tap of its
// key (capitals with the left Shift), each one removed a Backspace. Enter finishes the name.
const TypingFill = '........'; // what the field holds between two inputs, so Backspace has text

function softKeyboard(sendKey, active) {
  const field = document.getElementById('typing');
  const queue = []; // [code, shifted], typed one after the other
  let typing = false;

  const codeOf = (character) => {
    if (/^[a-z]$/i.test(character)) return ['Key' + character.toUpperCase(), character !== character.toLowerCase()];
    if (/^[0-9]$/.test(character)) return ['Digit' + character, false];
    if (character === ' ') return ['Space', false];
    if (character === '\n') return ['Enter', false];
    return null;
  };

  // Each tap is held for 60 ms and the next follows 60 ms later: the keyboard and the
  // game's name entry see one key at a time, and Shift only around its capital.
  const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  const typeQueued = async () => {
    if (typing) return;
    typing = true;
    while (queue.length > 0) {
      const [code, shifted] = queue.shift();
      if (shifted) sendKey('ShiftLeft', true);
      sendKey(code, true);
      await wait(60);
      sendKey(code, false);
      if (shifted) sendKey('ShiftLeft', false);
      await wait(60);
    }
    typing = false;
  };
  const tap = (code, shifted = false) => {
    queue.push([code, shifted]);
    typeQueued();
  };

  let before = TypingFill;
  const reset = () => {
    field.value = before = TypingFill;
    field.setSelectionRange(TypingFill.length, TypingFill.length);
  };
  field.addEventListener('input', (event) => {
    const now = field.value;
    let same = 0;
    while (same < before.length && same < now.length && before[same] === now[same]) same++;
    if (active()) {
      for (let i = same; i < before.length; i++) tap('Backspace');
      for (const character of now.slice(same)) {
        const key = codeOf(character);
        if (key) tap(...key);
      }
    }
    before = now;
    if (!event.isComposing) reset();
  });
  field.addEventListener('compositionend', reset);
  field.addEventListener('keydown', (event) => {
    // Enter closes the keyboard and ends the name; a real keyboard's keys go their own way.
    if (event.key === 'Enter') {
      event.preventDefault();
      event.stopPropagation();
      if (active()) tap('Enter');
      field.blur();
    }
  });
  return {
    open() {
      reset();
      field.focus({ preventScroll: true });
    },
  };
}
