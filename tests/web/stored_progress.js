// The game's progress folder as the page keeps it in IndexedDB: one database
// named after the folder, one record per file or folder, keyed by its path.
'use strict';

const FOLDER = '/progress';
const FILE = `${FOLDER}/IdeoraData.data`;

// Every record: { path: bytes (an array) or null for a folder }.
function readAll(page) {
  return page.evaluate((folder) => new Promise((resolve, reject) => {
    const open = indexedDB.open(folder);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) return resolve({});
      const out = {};
      const cursor = db.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
      cursor.onerror = () => reject(cursor.error);
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) { db.close(); return resolve(out); }
        out[c.key] = c.value.contents ? Array.from(c.value.contents) : null;
        c.continue();
      };
    };
  }), FOLDER);
}

// Replaces the bytes of a stored file.
function overwrite(page, path, bytes) {
  return page.evaluate((folder, path, bytes) => new Promise((resolve, reject) => {
    const open = indexedDB.open(folder);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const tx = open.result.transaction('FILE_DATA', 'readwrite');
      const store = tx.objectStore('FILE_DATA');
      const get = store.get(path);
      get.onsuccess = () => store.put({ ...get.result, contents: new Uint8Array(bytes), timestamp: new Date() }, path);
      tx.oncomplete = () => { open.result.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
  }), FOLDER, path, bytes);
}

// The progress entries of a stored file as the game writes it: the Int32
// array of 120 entries just before the stream's closing byte.
function entries(bytes, count = 120) {
  if (!bytes || bytes.length < 4 * count + 1 || bytes[bytes.length - 1] !== 0x0b) return null;
  const view = Buffer.from(bytes);
  const first = bytes.length - 1 - 4 * count;
  return Array.from({ length: count }, (_, i) => view.readInt32LE(first + 4 * i));
}

module.exports = { FOLDER, FILE, readAll, overwrite, entries };
