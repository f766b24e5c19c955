// The service worker: it keeps this build's files (their names carry their content's
// hash, so a kept file is never stale) and the page itself, so that a later visit plays
// with the network off. It takes over only once it holds every file of its build: its
// install fetches each one itself (a worker's own requests go to the network, or the
// browser's cache, never through the worker in charge), and a file the build before kept
// under the same name is copied from there instead. A new build's worker then drops the
// old build's files and tells the open pages ("updated"). The page comes from the network
// when there is one, so that a new build is seen at once.
'use strict';

const build = '%BUILD%';
const files = %FILES%;      // every file of the build
const entries = %ENTRIES%;  // of which the game's data: the page names those it uses
const cacheName = `plasmoria-${build}`;
// The game's files this page uses (its input's screens, its set of pictures), named by
// the page in the query it registered the worker with: the others are not fetched. With
// none named, every file is kept.
const used = new Set((new URL(self.location.href).searchParams.get('keep') || '').split(',').filter(Boolean));
const kept = files.filter((file) => used.size === 0 || !entries.includes(file) || used.has(file));

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    const older = (await caches.keys()).filter((name) => name.startsWith('plasmoria-') && name !== cacheName);
    await cache.put('./', await fetchWhole(new Request('./', { cache: 'no-cache' })));
    await Promise.all(kept.map(async (file) => {
      if (await cache.match(file)) return;
      for (const name of older) {
        const kept = await (await caches.open(name)).match(file);
        if (kept) {
          await cache.put(file, kept);
          return;
        }
      }
      await cache.put(file, await fetchWhole(new Request(file)));
    }));
    // Every file is in: this build's worker may take over at once.
    await self.skipWaiting();
  })());
});

// A response to keep (cache.put reads it whole), or a failure that fails the install and
// leaves the worker in charge as it was: one that took over with a file missing would
// break offline play.
async function fetchWhole(request) {
  const response = await fetch(request);
  if (!response.ok) throw new Error(`${request.url}: ${response.status}`);
  return response;
}

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const old = (await caches.keys()).filter((name) => name.startsWith('plasmoria-') && name !== cacheName);
    await Promise.all(old.map((name) => caches.delete(name)));
    await self.clients.claim();
    if (old.length > 0) {
      for (const client of await self.clients.matchAll({ type: 'window' })) client.postMessage({ updated: build });
    }
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    // The page from the network, kept for the next visit; the kept one when offline.
    event.respondWith((async () => {
      const cache = await caches.open(cacheName);
      try {
        const response = await fetch(request);
        if (response.ok) await cache.put('./', response.clone());
        return response;
      } catch (error) {
        return (await cache.match('./')) || Response.error();
      }
    })());
    return;
  }
  if (!files.includes(url.pathname.replace(/^.*\/files\//, 'files/'))) return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    const kept = await cache.match(request);
    if (kept) return kept;
    const response = await fetch(request);
    if (response.ok) cache.put(request, response.clone()).catch(() => {});
    return response;
  })());
});
