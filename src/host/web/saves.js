// The game's saves in the browser: the files the game keeps in its folder (the game
// speed, the high scores, the ending text) in IndexedDB, database "zumbrak" of version 1,
// store "files", each file's bytes as a Uint8Array under its name.
//
// Every page of the site shares them, so a page never simply puts back the high-score
// table it read at its start: the table the game writes is merged with the stored one in
// the transaction that stores it, and another page that saved meanwhile loses nothing.
// A stored value that is not a file's bytes is no file: the game finds none and makes it
// anew, as it does when the file is missing.
'use strict';

const SaveFiles = ['zumbrak.cfg', 'top10.hs', 'zumbrak.end'];
const ScoresFile = 'top10.hs';
const SavesStore = 'files';

// Why the browser keeps no saves, in words for the player, by the error that says so.
function savesProblem(error) {
  switch (error && error.name) {
    case 'QuotaExceededError':
      return 'the storage it gives this page is full';
    case 'VersionError':
      return 'they were last kept by a newer version of this page';
    case 'NewerPage':
      return 'a newer version of this page, open in another tab, keeps them now';
    case 'NotFoundError':
      return 'the database it holds for them has no place for the game\'s files';
    case 'SecurityError':
    case 'InvalidStateError':
      return 'it lets this page keep nothing (a private window, or a setting)';
    default:
      return 'its storage failed' + (error ? ' (' + error.name + ': ' + error.message + ')' : '');
  }
}

// The database, or the error that keeps it closed. `onNewer` is called when a newer
// version of the page wants it: this page lets go of it.
function openSaves(onNewer) {
  return new Promise((resolve) => {
    let request;
    try {
      request = indexedDB.open('zumbrak', 1);
    } catch (error) {
      return resolve({ error }); // no IndexedDB at all, or none for this page
    }
    request.onupgradeneeded = () => request.result.createObjectStore(SavesStore);
    request.onsuccess = () => {
      const db = request.result;
      if (!db.objectStoreNames.contains(SavesStore)) {
        db.close();
        return resolve({ error: new DOMException('no store of files', 'NotFoundError') });
      }
      db.onversionchange = () => {
        db.close();
        onNewer(new DOMException('a newer page opened the saves', 'NewerPage'));
      };
      resolve({ db });
    };
    request.onerror = () => resolve({ error: request.error });
  });
}

// The files of those names that are stored, by name. Each is read on its own: a value
// that is not a file's bytes, or that cannot be read, leaves its name out and the others
// as they are.
function readSaves(db, names) {
  return new Promise((resolve) => {
    const files = {};
    let transaction;
    try {
      transaction = db.transaction(SavesStore);
    } catch (error) {
      return resolve(files);
    }
    const store = transaction.objectStore(SavesStore);
    for (const name of names) {
      const request = store.get(name);
      request.onsuccess = () => {
        if (request.result instanceof Uint8Array) files[name] = request.result;
      };
      request.onerror = (event) => event.preventDefault(); // the transaction goes on
    }
    transaction.oncomplete = () => resolve(files);
    transaction.onabort = () => resolve(files);
  });
}

// The ten lines of a high-score table, each with its line break, or null for anything
// else. Bytes are taken one for one as characters, so lines compare as byte strings.
function scoreLines(bytes) {
  if (!(bytes instanceof Uint8Array)) return null;
  let text = '';
  for (const byte of bytes) text += String.fromCharCode(byte);
  const lines = text.match(/[^\n]*\n/g);
  return lines && lines.length === 10 && lines.join('').length === text.length ? lines : null;
}

// The table the game wrote with the lines of the stored one that it lacks, each put where
// the game's order puts it (greater lines first, below the lines equal to it), cut to ten.
// A stored table that is none gives way to the written one, as a file does to a write.
function mergeScores(stored, written) {
  const mine = scoreLines(written), theirs = scoreLines(stored);
  if (!mine || !theirs) return written;
  const text = (line) => line.replace(/\r?\n$/, '');
  const table = mine.slice(), unmatched = mine.slice();
  for (const line of theirs) {
    const at = unmatched.indexOf(line);
    if (at >= 0) {
      unmatched.splice(at, 1);
      continue;
    }
    let place = 0;
    while (place < table.length && text(table[place]) >= text(line)) place++;
    table.splice(place, 0, line);
  }
  if (table.length === 10) return written;
  return Uint8Array.from(table.slice(0, 10).join(''), (character) => character.charCodeAt(0));
}

// Stores a file the game wrote; the bytes kept (for the table, merged with the stored
// one), or the error that kept them out.
function storeSave(db, name, bytes) {
  return new Promise((resolve, reject) => {
    let transaction;
    try {
      transaction = db.transaction(SavesStore, 'readwrite');
    } catch (error) {
      return reject(error);
    }
    const store = transaction.objectStore(SavesStore);
    let kept = bytes, failure = null;
    const put = () => {
      try {
        store.put(kept, name);
      } catch (error) {
        failure = error;
        transaction.abort();
      }
    };
    if (name === ScoresFile) {
      const request = store.get(name);
      request.onsuccess = () => {
        kept = mergeScores(request.result, bytes);
        put();
      };
      request.onerror = (event) => {
        event.preventDefault();
        put();
      };
    } else {
      put();
    }
    transaction.oncomplete = () => resolve(kept);
    transaction.onabort = () =>
      reject(failure || transaction.error || new DOMException('aborted', 'AbortError'));
  });
}
