// What the browser holds of the data folder (IDBFS's database), for before/after checks.

// Every file and folder in IndexedDB as path -> mode and a checksum of the bytes.
export async function savedData(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/bajkolin');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const out = {};
      const tx = db.transaction(['FILE_DATA'], 'readonly');
      const cursor = tx.objectStore('FILE_DATA').openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) {
          db.close();
          resolve(out);
          return;
        }
        const v = c.value;
        let h = 0x811c9dc5;
        if (v.contents) for (const b of v.contents) h = Math.imul(h ^ b, 0x01000193);
        out[c.key] = { mode: v.mode, size: v.contents ? v.contents.length : -1, hash: h >>> 0 };
        c.continue();
      };
    };
  }));
}

// Until everything changed is in IndexedDB: a sync now finds nothing new and no
// transaction is still open.
export async function waitForSaved(page) {
  await page.waitForFunction(() => {
    window.bajkolin.syncNow();
    return window.bajkolin.status().inFlight === 0;
  }, null, { polling: 50, timeout: 60000 });
}
